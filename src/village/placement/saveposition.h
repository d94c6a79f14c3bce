// Keeps one building slot where the player left it: reads its place from the save when the
// scene starts and writes it back every 2 seconds while the slot is shown, and when the game
// pauses, quits or leaves the village (a building moved in the last 2 s keeps its new place).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class saveposition : public engine::Component {
 public:
  int tipo = 0;                        ///< building id: suffixes "casax", "casay", "casaz"
  engine::ObjectRef casa;              ///< the building whose local position is kept
  float x = 0.0f, y = 0.0f, z = 0.0f;  ///< last position read from the save

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void onDestroy() override;
  /// Stores casa's local position now, while the slot is shown (a building just dropped).
  void storePosition();

  static void reflect(engine::Reflect<saveposition>& r) {
    r.field("tipo", &saveposition::tipo)
        .field("casa", &saveposition::casa)
        .field("x", &saveposition::x)
        .field("y", &saveposition::y)
        .field("z", &saveposition::z);
  }

 private:
  void readStored();
  /// Waits 2 s, starts itself again, then stores casa's local position.
  void saveLoop();
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey keyX_, keyY_, keyZ_;
};

}  // namespace village
