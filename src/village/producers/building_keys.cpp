// Interning the keys of an upgradable building.
#include "village/producers/building_keys.h"

#include "state/save_keys.h"

namespace village {

// The id is built into the first four keys here, so a building whose id changes afterwards would
// keep using the old ones.
void BuildingKeys::intern(platform::PrefsStore& prefs, int id) {
  using state::SaveKeys;
  nivel = SaveKeys::nivel.intern(prefs, id);
  build = SaveKeys::build.intern(prefs, id);
  construindo = SaveKeys::construindo.intern(prefs, id);
  custoevolucao = SaveKeys::custoevolucao.intern(prefs, id);
  // These three take no id: every building shares them.
  moeda = prefs.key(SaveKeys::moeda);
  elixir = prefs.key(SaveKeys::elixir);
  building = prefs.key(SaveKeys::building);
}

}  // namespace village
