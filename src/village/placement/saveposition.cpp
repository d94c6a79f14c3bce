// Building positions in the save ("casax"/"casay"/"casaz" + id).
#include "village/placement/saveposition.h"

#include "engine/game_object.h"
#include "state/save_keys.h"

namespace village {

// Carries casa's local position between the scene and three stored floats keyed by tipo. awake
// must intern the keys before anything is read; start reads again, places the building and begins
// the save loop. Saving goes through storePosition, which reads casa itself, so x, y and z keep
// the loaded values.
QUILL_COMPONENT(saveposition);

namespace {
constexpr double kSaveEverySeconds = 2.0;
}

void saveposition::awake() {
  prefs_ = &service<platform::PrefsStore>();
  keyX_ = state::SaveKeys::casax.intern(*prefs_, tipo);
  keyY_ = state::SaveKeys::casay.intern(*prefs_, tipo);
  keyZ_ = state::SaveKeys::casaz.intern(*prefs_, tipo);
  readStored();
}

void saveposition::start() {
  readStored();
  if (casa) casa->transform().setLocalPosition(glm::vec3(x, y, z));
  saveLoop();
}

void saveposition::readStored() {
  x = prefs_->getFloat(keyX_);
  y = prefs_->getFloat(keyY_);
  z = prefs_->getFloat(keyZ_);
}

void saveposition::saveLoop() {
  startRoutine(kSaveEverySeconds, [this] {
    // The routine fires once per call, so each pass queues its successor; without this line the
    // periodic saving would end after one pass.
    saveLoop();
    storePosition();
  });
}

void saveposition::storePosition() {
  // Hidden slots were never placed by the player: they keep no position of their own.
  if (!prefs_ || !casa || !gameObject().activeInHierarchy()) return;
  const glm::vec3 at = casa->transform().localPosition();
  prefs_->setFloat(keyX_, at.x);
  prefs_->setFloat(keyY_, at.y);
  prefs_->setFloat(keyZ_, at.z);
}

void saveposition::onApplicationPause(bool paused) {
  if (paused) storePosition();
}

void saveposition::onApplicationQuit() {
  storePosition();
}

// If awake has not run, prefs_ is still null and storePosition returns without writing.
void saveposition::onDestroy() {
  storePosition();
}

}  // namespace village
