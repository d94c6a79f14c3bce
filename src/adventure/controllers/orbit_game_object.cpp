// The orbit cameras.
#include "adventure/controllers/orbit_game_object.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "adventure/character/character_system.h"
#include "adventure/controllers/controlled_character.h"
#include "adventure/controllers/markers.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace adventure {

QUILL_COMPONENT(OrbitGameObject);
QUILL_COMPONENT(OrbitLookAt);

void OrbitGameObject::reflect(engine::Reflect<OrbitGameObject>& r) {
  using O = OrbitGameObject;
  r.field("lookingForPlayerManager", &O::lookingForPlayerManager)
      .field("Target", &O::Target)
      .field("CameraObject", &O::CameraObject)
      .field("TargetOffset", &O::TargetOffset)
      .field("CameraPositionZoom", &O::CameraPositionZoom)
      .field("CameraLength", &O::CameraLength)
      .field("CameraLengthZoom", &O::CameraLengthZoom)
      .field("OrbitSpeed", &O::OrbitSpeed)
      .field("OrbitOffset", &O::OrbitOffset)
      .field("AngleOffset", &O::AngleOffset)
      .field("ShakeVal", &O::ShakeVal)
      .field("zoomVal", &O::zoomVal)
      .field("CameraCollision", &O::CameraCollision)
      .field("IgnoreTrigger", &O::IgnoreTrigger);
}

void OrbitGameObject::start() {
  Data = {CameraLength, AngleOffset.y, AngleOffset.x};
  if (CameraObject) cameraPositiontemp = CameraObject->transform().localPosition();
  cameraPosition = cameraPositiontemp;
}

namespace {

/// How far in front of a wall the camera stays: its near plane would cut into the wall at it.
constexpr float kWallClearance = 0.3f;
/// The low point of the followed body checked besides the focus, above its feet.
constexpr float kLowPointHeight = 0.2f;

}  // namespace

float OrbitGameObject::blockedFraction(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 span = to - from;
  const float length = glm::length(span);
  if (length <= 0.0f) return 1.0f;
  engine::Ray ray;
  ray.origin = from;
  ray.direction = span / length;
  auto hits =
      service<engine::PhysicsWorld>().raycastAll(ray, length, engine::kAllLayers, IgnoreTrigger);
  for (const engine::RaycastHit& hit : hits) {  // nearest first
    engine::GameObject* o = hit.gameObject;
    if (!o || o == &gameObject() || o == CameraObject.get() || o == Target.get()) continue;
    // Characters never push it in.
    if (o->getComponent<CharacterSystem>() || o->getComponent<ControlledCharacter>()) continue;
    return hit.distance / length;
  }
  return 1.0f;
}

float OrbitGameObject::wallReach(float reach) {
  if (reach <= 0.0f) return reach;
  // The camera would stand at `reach` back along its view from the focus. It must see the
  // focus and the target's feet: a beam over a doorway can hide the legs and half the screen
  // while the line to the focus passes above it, so both lines are checked.
  const glm::vec3 focus = Target->transform().position() + TargetOffset;
  const glm::vec3 back = -transform().forward();
  const glm::vec3 spot = focus + back * reach;
  const glm::vec3 low = Target->transform().position() + glm::vec3(0.0f, kLowPointHeight, 0.0f);
  const float fraction = std::min(blockedFraction(focus, spot), blockedFraction(low, spot));
  if (fraction >= 1.0f) return reach;
  return std::max(0.0f, fraction * reach - kWallClearance);
}

void OrbitGameObject::update() {
  const float dt = engine().time().deltaTime;
  if (CameraObject) {
    engine::Transform& cam = CameraObject->transform();
    cam.setLocalPosition(glm::mix(cam.localPosition(), cameraPosition, dt * 10.0f));
  }
  float r = -zoomVal;
  if (CameraCollision && Target) r = wallReach(r);
  Data.Zenith = std::clamp(Data.Zenith + OrbitOffset.x, OrbitOffset.y, 0.0f);
  Data.Length += (-r - Data.Length) / 10.0f;

  engine::Time& time = engine().time();
  time.timeScale += (1.0f - time.timeScale) / 10.0f;

  if (!Target) {
    Target = findPlayerObject(scene(), !lookingForPlayerManager);
    return;
  }
  const glm::vec3 focus = Target->transform().position() + TargetOffset + ShakeVal;
  transform().setPosition(Data.position(focus));
  transform().lookAt(focus);
  if (zoomVal == CameraLengthZoom) {
    // The target takes the camera's yaw.
    const float yaw = transform().eulerAngles().y;
    glm::vec3 e = Target->transform().eulerAngles();
    e.y = yaw;
    Target->transform().setEulerAngles(e);
  }
  cameraPosition = cameraPositiontemp;
  zoomVal = CameraLength;
  rotationXtemp = Data.Azimuth;
  rotationYtemp = Data.Zenith;
}

void OrbitLookAt::start() {
  Data.Length = -6.0f;
  Data.Zenith = -0.3f;
}

void OrbitLookAt::update() {
  transform().setPosition(Data.position(LookAt));
  transform().lookAt(LookAt);
}

}  // namespace adventure
