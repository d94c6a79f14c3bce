// Euler angles of the camera rig as the village camera thinks of them: yaw about the world
// up axis outermost, then pitch, then roll (degrees), so that turning the yaw always turns
// the view about the vertical, whatever the pitch.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace village {

/// The rotation yaw(y) * pitch(x) * roll(z), angles in degrees.
glm::quat rigRotation(const glm::vec3& eulerDegrees);
/// The angles of a rotation: pitch in [0, 360) read from [-90, 90] (-10 reads 350), yaw and
/// roll in [0, 360).
glm::vec3 rigEulerAngles(const glm::quat& rotation);

}  // namespace village
