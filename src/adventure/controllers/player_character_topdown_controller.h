// Tap-to-move and tap-to-attack control of the hero in the top-down view.
#pragma once

#include <glm/vec3.hpp>

#include "adventure/controllers/character_handle.h"
#include "adventure/controllers/touch_screen_val.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace engine {
class Input;
}

namespace adventure {

/// A tap on the ground walks the hero there; a tap on something that can be hurt makes it
/// the chosen enemy, walked to and attacked once in reach. On a keyboard the arrow keys and
/// WASD walk the hero while held.
class PlayerCharacterTopdownController : public engine::Component {
 public:
  CharacterHandle character;           ///< the driven character
  engine::ObjectRef Indicator;         ///< template of the marker where the ground was tapped
  engine::ObjectRef Indicator_Attack;  ///< template of the marker under the chosen enemy
  glm::vec3 positionTarget{0.0f};      ///< where the hero walks
  engine::ObjectRef objectFollowing;   ///< the chosen enemy, or none
  engine::ObjectRef attack_indicator;  ///< the spawned enemy marker
  TouchScreenVal touchScreenMover;     ///< the whole screen
  float speedMult = 0.0f;              ///< speed factor of the walk

  void start() override;
  void update() override;
  /// Resolves a touch at a screen point: chooses an enemy or a ground point.
  void Pointing(glm::vec2 screenPoint);

  static void reflect(engine::Reflect<PlayerCharacterTopdownController>& r) {
    r.field("Indicator", &PlayerCharacterTopdownController::Indicator)
        .field("Indicator_Attack", &PlayerCharacterTopdownController::Indicator_Attack)
        .field("positionTarget", &PlayerCharacterTopdownController::positionTarget)
        .field("objectFollowing", &PlayerCharacterTopdownController::objectFollowing)
        .field("speedMult", &PlayerCharacterTopdownController::speedMult);
  }

 private:
  bool findCharacter();
  /// Held direction keys walk the hero that way (and drop the chosen enemy).
  void walkByKeys(const engine::Input& input, glm::vec3 heroPos);
  bool keyWalking_ = false;  // a key walked the hero last frame
};

}  // namespace adventure
