// Shows the selected level's map.
#include "battle/campaign/gerenciarfasaes.h"

#include "engine/ui_show.h"
#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace battle {

QUILL_COMPONENT(gerenciarfasaes);

void gerenciarfasaes::start() {
  const int level = service<platform::PrefsStore>().getInt(state::SaveKeys::level_goblin);
  // A level outside the list (a damaged save) shows no map rather than reading past it.
  if (level >= 0 && level < static_cast<int>(fase.size())) {
    engine::setShown(fase[static_cast<std::size_t>(level)], true);
  }
}

}  // namespace battle
