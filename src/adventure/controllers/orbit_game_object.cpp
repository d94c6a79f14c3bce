// The orbit cameras.
#include "adventure/controllers/orbit_game_object.h"

#include <algorithm>
#include <glm/common.hpp>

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

float OrbitGameObject::wallReach(float reach) {
  if (reach <= 0.0f) return reach;
  engine::Ray ray;
  ray.origin = Target->transform().position() + TargetOffset;
  ray.direction = -transform().forward();
  auto hits =
      service<engine::PhysicsWorld>().raycastAll(ray, reach, engine::kAllLayers, IgnoreTrigger);
  for (const engine::RaycastHit& hit : hits) {  // nearest first
    engine::GameObject* o = hit.gameObject;
    if (!o || o == &gameObject() || o == CameraObject.get() || o == Target.get()) continue;
    // Characters never push it in.
    if (o->getComponent<CharacterSystem>() || o->getComponent<ControlledCharacter>()) continue;
    return std::min(reach, hit.distance);
  }
  return reach;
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
