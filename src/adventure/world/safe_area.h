// A safe zone: objects of the listed tags (monsters) cannot hunt or stay inside it.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// While an object tagged one of `UnableTag` stays in its trigger, the object forgets its AI
/// target and is pushed back 0.05 units against its facing at every physics step.
class SafeArea : public engine::Component {
 public:
  /// How far an unwelcome object is pushed back each physics step.
  static constexpr float kPushBack = 0.05f;

  std::vector<std::string> UnableTag{"Enemy"};  ///< the tags kept out

  void onTriggerStay(engine::Collider& other) override;

  static void reflect(engine::Reflect<SafeArea>& r) { r.field("UnableTag", &SafeArea::UnableTag); }
};

}  // namespace adventure
