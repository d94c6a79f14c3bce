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
  if (unfinished()) {
    everyFrame_ = InternedWrites(prefs, reset_tables::everyFrame());
    startRoutine(kOnceDelay, [this] {
      auto& store = service<platform::PrefsStore>();
      InternedWrites(store, reset_tables::once()).writeTo(store);
    });
  }
}

void reset::update() {
  if (unfinished()) everyFrame_.writeTo(service<platform::PrefsStore>());
}

}  // namespace state
