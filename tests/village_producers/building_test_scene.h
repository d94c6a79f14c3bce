// Scenes with one prefeitura or TownHall1 building and every label and object it drives.
#pragma once

#include <string>

namespace producer_test {

/// "Building" carrying a prefeitura of the given id and category; hidden objects are reached
/// as "/Name" paths.
inline std::string prefeituraScene(int tipo, int categoria) {
  return R"({"objects": [
  {"name": "Building", "components": [{"type": "prefeitura", "tipo": )" +
         std::to_string(tipo) + R"(, "categoria": )" + std::to_string(categoria) + R"(,
     "nomepredio": "Storage", "levelLabel1": "@/Level 1", "levelLabel2": "@/Level 2",
     "nameLabel1": "@/Name 1", "nameLabel2": "@/Name 2", "priceLabel": "@/Price",
     "nopode": "@/Not enough", "nopode2": "@/Not enough elixir",
     "efeitoevoluir": "@/Upgrade effect"}]},
  {"name": "Level 1", "textMesh": {}}, {"name": "Level 2", "textMesh": {}},
  {"name": "Name 1", "textMesh": {}}, {"name": "Name 2", "textMesh": {}},
  {"name": "Price", "text": {}},
  {"name": "Not enough", "active": false}, {"name": "Not enough elixir", "active": false},
  {"name": "Upgrade effect", "active": false}
]})";
}

/// "Hall" carrying a TownHall1 of the given id.
inline std::string townHallScene(int tipo, float tempogeral = 60.0f) {
  return R"({"objects": [
  {"name": "Hall", "components": [{"type": "TownHall1", "tipo": )" +
         std::to_string(tipo) + R"(, "tempogeral": )" + std::to_string(tempogeral) + R"(,
     "nomepredio": "Town hall", "levelLabel": "@/Level", "nameLabel": "@/Name",
     "priceLabel": "@/Price", "efeitoevoluir": "@/Upgrade effect",
     "efeito1": "@/Touch effect"}]},
  {"name": "Level", "textMesh": {}}, {"name": "Name", "textMesh": {}},
  {"name": "Price", "text": {}},
  {"name": "Upgrade effect", "active": false}, {"name": "Touch effect", "active": false}
]})";
}

}  // namespace producer_test
