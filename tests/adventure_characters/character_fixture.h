// A headless game for character tests: inline character objects on a ground box beside the
// game manager and a quest manager that counts the kills deaths report.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "adventure/character/character_attack.h"
#include "adventure/character/character_motor.h"
#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"

#include "support/game_harness.h"

namespace adventure_test {

class CharacterWorld : public testing_support::GameHarness {
 public:
  CharacterWorld() = default;
  /// A character object: capsule, system, attack, motor, numbers and its extra JSON fields.
  static std::string character(const std::string& name, const std::string& tag, float x, float z,
                               float yaw, const std::string& system = "{}",
                               const std::string& status = "{}", const std::string& extra = "");
  /// Loads the ground, the managers (game manager, quest manager with "Kill the Zombies"
  /// accepted) plus `objects` (a comma-separated list of object definitions).
  void world(const std::string& objects);
  /// The kills "Kill the Zombies" has counted since world() took it on.
  int zombieKills();

  adventure::CharacterStatus& status(const std::string& n) {
    return component<adventure::CharacterStatus>(n);
  }
  adventure::CharacterSystem& system(const std::string& n) {
    return component<adventure::CharacterSystem>(n);
  }
  adventure::CharacterAttack& attack(const std::string& n) {
    return component<adventure::CharacterAttack>(n);
  }
  adventure::CharacterMotor& motor(const std::string& n) {
    return component<adventure::CharacterMotor>(n);
  }
};

/// A test on a CharacterWorld.
class CharacterScene : public testing::Test, public CharacterWorld {};

}  // namespace adventure_test
