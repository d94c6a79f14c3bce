// Small adventure levels for the game-frame tests: a private asset root whose prefabs, clips
// and sounds are the shipped ones, with two levels joined by doors and a landing scene.
#pragma once

#include <filesystem>
#include <string>

#include "support/temp_assets.h"

namespace frame_test {

/// The asset root of the tests: shipped prefabs, anims, sounds and tables, private scenes.
class FrameAssets {
 public:
  FrameAssets();
  const std::filesystem::path& root() const { return temp_.root(); }
  void scene(const std::string& name, const std::string& json) { temp_.scene(name, json); }

 private:
  testing_support::TempAssets temp_;
};

/// The frame objects a game brings from its menu: the multiplayer manager (offline), the game
/// manager and the hidden swordsman template it respawns from, as a scene document.
std::string frameObjects();

}  // namespace frame_test
