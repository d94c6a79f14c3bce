// ganhotrofeus: the trophy award of a won online battle: `premio` trophies when it first
// shows, in an online battle only.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

class ganhotrofeus : public engine::Component {
 public:
  int premio = 0;  ///< trophies per award

  void start() override;

  static void reflect(engine::Reflect<ganhotrofeus>& r) {
    r.field("premio", &ganhotrofeus::premio);
  }
};

}  // namespace battle
