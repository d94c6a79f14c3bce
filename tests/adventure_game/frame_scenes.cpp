// The game-frame tests' levels.
#include "adventure_game/frame_scenes.h"

namespace frame_test {

namespace {

// Builds a temporary asset root and writes its scenes as JSON text: two levels whose doors lead to
// each other, and a bare landing scene. This constant and the door helper yield list entries
// without the enclosing brackets, so each scene string adds the commas and closes the list itself.
// The objects that outlive a level are not written to disk; they come back as a string to be
// loaded on top of a running scene.
constexpr const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [60, 1, 60]}},
       {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [40, 0, 0],
        "camera": {}})";

// `pos` and `offset` are pasted in unquoted, so they must be JSON arrays such as "[8, 1, 0]"; the
// other arguments land inside quotes. `name` becomes both the object's name and its DoorName.
std::string door(const std::string& name, const std::string& kind, const std::string& id,
                 const std::string& to, const std::string& pos, const std::string& offset) {
  return R"({"name": ")" + name + R"(", "position": )" + pos +
         R"(, "collider": {"type": "box", "size": [2, 2, 2], "isTrigger": true},
            "components": [{"type": ")" +
         kind + R"(", "DoorName": ")" + name + R"(", "DoorID": ")" + id +
         R"(", "SceneNameToGo": ")" + to + R"(", "SpawnOffset": )" + offset + "}]}";
}

}  // namespace

FrameAssets::FrameAssets() {
  namespace fs = std::filesystem;
  const fs::path shipped = QUILL_ASSET_DIR;
  for (const char* dir : {"anims", "sounds"})
    fs::create_directory_symlink(shipped / dir, temp_.root() / dir);
  // Linked entry by entry, so "prefabs" itself stays a real directory of the temporary root; it
  // must exist by now, as creating a link does not create its parent.
  for (const auto& entry : fs::directory_iterator(shipped / "prefabs"))
    fs::create_directory_symlink(entry.path(), temp_.root() / "prefabs" / entry.path().filename());
  // Copied, not linked, so a write to a table under this root leaves the shipped one alone.
  for (const auto& entry : fs::directory_iterator(shipped / "tables"))
    fs::copy(entry.path(), temp_.root() / "tables" / entry.path().filename(),
             fs::copy_options::recursive);
  // Level A: the hero spawns at the origin; its door leads to B.
  scene(
      "level_a",
      std::string(R"({"objects": [)") + kGround + "," +
          R"({"name": "Spawn", "position": [0, 0, 0], "components": [{"type": "CharacterSpawner"}]},)" +
          door("North Door", "Teleporter", "D1", "level_b", "[8, 1, 0]", "[0, 0, 0]") + "]}");
  // Level B: its spawner is far from both doors; the hero arrives at the door of its id.
  scene(
      "level_b",
      std::string(R"({"objects": [)") + kGround + "," +
          R"({"name": "Spawn", "position": [0, 0, -12], "components": [{"type": "CharacterSpawner"}]},)" +
          door("Cave Door", "TeleporterHitEnter", "D2", "level_a", "[-10, 1, 10]", "[0, 0, -3]") +
          "," + door("Gate", "Teleporter", "D1", "level_a", "[10, 1, 10]", "[0, 0, -3]") + "]}");
  scene("landing", std::string(R"({"objects": [)") + kGround + "]}");
}

std::string frameObjects() {
  return R"({"objects": [{"name": "Multiplayer", "components": [{"type": "MultiplayerManager", "OfflineMode": true}]},
            {"name": "Game Manager", "components": [{"type": "GameManager", "PlayCharacter": "@/Template"}]},
            {"prefab": "heroes/swordsman", "overrides": {"name": "Template", "active": false}}]})";
}

}  // namespace frame_test
