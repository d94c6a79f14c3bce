// The online battle's skip control.
#include "battle/campaign/geradoroff.h"

#include "battle/campaign/campaign_rules.h"
#include "engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"
#include "state/scene_names.h"

namespace battle {

// Charges for a skip and loads the next online battle, or loads another scene when gold is short.
// The emptied pools and the new balance are stored before the delayed load.
QUILL_COMPONENT(geradoroff);

using state::SaveKeys;

void geradoroff::chamar() {
  auto& prefs = service<platform::PrefsStore>();
  const auto gold = prefs.key(SaveKeys::moeda);
  const int moeda = prefs.getInt(gold);
  // Exactly 50 gold is enough and leaves 0; with 49 nothing saved changes.
  if (moeda < kSkipPrice) {
    engine().loadScene(state::scenes::kLoadGameplay);
    return;
  }
  // The next opponent's stores fill the pools from 0.
  prefs.setInt(SaveKeys::saque_moeda, 0);
  prefs.setInt(SaveKeys::saque_elixir, 0);
  prefs.setInt(gold, moeda - kSkipPrice);
  startRoutine(0.1, [this] { engine().loadScene(state::scenes::kBattleOn); });
}

}  // namespace battle
