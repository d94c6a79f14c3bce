// A headless game for character tests: inline character objects on a ground box, stand-ins
// for the game manager and the quest manager that record the events they get.
#pragma once

#include <string>
#include <vector>

#include "adventure/character/character_attack.h"
#include "adventure/character/character_motor.h"
#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include <gtest/gtest.h>

#include "support/game_harness.h"

namespace adventure_test {

/// Records the events handed to a "GameManager" or "PlayerQuestManager".
class EventRecorder : public engine::Component {
 public:
  static std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
  }
  void record(const std::string& event) { events().push_back(typeName() + ":" + event); }
};

/// Registers the stand-ins under the names the characters call, unless the real ones exist.
void registerStandIns();

class CharacterWorld : public testing_support::GameHarness {
 public:
  CharacterWorld() {
    registerStandIns();
    EventRecorder::events().clear();
  }
  /// A character object: capsule, system, attack, motor, numbers and its extra JSON fields.
  static std::string character(const std::string& name, const std::string& tag, float x, float z,
                               float yaw, const std::string& system = "{}",
                               const std::string& status = "{}", const std::string& extra = "");
  /// Loads the ground plus `objects` (a comma-separated list of object definitions).
  void world(const std::string& objects);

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
