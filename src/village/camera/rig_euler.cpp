// Yaw-pitch-roll angles of the camera rig.
#include "village/camera/rig_euler.h"

#include <cmath>

namespace village {

namespace {

float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod can leave a value a hair under 360 that prints and compares as 360.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

glm::quat rigRotation(const glm::vec3& e) {
  const glm::vec3 r = glm::radians(e);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 rigEulerAngles(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz: column 2 is the forward axis (cos x sin y, -sin x, cos x cos y), and
  // the y row of columns 0 and 1 is (cos x sin z, cos x cos z).
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y = 0.0f, z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; keep it in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

}  // namespace village
