// The scene camera: projection and the screen <-> world conversions the game needs.
#pragma once

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
  glm::vec3 point(float distance) const { return origin + direction * distance; }
};

/// A camera looking down its object's +Z axis. Screen points are pixels with the origin at
/// the bottom left (the touch convention); they fall inside its viewport.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees (perspective)
  bool orthographic = false;
  float orthographicSize = 5.0f;  ///< half the visible height in world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};
  int cullingMask = -1;  ///< the layers it sees: bit n for layer n (-1: all)
  /// Where it draws, in screen pixels from the bottom left (x, y, width, height); a width or
  /// height of 0 is the whole screen. A camera with a rectangle of its own draws over the main
  /// camera's picture, after it (a map in a corner).
  glm::vec4 pixelRect{0.0f};
  float depth = 0.0f;  ///< cameras with their own rectangle draw in rising depth

  /// The rectangle it draws into: pixelRect, or the whole screen when that is empty.
  glm::vec4 viewport() const;
  /// Whether objects of this layer are drawn by this camera.
  bool sees(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
  }

  /// The first camera tagged "MainCamera" that is active, else the first active camera that
  /// draws on the whole screen, else the first active camera.
  static Camera* main(Scene& scene);

  float aspect() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  Ray screenPointToRay(glm::vec2 screenPoint) const;
  /// x, y in screen pixels (bottom-left origin), z the distance in front of the camera.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  /// The world point at distance z in front of the camera under a screen point.
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
};

}  // namespace engine
