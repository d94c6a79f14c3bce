// The capsule character mover: moves a character by collide-and-slide sweeps, not by forces.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class Rigidbody;

/// Which sides of the capsule touched something during the last move.
enum MoveFlags : std::uint8_t {
  MoveNone = 0,
  MoveSides = 1,
  MoveAbove = 2,
  MoveBelow = 4,
};

/// One surface the capsule ran into during a move.
struct MoverHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  ///< the hit collider's body, if it has one
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< surface normal, pointing at the capsule
  glm::vec3 moveDirection{0.0f};       ///< unit direction of the move part that hit
  float moveLength = 0.0f;             ///< length of that move part
};

/// An upright capsule (its Collider radius, height and center, scaled by the object's world
/// scale) that other bodies, triggers and rays see like a kinematic capsule collider.
/// move() sweeps it through the physics world: it stops at walls and slides along them,
/// climbs steps up to `stepOffset` and slopes up to `slopeLimit`; steeper surfaces are walls
/// and do not ground it. Triggers never block it. Without a physics world (or while disabled)
/// it moves freely and is never grounded.
class CharacterMover : public Collider {
 public:
  CharacterMover() { type = "capsule"; }

  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  ///< degrees; steeper surfaces are walls
  float skinWidth = 0.02f;   ///< gap kept between the capsule and what it touches

  /// Called once for every surface the capsule ran into, after move() has placed it.
  std::function<void(const MoverHit&)> onHit;

  /// Moves by `delta` (world units) at once; returns the MoveFlags of what was touched.
  std::uint8_t move(const glm::vec3& delta);
  /// Touched ground (a surface no steeper than slopeLimit) at the end of the last move.
  bool isGrounded() const { return grounded_; }
  std::uint8_t collisionFlags() const { return flags_; }
  /// The motion of the last move divided by that frame's delta time.
  glm::vec3 velocity() const { return velocity_; }

  // ---- set by the physics world ----
  void setMoveResult(std::uint8_t flags, bool grounded, glm::vec3 velocity) {
    flags_ = flags;
    grounded_ = grounded;
    velocity_ = velocity;
  }

 private:
  std::uint8_t flags_ = MoveNone;
  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
};

}  // namespace engine
