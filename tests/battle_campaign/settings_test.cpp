// The battle's settings menu in the shipped campaign battle: the first run writes the defaults
// from the scene's sliders and the picture settings, a stored choice is applied at the next
// start and when chosen, the sliders apply what the player drags, and the menu pauses.
#include <gtest/gtest.h>

#include "battle/settings/settings.h"
#include "battle_units/battle_harness.h"
#include "engine/audio/audio_service.h"
#include "engine/shape.h"
#include "engine/ui.h"

namespace {

using battle_test::BattleHarness;

// Works the menu's sliders, dropdowns and buttons in a loaded battle and follows each choice to
// where it must arrive: the preference store, the graphics, audio or camera values in use, and the
// control that shows it. What is stored before the load decides the start: a stored camMoveSpeed
// means the menu has run before, so stored values are applied, and without it the defaults are
// written. Dropdown choices act at once, while a moved slider is picked up on the next step.
const std::string kMenu = "/Settings/Settings menu content/Window/";

// Every slider sits on an object named Bar below its setting, as every dropdown sits on one named
// Choice, so `path` names just the panel and the setting.
engine::UiSlider& slider(BattleHarness& g, const std::string& path) {
  return g.component<engine::UiSlider>(kMenu + path + "/Bar");
}
engine::UiDropdown& dropdown(BattleHarness& g, const std::string& path) {
  return g.component<engine::UiDropdown>(kMenu + path + "/Choice");
}
battle::Settings& settings(BattleHarness& g) {
  return g.component<battle::Settings>("/Settings");
}

TEST(SettingsMenu, TheFirstRunWritesTheDefaultsAndTheControlsShowThem) {
  BattleHarness g;
  // Set before the load, because the first run copies the level in use into the store.
  g.graphics.setQualityLevel(4);
  ASSERT_TRUE(g.load("battle"));
  g.step();
  EXPECT_EQ(g.i("QualityLevel"), 4);
  // The store holds the number of samples, while the dropdown holds an entry: 4 samples are entry
  // 2, as checked further down.
  EXPECT_EQ(g.i("AntiAliasing"), 4);
  EXPECT_EQ(g.i("Vsync"), 1);
  EXPECT_EQ(g.i("shadowDistance"), 150);
  EXPECT_EQ(g.i("shadowCascades"), 1);  // two cascades
  EXPECT_FLOAT_EQ(g.f("volume"), 1.0f);
  EXPECT_FLOAT_EQ(g.f("camMoveSpeed"), 15.0f);  // the scene's slider positions
  EXPECT_FLOAT_EQ(g.f("camZoomSpeed"), 600.0f);
  EXPECT_FLOAT_EQ(g.f("camClampAngle"), 80.0f);
  EXPECT_EQ(g.state->movespeed, 15.0f);
  EXPECT_EQ(g.state->clampAngle, 80.0f);
  EXPECT_EQ(dropdown(g, "General panel/Quality").value, 4);
  EXPECT_EQ(dropdown(g, "General panel/Anti-aliasing").value, 2);
  EXPECT_FLOAT_EQ(slider(g, "Lighting panel/Shadow distance").value, 150.0f);
  // The ambient light is now grey at the stored brightness.
  const float b = g.f("ambientLight");
  const auto& light = *g.engine.scene().findFirst<engine::Light>();
  EXPECT_FLOAT_EQ(light.ambient.r, b);
  EXPECT_FLOAT_EQ(light.ambient.b, b);
  // Only the general panel is up, and the menu itself is closed.
  EXPECT_FALSE(g.get(kMenu + "Music panel").activeSelf());
  EXPECT_FALSE(g.get(kMenu + "Camera panel").activeSelf());
  EXPECT_TRUE(g.get(kMenu + "General panel").activeSelf());
  EXPECT_FALSE(g.get("/Settings/Settings menu content").activeSelf());
  EXPECT_EQ(g.state->settingsMenu.get(), g.find("/Settings/Settings menu content"));
}

// The stored values differ from the defaults seen in the first-run test, so a default written over
// a player's choice would show up here.
TEST(SettingsMenu, StoredChoicesAreAppliedAtStartOverTheQualityLevel) {
  BattleHarness g;
  g.prefs.setFloat("camMoveSpeed", 9.0f);  // the menu has run before
  g.prefs.setInt("QualityLevel", 5);
  g.prefs.setInt("AntiAliasing", 2);
  g.prefs.setInt("shadowCascades", 2);
  g.prefs.setInt("shadowDistance", 40);
  g.prefs.setInt("Vsync", 0);
  g.prefs.setFloat("volume", 0.25f);
  g.prefs.setFloat("camClampAngle", 30.0f);
  ASSERT_TRUE(g.load("battle"));
  g.step();
  EXPECT_EQ(g.graphics.qualityLevel, 5);
  EXPECT_EQ(g.graphics.antiAliasing, 2);
  // For cascades the store keeps the dropdown's entry and the graphics get the count: entry 2
  // means four cascades, just as entry 1 means two.
  EXPECT_EQ(g.graphics.shadowCascades, 4);
  EXPECT_EQ(g.graphics.shadowDistance, 40.0f);
  EXPECT_EQ(g.graphics.vsyncCount, 0);
  EXPECT_FLOAT_EQ(g.engine.audio().masterVolume(), 0.25f);
  EXPECT_EQ(g.state->movespeed, 9.0f);
  EXPECT_EQ(g.state->clampAngle, 30.0f);
  EXPECT_EQ(dropdown(g, "Lighting panel/Shadow cascades").value, 2);
  EXPECT_EQ(dropdown(g, "General panel/Anti-aliasing").value, 1);
  EXPECT_FLOAT_EQ(slider(g, "Music panel/Volume").value, 0.25f);
}

TEST(SettingsMenu, ChoicesInTheMenuApplyAndAreKept) {
  BattleHarness g;
  ASSERT_TRUE(g.load("battle"));
  g.step();
  dropdown(g, "Lighting panel/Shadow cascades").select(2);
  EXPECT_EQ(g.i("shadowCascades"), 2);
  EXPECT_EQ(g.graphics.shadowCascades, 4);
  struct Case {
    int entry, samples;
  };
  // Entry 0 stores 0 samples and each later entry doubles them from 2, so entry 3 stores 8. The
  // loop ends on 8, the value the quality change below must bring back.
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 4}, Case{3, 8}}) {
    dropdown(g, "General panel/Anti-aliasing").select(c.entry);
    EXPECT_EQ(g.i("AntiAliasing"), c.samples);
    EXPECT_EQ(g.graphics.antiAliasing, c.samples);
  }
  dropdown(g, "General panel/Vsync").select(2);
  EXPECT_EQ(g.i("Vsync"), 2);
  EXPECT_EQ(g.graphics.vsyncCount, 2);
  // A new quality level re-applies the stored choices over its own.
  dropdown(g, "General panel/Quality").select(0);
  EXPECT_EQ(g.i("QualityLevel"), 0);
  EXPECT_EQ(g.graphics.qualityLevel, 0);
  EXPECT_EQ(g.graphics.antiAliasing, 8);
  EXPECT_EQ(g.graphics.shadowCascades, 4);
  EXPECT_EQ(dropdown(g, "General panel/Quality").value, 0);

  // Dragged sliders apply their value.
  slider(g, "Camera panel/Move speed").value = 22.5f;
  slider(g, "Lighting panel/Shadow distance").value = 33.7f;
  slider(g, "Lighting panel/Brightness").value = 0.8f;
  // Setting a slider's value does nothing by itself; the menu reads the sliders when a frame runs.
  g.step();
  EXPECT_EQ(g.state->movespeed, 22.5f);
  EXPECT_FLOAT_EQ(g.f("camMoveSpeed"), 22.5f);
  // The store keeps a whole number, so 33.7 is cut to 33, while the graphics use the full 33.7.
  EXPECT_EQ(g.i("shadowDistance"), 33);
  EXPECT_FLOAT_EQ(g.graphics.shadowDistance, 33.7f);
  EXPECT_FLOAT_EQ(g.engine.scene().findFirst<engine::Light>()->ambient.g, 0.8f);
  EXPECT_FLOAT_EQ(g.f("ambientLight"), 0.8f);

  settings(g).Mute();
  EXPECT_FLOAT_EQ(g.f("volume"), 0.0f);
  EXPECT_FLOAT_EQ(g.engine.audio().masterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(slider(g, "Music panel/Volume").value, 0.0f);
  // Muting must move the slider as well: the next frame applies the slider's value, and one left
  // at its old position would bring the volume back.
  g.step();
  EXPECT_FLOAT_EQ(g.f("volume"), 0.0f);
}

