// Random relocation of buildings: a spot on the village ground drawn from a rectangle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/random.h"

namespace village {

/// The x and z ranges (both ends included) a building may jump to.
struct SpotArea {
  float xMin, xMax, zMin, zMax;
};

/// Where a selected village building dropped onto another one jumps to.
inline constexpr SpotArea kVillageSpots{-28.0f, 36.0f, -25.0f, 28.0f};
/// Where the buildings of an opponent village are scattered.
inline constexpr SpotArea kOpponentSpots{-16.0f, 30.0f, -18.0f, 26.0f};

/// A spot (x, 0, z) in the area; x is drawn before z.
inline glm::vec3 randomSpot(engine::Random& random, const SpotArea& area) {
  const float x = random.range(area.xMin, area.xMax);
  const float z = random.range(area.zMin, area.zMax);
  return {x, 0.0f, z};
}

}  // namespace village
