// CamController: the battle's free camera, moved, turned and zoomed by keys and pointer on a
// computer, or by one and two fingers when the touch overlay is on.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

struct BattleState;

class CamController : public engine::Component {
 public:
  bool multiplayer = false;  ///< set in the scene
  float rotationY = 0.0f;    ///< yaw (degrees)
  float rotationX = 0.0f;    ///< pitch (degrees)

  void awake() override;
  void start() override;
  void update() override;

  /// Camera movement along its forward axis for two fingers that went from `d0` to `d1`
  /// pixels apart: spreading moves in.
  static float pinchMove(float d0, float d1, float zoomSpeed) {
    return (d0 - d1) * -0.005f * zoomSpeed;
  }

  static void reflect(engine::Reflect<CamController>& r) {
    r.field("multiplayer", &CamController::multiplayer)
        .field("rotationY", &CamController::rotationY)
        .field("rotationX", &CamController::rotationX);
  }

 private:
  void computerControls(float dt);
  void touchControls(float dt);
  void turn(float x, float y, float dt);
  BattleState* state_ = nullptr;
  bool overlay_ = false;  ///< a touch overlay exists (turning is slowed)
};

}  // namespace battle
