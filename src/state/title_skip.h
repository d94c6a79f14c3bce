// TitleSkip: lets the player leave the title scene early with a tap, a click or a key, once
// the new-game reset has had time to write the starting village.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace state {

class TitleSkip : public engine::Component {
 public:
  /// Seconds after the scene starts before a tap or key moves on. The reset's one-time
  /// writes happen at 0.2 s and its per-frame writes every frame before that, so one second
  /// leaves the store complete.
  float after = 1.0f;
  /// Shown once skipping is possible ("Tap or press any key").
  engine::ObjectRef hint;

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<TitleSkip>& r) {
    r.field("after", &TitleSkip::after).field("hint", &TitleSkip::hint);
  }

 private:
  bool leaving_ = false;
};

}  // namespace state
