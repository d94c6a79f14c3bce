// Reading the table of named GUI pictures.
#include "engine/gui_textures.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/data/assets.h"

namespace engine {

namespace {

// Builds the named GUI pictures from a JSON table and finds them by name. GuiTextures::load gives
// an empty set when the table's path does not exist; otherwise the constructor checks the size,
// shape and optional colour of each entry in turn and throws on a bad one. The shape reader takes
// the entry's name only for its error message.
GuiTextureShape guiTextureShapeOf(const std::string& name, const std::string& entry) {
  if (name == "tile") return GuiTextureShape::Tile;
  if (name == "disc") return GuiTextureShape::Disc;
  if (name == "radar") return GuiTextureShape::Radar;
  if (name == "compass") return GuiTextureShape::Compass;
  throw std::runtime_error("gui_textures: '" + entry + "': unknown shape '" + name + "'");
}

}  // namespace

GuiTextures::GuiTextures(const nlohmann::json& table) {
  if (!table.is_object()) throw std::runtime_error("gui_textures: not an object");
  for (const auto& [name, e] : table.items()) {
    GuiTexture t;
    const auto& size = e.at("size");
    // The order matters: the array and its length are checked before size[0] and size[1] are read.
    // [32, 0] is refused.
    if (!size.is_array() || size.size() != 2 || size[0].get<float>() <= 0 ||
        size[1].get<float>() <= 0) {
      throw std::runtime_error("gui_textures: '" + name + "': size must be [w, h] above 0");
    }
    t.size = {size[0].get<float>(), size[1].get<float>()};
    t.shape = guiTextureShapeOf(e.value("shape", std::string("tile")), name);
    if (e.contains("color")) {
      auto c = Color::parseHex(e.at("color").get<std::string>());
      if (!c) throw std::runtime_error("gui_textures: '" + name + "': bad color");
      t.color = *c;
    }
    byName_.emplace(name, t);
  }
}

GuiTextures GuiTextures::load(Assets& assets) {
  if (!std::filesystem::exists(assets.tablePath("gui_textures"))) return {};
  return GuiTextures(*assets.table("gui_textures"));
}

const GuiTexture* GuiTextures::find(std::string_view name) const {
  // The map's default hash takes std::string, so the view is copied for the look-up.
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace engine
