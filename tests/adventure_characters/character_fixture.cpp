// The character test scene and its stand-in managers.
#include "character_fixture.h"

#include <nlohmann/json.hpp>

#include "adventure/quests/quest_manager.h"

namespace adventure_test {

// Builds test scenes as JSON text. character() returns one object as a string, callers join such
// strings with commas, and world() splices them in after the ground and the managers and loads the
// result. zombieKills() reads the quest that world() hands to the quest manager, so world() has to
// run first.
std::string CharacterWorld::character(const std::string& name, const std::string& tag, float x,
                                      float z, float yaw, const std::string& system,
                                      const std::string& status, const std::string& extra) {
  nlohmann::json sys = nlohmann::json::parse(system);
  sys["type"] = "CharacterSystem";
  nlohmann::json st = nlohmann::json::parse(status);
  st["type"] = "CharacterStatus";
  // The capsule's centre, 0.9, is half its height of 1.8, which puts its foot at the object's
  // origin.
  nlohmann::json o = {
      {"name", name},
      {"tag", tag},
      {"position", {x, 0, z}},
      {"rotation", {0, yaw, 0}},
      {"components",
       {{{"type", "CharacterMover"}, {"radius", 0.4}, {"height", 1.8}, {"center", {0, 0.9, 0}}},
        sys,
        {{"type", "CharacterAttack"}, {"Offset", {0, 1, 0}}},
        {{"type", "CharacterMotor"}},
        st}}};
  // `extra` is a single component object; a JSON array here would be nested as one element instead
  // of adding several components.
  if (!extra.empty()) o["components"].push_back(nlohmann::json::parse(extra));
  return o.dump();
}

void CharacterWorld::world(const std::string& objects) {
  loadJson(R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [60, 1, 60]}},
    {"name": "Managers", "components": [{"type": "GameManager"}, {"type": "PlayerQuestManager"},
                                         {"type": "TestQuest1"}]})" +
           (objects.empty() ? std::string() : ", " + objects) + "]}");
  // "Kill the Zombies" is taken on, so the kills a death reports can be counted.
  component<adventure::PlayerQuestManager>("Managers")
      .AddQuest(component<adventure::TestQuest1>("Managers"));
}

int CharacterWorld::zombieKills() {
  return component<adventure::TestQuest1>("Managers").killzombienum;
}

}  // namespace adventure_test