TEST(SettingsMenu, OpeningPausesTheBattleAndThePanelsTakeTurns) {
  BattleHarness g;
  ASSERT_TRUE(g.load("battle"));
  g.step();
  ASSERT_TRUE(g.press("/Settings/Settings button"));
  EXPECT_EQ(g.engine.time().timeScale, 0.0f);
  EXPECT_TRUE(g.get("/Settings/Settings menu content").activeSelf());
  ASSERT_TRUE(g.press(kMenu + "Camera"));
  EXPECT_TRUE(g.get(kMenu + "Camera panel").activeSelf());
  EXPECT_FALSE(g.get(kMenu + "General panel").activeSelf());
  ASSERT_TRUE(g.press(kMenu + "Sound"));
  EXPECT_TRUE(g.get(kMenu + "Music panel").activeSelf());
  EXPECT_FALSE(g.get(kMenu + "Camera panel").activeSelf());
  const auto before = g.engine.time().time;
  // Frames still run while the time scale is 0, but they add nothing to the clock, so ten steps
  // must leave the time exactly where it was.
  g.step(10);
  EXPECT_EQ(g.engine.time().time, before) << "no battle time passes while the menu is open";
  ASSERT_TRUE(g.press(kMenu + "Close"));
  EXPECT_EQ(g.engine.time().timeScale, 1.0f);
  EXPECT_FALSE(g.get("/Settings/Settings menu content").activeSelf());
}

TEST(SettingsMenu, AChoiceSurvivesARestart) {
  BattleHarness first;
  ASSERT_TRUE(first.load("battle"));
  first.step();
  dropdown(first, "Lighting panel/Shadow cascades").select(2);
  slider(first, "Camera panel/Clamp angle").value = 45.0f;
  // Needed before the copy: only a frame carries the dragged 45 from the slider into the store.
  first.step();
  // The next run starts from the same store.
  BattleHarness second;
  // A second harness with a copied store stands in for a new run of the game. Just ints and floats
  // are copied, which covers both settings checked here: the cascades are an int and the clamp
  // angle a float.
  first.prefs.forEachSorted([&](const std::string& key, platform::PrefType type) {
    if (type == platform::PrefType::Int) second.prefs.setInt(key, first.prefs.getInt(key));
    if (type == platform::PrefType::Float) second.prefs.setFloat(key, first.prefs.getFloat(key));
  });
  ASSERT_TRUE(second.load("battle"));
  second.step();
  EXPECT_EQ(second.graphics.shadowCascades, 4);
  EXPECT_EQ(second.state->clampAngle, 45.0f);
}

}  // namespace
