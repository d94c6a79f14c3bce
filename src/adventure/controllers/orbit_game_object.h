// The game camera: orbits the hero at a fixed angle, pulls in at walls, carries the shake.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "adventure/controllers/orbit_data.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// Follows `Target` (the local hero when none is set) from `Length` along the direction of
/// its zenith and azimuth; a wall between hero and camera shortens the reach.
class OrbitGameObject : public engine::Component {
 public:
  OrbitData Data;                          ///< the spherical position
  bool lookingForPlayerManager = true;     ///< false: a PlayerInstance first
  engine::ObjectRef Target;                ///< the followed object
  engine::ObjectRef CameraObject;          ///< the camera itself, a child
  glm::vec3 TargetOffset{0.0f};            ///< added to the target position
  glm::vec3 CameraPositionZoom{0.0f};      ///< the camera child's position when zoomed
  float CameraLength = 0.0f;               ///< negative: distance behind the target
  float CameraLengthZoom = 0.0f;           ///< reach when zoomed
  glm::vec2 OrbitSpeed{0.01f, 0.01f};      ///< orbit speed
  glm::vec2 OrbitOffset{0.0f, -0.8f};      ///< x added to the zenith each frame, y lowest zenith
  glm::vec2 AngleOffset{0.0f, -0.25f};     ///< start azimuth and zenith
  glm::vec3 ShakeVal{0.0f};                ///< shake offset
  float zoomVal = 0.0f;                    ///< reach this frame
  glm::vec3 cameraPositiontemp{0.0f};      ///< the camera child's rest position
  glm::vec3 cameraPosition{0.0f};          ///< the camera child's wanted position
  bool CameraCollision = true;             ///< walls pull the camera in
  bool IgnoreTrigger = false;              ///< false: trigger zones never pull it in
  float rotationXtemp = 0.0f;              ///< last azimuth
  float rotationYtemp = 0.0f;              ///< last zenith
  glm::vec2 controllerPositionTemp{0.0f};  ///< orbit drag anchor
  glm::vec2 controllerPositionNext{0.0f};  ///< orbit drag point

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<OrbitGameObject>& r);

 private:
  /// The reach left by walls behind the target (at most `reach`).
  float wallReach(float reach);
  /// The part of the line from `from` to `to` that is clear of walls (1: all of it).
  float blockedFraction(const glm::vec3& from, const glm::vec3& to);
};

/// A camera orbiting a fixed point.
class OrbitLookAt : public engine::Component {
 public:
  OrbitData Data;          ///< the spherical position
  glm::vec3 LookAt{0.0f};  ///< the point looked at

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<OrbitLookAt>& r) { r.field("LookAt", &OrbitLookAt::LookAt); }
};

}  // namespace adventure
