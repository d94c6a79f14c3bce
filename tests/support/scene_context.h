// A load context for tests that read fields by hand: references resolve at once against a
// scene whose objects all exist already.
#pragma once

#include <functional>
#include <string>

#include "engine/data/field_io.h"
#include "engine/scene.h"

namespace testing_support {

/// Resolves each reference when it is read; a missing or unfit target is a FieldError.
class SceneContext : public engine::LoadContext {
 public:
  explicit SceneContext(engine::Scene& scene) : scene_(scene) {}
  void defer(std::string reference, std::string wanted,
             std::function<bool(engine::GameObject&)> assign) override {
    engine::GameObject* o = scene_.findByPath(reference);
    if (!o || !assign(*o)) throw engine::FieldError("no " + wanted + " at " + reference);
  }

 private:
  engine::Scene& scene_;
};

}  // namespace testing_support
