// treinotutorial: swaps the training step's hint once eighteen troops of the first kind are
// paid for.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class treinotutorial : public engine::Component {
 public:
  static constexpr int kSquad = 18;
  int totalboneco = 0;               ///< "totalboneco0": troops of the first kind queued
  engine::ObjectRef aviso1, aviso2;  ///< the hint before and after the squad is complete

  void update() override;

  static void reflect(engine::Reflect<treinotutorial>& r) {
    r.field("totalboneco", &treinotutorial::totalboneco)
        .field("aviso1", &treinotutorial::aviso1)
        .field("aviso2", &treinotutorial::aviso2);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey key_{};
};

}  // namespace village
