// A floating number over a character: a text label that rises and fades, then is removed.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Drives the TextMesh on the same object: rises and fades out over LifeTime seconds.
class FloatingText : public engine::Component {
 public:
  std::string Text;        ///< the text shown
  float RiseSpeed = 1.5f;  ///< units per second upwards
  float LifeTime = 1.0f;   ///< seconds until removed

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<FloatingText>& r);

 private:
  float age_ = 0.0f;
  float startAlpha_ = 1.0f;
};

}  // namespace adventure
