// A spherical camera position: length, zenith (1 = a quarter turn up) and azimuth (1 = half a
// turn).
#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <numbers>

namespace adventure {

/// The camera's place on a sphere around its focus.
struct OrbitData {
  float Length = 0.0f;   ///< negative: behind the focus
  float Zenith = 0.0f;   ///< 1 = a quarter turn up
  float Azimuth = 0.0f;  ///< 1 = half a turn

  /// The unit direction of (zenith, azimuth).
  glm::vec3 direction() const {
    const float z = Zenith * std::numbers::pi_v<float> / 2.0f;
    const float a = Azimuth * std::numbers::pi_v<float>;
    return {std::cos(z) * std::sin(a), std::sin(z), std::cos(z) * std::cos(a)};
  }
  /// The camera position around a focus.
  glm::vec3 position(const glm::vec3& focus) const { return Length * direction() + focus; }
};

}  // namespace adventure
