// The resource shop panel's counters, shown as plain integers every frame.
#include "village/shop/ger_resource.h"

#include <string>

#include "state/save_keys.h"
#include "village/common/hud_widgets.h"
#include "village/common/sound.h"

namespace village {

// Copies three balances from the save into fields and texts on each update, so a change made
// elsewhere shows on the next pass. The store and keys update() uses are cached by start(), which
// has to run first.
QUILL_COMPONENT(ger_resource);

void ger_resource::start() {
  prefs_ = &service<platform::PrefsStore>();
  gemaKey_ = prefs_->key(state::SaveKeys::gema);
  moedaKey_ = prefs_->key(state::SaveKeys::moeda);
  elixirKey_ = prefs_->key(state::SaveKeys::elixir);
}

void ger_resource::update() {
  gema = prefs_->getInt(gemaKey_);
  moeda = prefs_->getInt(moedaKey_);
  elixir = prefs_->getInt(elixirKey_);
  hud::setText(gematx, std::to_string(gema));
  hud::setText(moedatx, std::to_string(moeda));
  hud::setText(elixirtx, std::to_string(elixir));
}

void ger_resource::fechartela() {
  playSound(click);
  // The delay leaves the panel up briefly after the click.
  startRoutine(0.1, [this] { hud::show(tela, false); });
}

}  // namespace village
