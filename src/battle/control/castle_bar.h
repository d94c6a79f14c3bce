// CastleBar: a castle's or store's health bar, the child "Health", turned to the camera and
// filled to the lives left of the Castle on the same object.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace battle {

class Castle;

class CastleBar : public engine::Component {
 public:
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<CastleBar>&) {}

 private:
  engine::ObjectRef fill_;
  float startLives_ = 0.0f;
  float shown_ = -1.0f;  ///< the share the fill shows now (-1: none yet)
};

}  // namespace battle
