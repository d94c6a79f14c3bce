// checarbuilding: the hint follows the count key named in the scene.
#include "village/displays/checarbuilding.h"

#include "village/common/labels.h"

namespace village {

QUILL_COMPONENT(checarbuilding);

void checarbuilding::start() {
  prefs_ = &service<platform::PrefsStore>();
  key_ = prefs_->key(tipopredio);
}

void checarbuilding::update() {
  if (!prefs_) start();
  valor = prefs_->getInt(key_);
  setShown(tutorial, valor <= 0);
}

}  // namespace village
