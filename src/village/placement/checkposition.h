// A selected village building that touches another building jumps to a random spot; the
// next pass of its save loop keeps the new place.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace village {

class checkposition : public engine::Component {
 public:
  engine::ObjectRef casa;              ///< the building that jumps
  float x = 0.0f, y = 0.0f, z = 0.0f;  ///< the last spot drawn
  engine::ObjectRef seta;              ///< the selection arrow: shown while selected

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<checkposition>& r) {
    r.field("casa", &checkposition::casa)
        .field("x", &checkposition::x)
        .field("y", &checkposition::y)
        .field("z", &checkposition::z)
        .field("seta", &checkposition::seta);
  }
};

}  // namespace village
