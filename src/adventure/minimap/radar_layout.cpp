// The radar's placement and mapping rules.
#include "adventure/minimap/radar_layout.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace adventure {

// Places the radar square on screen and maps world points onto it, by arithmetic that keeps no
// state. RadarSystem passes the corner from radarCorner to radarPoint, then asks radarBlipFits
// about the resulting point.
glm::vec2 radarCorner(RadarAlignment alignment, glm::vec2 offset, float size, int width, int height,
                      glm::vec2 current) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float halfW = static_cast<float>(width / 2);  // the integer half
  glm::vec2 corner;
  switch (alignment) {
    case RadarAlignment::None:
      return offset;
    case RadarAlignment::LeftTop:
      corner = {0.0f, 0.0f};
      break;
    case RadarAlignment::RightTop:
      corner = {w - size, 0.0f};
      break;
    case RadarAlignment::LeftBot:
      corner = {0.0f, h - size};
      break;
    case RadarAlignment::RightBot:
      corner = {w - size, h - size};
      break;
    case RadarAlignment::MiddleTop:
      corner = {halfW - size / 2, 0.0f};
      break;
    case RadarAlignment::MiddleBot:
      corner = {halfW - size / 2, h - size};
      break;
    default:
      return current;
  }
  return corner + offset;
}

// With corner (0, 0), size 400 and scale 2, a point 50 units east and 50 north gives (50 + 400) /
// 2 = 225 and (400 - 50) / 2 = 175, which is 25 pixels right of and above the centre. `scale` must
// not be zero.
glm::vec2 radarPoint(glm::vec2 corner, float size, float scale, glm::vec3 p, glm::vec3 q) {
  return {corner.x + ((p.x - q.x) + size * scale / 2) / scale,
          corner.y + (size * scale / 2 - (p.z - q.z)) / scale};
}

bool radarBlipFits(glm::vec2 corner, float size, glm::vec2 point, float width) {
  const glm::vec2 centre = corner + glm::vec2(size / 2, size / 2);
  // A 25 pixel blip counts as 12: on a 400 pixel square it fits at distance 187 (199 < 200) but
  // not at 188.
  const float half = std::floor(width / 2);
  return glm::distance(point, centre) + half < size / 2;
}

}  // namespace adventure
