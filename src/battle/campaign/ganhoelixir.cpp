// The prize routine.
#include "battle/campaign/ganhoelixir.h"

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace battle {

// Adds a result screen's prize to the saved elixir and gold after a short delay.
QUILL_COMPONENT(ganhoelixir);

void ganhoelixir::start() {
  if (playOnStart) valores();
}

void ganhoelixir::valores() {
  startRoutine(0.4, [this] {
    auto& prefs = service<platform::PrefsStore>();
    const auto elixir = prefs.key(state::SaveKeys::elixir);
    const auto gold = prefs.key(state::SaveKeys::moeda);
    // Balances are read when the delay ends, so changes saved in the meantime are kept.
    prefs.setInt(elixir, prefs.getInt(elixir) + valorpremio);
    prefs.setInt(gold, prefs.getInt(gold) + valorpremio2);
  });
}

}  // namespace battle
