// Touch control of the hero in the third-person view: a stick on the left, attacks on the right.
#pragma once

#include "adventure/controllers/character_handle.h"
#include "adventure/controllers/touch_screen_val.h"
#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// The left half of the screen is a virtual stick; the lower right quarter attacks, the upper
/// right quarter attacks with the skill. The arrow keys (axes "Horizontal", "Vertical") steer
/// too while no finger moves the stick, for desktop play and headless scripts.
class PlayerCharacterController : public engine::Component {
 public:
  CharacterHandle character;            ///< the driven character
  bool lookingForPlayerManager = true;  ///< false: a PlayerInstance will do
  TouchScreenVal touchScreenMover;      ///< area of the stick
  TouchScreenVal touchScreenPress;      ///< area of the attack buttons

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<PlayerCharacterController>& r) {
    r.field("lookingForPlayerManager", &PlayerCharacterController::lookingForPlayerManager);
  }
};

}  // namespace adventure
