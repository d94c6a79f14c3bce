// The new-game reset: tables in reset_tables.cpp, timing here.
#include "state/reset.h"

#include "engine/engine.h"
#include "state/reset_tables.h"
#include "state/save_keys.h"
#include "state/scene_names.h"

namespace state {

QUILL_COMPONENT(reset);

void reset::awake() {
  tutorial = service<platform::PrefsStore>().getInt(SaveKeys::tutorial1);
}

void reset::start() {
  auto& prefs = service<platform::PrefsStore>();
  tutorial = prefs.getInt(SaveKeys::tutorial1);
  startRoutine(kVillageDelay, [this] { engine().loadScene(scenes::kGameplay); });
  // A new game is a save whose village was never set up: the once-table's "heroblock" is
  // missing (a first start, or one left within the first 0.2 s). A player who comes back to an
  // unfinished tutorial resumes the village they left: what they earned, built and bought
  // (gems can be paid for) stays, and the tutorial goes on at the step reached.
  newVillage_ = unfinished() && !prefs.has(SaveKeys::heroblock);
  if (newVillage_) {
    everyFrame_ = InternedWrites(prefs, reset_tables::everyFrame());
    startRoutine(kOnceDelay, [this] {
      auto& store = service<platform::PrefsStore>();
      InternedWrites(store, reset_tables::once()).writeTo(store);
    });
  }
}

void reset::update() {
  if (newVillage_) everyFrame_.writeTo(service<platform::PrefsStore>());
}

}  // namespace state
