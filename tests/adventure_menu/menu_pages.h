// The shipped adventure menu on the scripted GUI, for the menu's page tests: the scene loaded
// with its first frame drawn, and frames in which a button is pressed or a name typed as the
// player would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "adventure/menu/character_creator.h"
#include "engine/gui.h"
#include "support/game_harness.h"

namespace menu_test {

class MenuPages : public testing::Test {
 protected:
  static constexpr double kFrame = testing_support::GameHarness::kFrame;

  void SetUp() override {
    ASSERT_TRUE(g.load("MainMenu_casual"));
    pass();
  }
  /// One frame with the screen pass; `press` is pressed in it, `type` typed into the first field.
  void pass(const std::string& press = "", const char* type = nullptr) {
    if (type) gui.typeNext(type);
    if (!press.empty()) gui.pressNext(press);
    g.trusted.advanceSeconds(kFrame);
    g.device.advanceSeconds(kFrame);
    g.engine.tick(kFrame, &gui);
    g.prefs.endFrame();
  }
  adventure::CharacterCreator& creator() {
    return g.component<adventure::CharacterCreator>("/Main Menu");
  }

  testing_support::GameHarness g;
  engine::ScriptedGui gui;
};

}  // namespace menu_test
