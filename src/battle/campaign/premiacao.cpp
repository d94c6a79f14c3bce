// The campaign reward.
#include "battle/campaign/premiacao.h"

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace battle {

QUILL_COMPONENT(premiacao);

void premiacao::start() {
  auto& prefs = service<platform::PrefsStore>();
  const auto k = prefs.key(state::SaveKeys::level_geral_campanha);
  // One more level whatever level was won: replaying an old level opens the next new one too.
  prefs.setInt(k, prefs.getInt(k) + 1);
}

}  // namespace battle
