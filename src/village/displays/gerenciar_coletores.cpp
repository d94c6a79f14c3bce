// gerenciar_coletores: one content object shown, by the id of the building touched last.
#include "village/displays/gerenciar_coletores.h"

#include "engine/game_object.h"
#include "state/save_keys.h"
#include "village/common/labels.h"

namespace village {

QUILL_COMPONENT(gerenciar_coletores);

void gerenciar_coletores::start() {
  prefs_ = &service<platform::PrefsStore>();
  buildingKey_ = prefs_->key(state::SaveKeys::building);
}

void gerenciar_coletores::update() {
  if (!prefs_) start();
  building1 = prefs_->getInt(buildingKey_);
  for (const Content& c : kContents) {
    setShown(this->*c.object, building1 >= c.first && building1 <= c.last);
  }
}

}  // namespace village
