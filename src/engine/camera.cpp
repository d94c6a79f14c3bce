// Camera projection and screen/world conversions.
#include "engine/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"

namespace engine {

// Picks the scene's main camera and converts between screen pixels and world points. viewport()
// gives the rectangle the other conversions measure against, aspect() feeds the projection, and
// projection times view is used forwards for world to screen and inverted for screen to ray.
// Screen depth is a distance along the camera's forward axis in both directions, so the two point
// conversions undo each other.
Camera* Camera::main(Scene& scene) {
  for (GameObject* o : scene.findAllWithTag("MainCamera")) {
    if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
  }
  // A camera drawing into a corner of its own (a map) is never the main one.
  Camera* any = nullptr;
  for (Camera* c : scene.findAll<Camera>()) {
    if (c->pixelRect.z <= 0.0f || c->pixelRect.w <= 0.0f) return c;
    if (!any) any = c;
  }
  return any;
}

glm::vec4 Camera::viewport() const {
  if (pixelRect.z > 0.0f && pixelRect.w > 0.0f) return pixelRect;
  const Engine& e = engine();
  return {0.0f, 0.0f, static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
}

float Camera::aspect() const {
  const glm::vec4 v = viewport();
  // A viewport of no height, such as a window with no area, gives a square aspect instead of a
  // division by zero.
  return v.w > 0.0f ? v.z / v.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
  glm::vec3 eye = transform().position();
  // Left-handed like the objects: +X right, +Y up, +Z forward (into the screen).
  return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Ray Camera::screenPointToRay(glm::vec2 p) const {
  const glm::vec4 v = viewport();
  // Maps pixels to the range -1 to 1 across the viewport: with x from 0 and a width of 800, pixel
  // 600 gives 2 * 600 / 800 - 1 = 0.5.
  float nx = 2.0f * (p.x - v.x) / v.z - 1.0f;
  float ny = 2.0f * (p.y - v.y) / v.w - 1.0f;
  glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
  // Depths -1 and 1 are the near and far planes, which matches the _NO projections above; a
  // zero-to-one projection would need 0 here.
  glm::vec4 nearP = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
  glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
  return Ray{a, glm::normalize(b - a)};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 v = viewport();
  glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
  glm::vec3 ndc = glm::vec3(clip) / (clip.w == 0.0f ? 1e-6f : clip.w);
  float depth = glm::dot(world - transform().position(), transform().forward());
  return {v.x + (ndc.x + 1.0f) * 0.5f * v.z, v.y + (ndc.y + 1.0f) * 0.5f * v.w, depth};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  Ray r = screenPointToRay({screen.x, screen.y});
  float along = glm::dot(r.direction, transform().forward());
  if (orthographic) {
    // Orthographic rays start on the near plane.
    return r.origin + r.direction * (screen.z - nearClip);
  }
  glm::vec3 eye = transform().position();
  // A slanted ray must run further to reach the same depth: if along is 0.5, depth 10 lies 20
  // units down the ray.
  return eye + r.direction * (screen.z / (along == 0.0f ? 1e-6f : along));
}

}  // namespace engine
