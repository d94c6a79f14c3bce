// A character for controller tests: records what the controller asks and walks straight.
#pragma once

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "adventure/controllers/controlled_character.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/engine.h"

namespace controllers_test {

// Stands in for a real character behind the ControlledCharacter interface, so tests can check a
// controller without combat or animation. Controller calls raise counters or store their last
// argument, and tests read these directly. Queries answer from plain fields that a test or scene
// file sets beforehand.
class FakeCharacter : public engine::Component, public adventure::ControlledCharacter {
 public:
  float reach = 2.0f;    ///< PrimaryWeaponDistance
  float speed = 0.0f;    ///< units per second MoveToPosition walks (0: stands)
  bool skill = false;    ///< has a skill
  int points = 0;        ///< unspent status points
  int agi = 0, str = 0;  ///< the stats points go to
  std::vector<std::string> tags{"Player"};

  int attacks = 0, skills = 0, movingCalls = 0, moveToCalls = 0;
  glm::vec3 lastMoving{0.0f}, lastMoveTo{0.0f};

  void Moving(glm::vec3 dir, float) override {
    ++movingCalls;
    lastMoving = dir;
  }
  // Counts the call even when no step follows. Within 0.1 of the goal it stands, which also keeps
  // d / len from dividing by zero. The step never overshoots: speed 4, mult 1, deltaTime 0.5 and 3
  // units left give min(3, 2) = 2.
  void MoveToPosition(glm::vec3 p, float mult) override {
    ++moveToCalls;
    lastMoveTo = p;
    glm::vec3 d = p - transform().position();
    d.y = 0.0f;
    const float len = glm::length(d);
    if (len <= 0.1f || speed <= 0.0f) return;
    const float step = std::min(len, speed * mult * engine().time().deltaTime);
    transform().setPosition(transform().position() + d / len * step);
  }
  void Attack() override { ++attacks; }
  float PrimaryWeaponDistance() const override { return reach; }
  std::vector<std::string>& TargetTag() override { return tags; }
  bool HasSkill() const override { return skill; }
  void DeployWithAttacking() override { ++skills; }
  int StatusPoint() const override { return points; }
  void SpendStatusPoint(bool onAgi) override {
    --points;
    (onAgi ? agi : str) += 1;
  }
  // Leaves lastMoving and lastMoveTo as they were, so a test must not read them as cleared.
  void resetCounts() { attacks = skills = movingCalls = moveToCalls = 0; }

  static void reflect(engine::Reflect<FakeCharacter>& r) {
    r.field("reach", &FakeCharacter::reach)
        .field("speed", &FakeCharacter::speed)
        .field("skill", &FakeCharacter::skill)
        .field("points", &FakeCharacter::points)
        .field("tags", &FakeCharacter::tags);
  }
};

}  // namespace controllers_test
