// Mobile: the touch overlay of a battle: held buttons that move the camera, the deploy mode
// switch and the selection-mode switch.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace battle {

struct BattleState;

class Mobile : public engine::Component {
 public:
  bool moveRight = false, moveLeft = false, moveUp = false, moveDown = false;
  std::string moveUnits, selectUnits;  ///< pictures of the switch button (on / off)

  void awake() override;
  void start() override;
  void update() override;

  void toggleDeployMode();
  void switchSelectionMode();
  void moveCameraButtonDown(const std::string& direction);
  void moveCameraButtonUp(const std::string& direction);

  static void reflect(engine::Reflect<Mobile>& r) {
    r.field("moveRight", &Mobile::moveRight)
        .field("moveLeft", &Mobile::moveLeft)
        .field("moveUp", &Mobile::moveUp)
        .field("moveDown", &Mobile::moveDown)
        .field("moveUnits", &Mobile::moveUnits)
        .field("selectUnits", &Mobile::selectUnits)
        .method("toggleDeployMode", &Mobile::toggleDeployMode)
        .method("switchSelectionMode", &Mobile::switchSelectionMode)
        .method("moveCameraButtonDown", &Mobile::moveCameraButtonDown)
        .method("moveCameraButtonUp", &Mobile::moveCameraButtonUp);
  }

 private:
  /// Shows the switch button's label of the current selection mode.
  void showSwitchMode();
  void hold(const std::string& direction, bool held);
  BattleState* state_ = nullptr;
  engine::ObjectRef buttons_, switchSelectionModeButton_;
};

}  // namespace battle
