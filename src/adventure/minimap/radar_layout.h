// Where the radar sits on screen and where a world point lands on it: the placement and
// mapping rules of the round radar, as free functions.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace adventure {

/// Where the radar square is placed on screen.
enum class RadarAlignment {
  None = 0,
  LeftTop = 1,
  RightTop = 2,
  LeftBot = 3,
  RightBot = 4,
  MiddleTop = 5,
  MiddleBot = 6,
};

/// The radar's top-left corner for a screen of `width` x `height` pixels. None gives the
/// offset itself; the others add it to their corner; a value outside the list keeps `current`.
glm::vec2 radarCorner(RadarAlignment alignment, glm::vec2 offset, float size, int width, int height,
                      glm::vec2 current);

/// The radar point of world point `p` with the player at `q`: east is right and north (+z) is
/// up, `scale` world units a pixel, the player at the centre of the square.
glm::vec2 radarPoint(glm::vec2 corner, float size, float scale, glm::vec3 p, glm::vec3 q);

/// Whether a blip `width` pixels wide centred on `point` is drawn: its distance from the centre
/// plus its integer half width stays below half the side.
bool radarBlipFits(glm::vec2 corner, float size, glm::vec2 point, float width);

}  // namespace adventure
