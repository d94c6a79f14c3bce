// The inventory's side of a hero save: money, the bag lists and the worn entries.
#include "adventure/saves/player_save.h"

namespace adventure {

// Filled in once the inventory exists (the items area).
void PlayerSave::writeInventory(const std::string&) {}
int PlayerSave::readInventory(const std::string&) {
  return 0;
}

}  // namespace adventure
