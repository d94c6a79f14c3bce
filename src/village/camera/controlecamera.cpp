// The plain touch camera.
#include "village/camera/controlecamera.h"

#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/engine.h"

namespace village {

// Slides this object with a moving first finger and moves the main camera along z while exactly
// two fingers are down; both can happen in one frame.
QUILL_COMPONENT(controlecamera);

void controlecamera::update() {
  const engine::Input& in = engine().input();
  if (in.touchCount() >= 1 && in.getTouch(0).phase == engine::TouchPhase::Moved) {
    const glm::vec2 delta = in.getTouch(0).deltaPosition;
    transform().translate(glm::vec3(-delta.x * PanSpeed, 0.0f, -delta.y * PanSpeed));
  }
  if (in.touchCount() == 2) {
    const engine::Touch& t0 = in.getTouch(0);
    const engine::Touch& t1 = in.getTouch(1);
    const float now = glm::length(t0.position - t1.position);
    // Subtracting each delta gives the fingers' previous positions: a spread from 100 to 110
    // pixels moves the camera by 10 * 0.05 = 0.5.
    const float before =
        glm::length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
    if (engine::Camera* cam = engine::Camera::main(scene())) {
      cam->transform().translate(glm::vec3(0.0f, 0.0f, (now - before) * PinchSpeed));
    }
  }
}

}  // namespace village
