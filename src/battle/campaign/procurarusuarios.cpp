// The online opponent search.
#include "battle/campaign/procurarusuarios.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/campaign/campaign_rules.h"
#include "engine/data/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "state/save_keys.h"

namespace battle {

// Fills the name list in awake if the scene left it empty, then start draws one name and a victory
// count into the save. update only mirrors the stored name back into usuario.
QUILL_COMPONENT(procurarusuarios);

using state::SaveKeys;

void procurarusuarios::awake() {
  // Names set in the scene win; the table is read only when there are none.
  if (!names.empty() || namesTable.empty()) return;
  try {
    auto table = engine().assets().table(namesTable);
    if (table && table->contains("names") && (*table)["names"].is_array()) {
      for (const auto& n : (*table)["names"]) {
        if (n.is_string()) names.push_back(n.get<std::string>());
      }
    }
  } catch (const engine::AssetError& e) {
    engine::log(std::string("procurarusuarios: ") + e.what());
  }
  if (names.empty()) engine::log("procurarusuarios: no opponent names in '" + namesTable + "'");
}

void procurarusuarios::start() {
  prefs_ = &service<platform::PrefsStore>();
  kUser_ = prefs_->key(SaveKeys::usuario);
  auto& random = engine().random();
  // The upper bound is excluded, so this stores 33 to 1499.
  prefs_->setInt(SaveKeys::victory, random.range(33, 1500));
  // Indices 0 to 989; a shorter list (scene data) draws only from what it has.
  const int count = std::min<int>(kOpponentNames, static_cast<int>(names.size()));
  // With no names at all, the name already in the save stays.
  if (count > 0) prefs_->setString(kUser_, names[static_cast<std::size_t>(random.range(0, count))]);
}

void procurarusuarios::update() {
  usuario = prefs_->getString(kUser_);
}

}  // namespace battle
