// The building look components: tiers by level, the footprint's overlap rule, parts shown
// only while selected, the build grid, walls by count, and the floating "+N" and bursts.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/shape.h"
#include "engine/ui.h"
#include "support/game_harness.h"
#include "village/displays/building_feedback.h"
#include "village/displays/building_look.h"

namespace {

using testing_support::GameHarness;

// Checks the components that turn saved values, scale and position into what a building shows. The
// typical test changes one input, steps a frame and compares which objects are active, their size
// or their colour. Its cases go up and down again within one scene, so a component that switches
// parts on but not off is caught. The rules with numbers, for tier, overlap and opacity, are also
// called directly without a scene. The last tests follow objects over time: a label that removes
// itself and an effect that must appear once per completion.
TEST(TierByLevel, LevelsMapToTiers) {
  struct Case {
    int nivel, tier;
  };
  for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2},
                       Case{7, 3}, Case{40, 3}}) {
    EXPECT_EQ(village::TierByLevel::tierFor(c.nivel, 4, 7), c.tier) << "level " << c.nivel;
  }
}

// The key nivel5 belongs to tipo 5 of the component in the scene. The saved level is read again
// while the scene runs, so an upgrade shows without a reload.
TEST(TierByLevel, AddsTheTiersPartsGrowsAndRecoloursTheModelAndFollowsAnUpgrade) {
  GameHarness g;
  g.prefs.setInt("nivel5", 2);
  g.loadJson(R"({"objects": [{"name": "B", "components": [{"type": "TierByLevel", "tipo": 5,
      "model": "@/B/Model", "tier2": 4, "tier3": 7, "grow2": 1.1, "grow3": 1.2}],
    "children": [{"name": "Model", "children": [
      {"name": "Base", "shape": {"mesh": "box", "color": "#000000"}},
      {"name": "Wood", "shape": {"mesh": "box", "color": "#000000"},
       "components": [{"type": "TierColour", "colour1": "#ff0000", "colour2": "#00ff00",
                       "colour3": "#0000ff"}]},
      {"name": "Tier 2", "active": false}, {"name": "Tier 3", "active": false}]}]}]})");
  struct Case {
    int nivel;
    const char* extras;  // Tier 2, Tier 3 shown
    float scale;
    engine::Color wood;
  };
  // Tiers add up: tier 3 shows the parts of tier 2 as well. Going from level 9 back to 1 checks
  // that the parts are hidden again and that the scale is set from the original size; multiplying
  // the current size would not bring 1.2 back to 1.0.
  for (const Case c : {Case{2, "00", 1.0f, {1, 0, 0, 1}}, Case{4, "10", 1.1f, {0, 1, 0, 1}},
                       Case{9, "11", 1.2f, {0, 0, 1, 1}}, Case{1, "00", 1.0f, {1, 0, 0, 1}}}) {
    g.prefs.setInt("nivel5", c.nivel);
    g.step();
    std::string extras;
    for (const char* t : {"/B/Model/Tier 2", "/B/Model/Tier 3"}) {
      extras += g.get(t).activeSelf() ? '1' : '0';
    }
    EXPECT_EQ(extras, c.extras) << "level " << c.nivel;
    EXPECT_FLOAT_EQ(g.get("/B/Model").transform().localScale().x, c.scale) << c.nivel;
    EXPECT_EQ(g.component<engine::Shape>("/B/Model/Wood").color, c.wood) << c.nivel;
    EXPECT_EQ(g.component<engine::Shape>("/B/Model/Base").color, (engine::Color{0, 0, 0, 1}))
        << "a part without tier colours keeps its own";
  }
}

// The half widths are 2 and 1, so the rectangles meet when the centres are 3 apart. 2.9 overlaps,
// while 3.0 only touches and counts as free. Both axes have to overlap: (2.5, 2.5) does, (3.5,
// 3.5) does not.
TEST(FootprintTint, RectanglesOverlapOnlyWhenTheyShareGround) {
  struct Case {
    float bx, bz;
    bool overlap;
  };
  // a: centre (0, 0), 4 x 4; b: 2 x 2 at (bx, bz).
  for (const Case c :
       {Case{0, 0, true}, Case{2.9f, 0, true}, Case{3.0f, 0, false}, Case{0, -2.9f, true},
        Case{3.5f, 3.5f, false}, Case{2.5f, 2.5f, true}, Case{10, 0, false}}) {
    EXPECT_EQ(village::FootprintTint::overlaps(0, 0, 4, 4, c.bx, c.bz, 2, 2), c.overlap)
        << c.bx << "," << c.bz;
  }
}

/// Two buildings of scale 4 with footprints of 1 x 1 (4 m), the first one's tint.
std::string twoBuildings(float secondX) {
  // The position is put into the scene text between two raw strings, so it has to be text first.
  const std::string x = std::to_string(secondX);
  return R"({"objects": [
    {"name": "A", "scale": 4, "children": [
      {"name": "Footprint", "tag": "predio", "collider": {"type": "box", "size": [1, 1, 1],
       "isTrigger": true}},
      {"name": "Tint", "shape": {"mesh": "plane", "size": [1, 0, 1]},
       "components": [{"type": "FootprintTint", "area": "@../Footprint"}]}]},
    {"name": "B", "scale": 4, "position": [)" +
         x + R"(, 0, 0], "children": [
      {"name": "Footprint", "tag": "predio", "collider": {"type": "box", "size": [1, 1, 1],
       "isTrigger": true}}]}]})";
}

TEST(FootprintTint, GreenOnFreeGroundRedOverAnotherBuilding) {
  struct Case {
    float secondX;
    bool overlapping;
  };
  for (const Case c : {Case{8.0f, false}, Case{4.0f, false}, Case{3.5f, true}, Case{0.0f, true}}) {
    // Each case needs a new harness because the distance is part of the scene that is loaded.
    GameHarness g;
    g.loadJson(twoBuildings(c.secondX));
    g.step();
    auto& tint = g.component<village::FootprintTint>("/A/Tint");
    EXPECT_EQ(tint.overlapping, c.overlapping) << "B at x " << c.secondX;
    EXPECT_EQ(g.component<engine::Shape>("/A/Tint").color,
              c.overlapping ? tint.blocked : tint.free);
  }
}

TEST(SelectedParts, LabelsAndFootprintShowOnlyAtTheSelectedScale) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "B", "scale": 4, "components": [{"type": "SelectedParts",
      "body": "@/B", "labels": "@/B/Labels", "footprint": "@/B/Tint"}],
    "children": [{"name": "Labels"}, {"name": "Tint"}]}]})");
  // 4.4 is 1.1 times the resting scale of 4. The 4.2 in between checks that merely being larger
  // than normal does not count as selected.
  for (float scale : {4.0f, 4.4f, 4.0f, 4.2f, 4.4f}) {
    g.get("/B").transform().setLocalScale(glm::vec3(scale));
    g.step();
    // The exact float comparison holds because scale is a copy of the same literal, with no
    // arithmetic in between.
    const bool selected = scale == 4.4f;
    EXPECT_EQ(g.get("/B/Labels").activeSelf(), selected) << scale;
    EXPECT_EQ(g.get("/B/Tint").activeSelf(), selected) << scale;
  }
}

TEST(BuildGridDisplay, ShownExactlyWhileABuildingCanBeMoved) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Grid", "active": false},
    {"name": "Display", "components": [{"type": "BuildGridDisplay", "grid": "@/Grid"}]}]})");
  // The grid follows the value 1 exactly: 2 is not zero but must hide it too.
  for (int blockmove : {0, 1, 0, 2, 1}) {
    g.prefs.setInt("blockmove", blockmove);
    g.step();
    EXPECT_EQ(g.get("/Grid").activeSelf(), blockmove == 1) << blockmove;
  }
}

TEST(WallRow, ShowsTheOwnedWallsInOrder) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Walls", "components": [{"type": "WallRow"}],
    "children": [{"name": "W1", "active": false}, {"name": "W2", "active": false},
                 {"name": "W3", "active": false}]}]})");
  struct Case {
    int owned;
    const char* shown;
  };
  // The count is limited by the three walls that exist: 9 shows all of them and -4 none. Each case
  // follows another in the same scene, so walls must also disappear when the count falls.
  for (const Case c : {Case{0, "000"}, Case{2, "110"}, Case{3, "111"}, Case{9, "111"},
                       Case{-4, "000"}, Case{1, "100"}}) {
    g.prefs.setInt("wp_muro", c.owned);
    g.step();
    std::string s;
    for (const char* w : {"/Walls/W1", "/Walls/W2", "/Walls/W3"})
      s += g.get(w).activeSelf() ? '1' : '0';
    EXPECT_EQ(s, c.shown) << c.owned << " walls";
  }
}

// With a lifetime of 2 the label is opaque until age 1, then falls in a straight line: at 1.5 half
// of the fading time is left, so the opacity is 0.5. Past the end it stays at 0 and does not go
// negative.
TEST(RisingLabel, OpacityFadesInTheSecondHalfOfItsLife) {
  struct Case {
    float age, alpha;
  };
  for (const Case c :
       {Case{0, 1}, Case{0.5f, 1}, Case{1.0f, 1}, Case{1.5f, 0.5f}, Case{2.0f, 0}, Case{3.0f, 0}}) {
    EXPECT_NEAR(village::RisingLabel::alphaAt(c.age, 2.0f), c.alpha, 1e-5f) << c.age;
  }
  // A zero lifetime has to be handled apart, since the age cannot be divided by it.
  EXPECT_EQ(village::RisingLabel::alphaAt(0.0f, 0.0f), 0.0f) << "no lifetime, nothing shown";
}

TEST(RisingLabel, RisesFadesAndIsGoneAfterItsLifetime) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Plus", "position": [0, 2, 0],
    "components": [{"type": "RisingLabel", "rise": 3, "lifetime": 1}],
    "textMesh": {"text": "+40", "color": "#ffffff"}}]})");
  // Three quarters of the lifetime: the label has risen 3 times 0.75, from 2 to 4.25, and is
  // halfway through its fade. The tolerances leave room for the time of a frame.
  g.run(0.75);
  ASSERT_NE(g.find("/Plus"), nullptr);
  EXPECT_NEAR(g.get("/Plus").transform().position().y, 2.0f + 3.0f * 0.75f, 0.1f);
  EXPECT_NEAR(g.component<engine::TextMesh>("/Plus").color.a, 0.5f, 0.05f);
  // Together with the first run this makes 1.1 s, past the lifetime of 1. find is used because it
  // gives null for an object that is gone.
  g.run(0.35);
  EXPECT_EQ(g.find("/Plus"), nullptr) << "gone once its lifetime is over";
}

TEST(BuildingFeedback, AFinishedConstructionBurstsOnceAndALoadedOneDoesNot) {
  engine::setLogToStderr(false);
  GameHarness g;
  g.prefs.setInt("build7", 2);
  g.loadJson(R"({"objects": [{"name": "B", "components": [{"type": "BuildingFeedback",
      "tipo": 7, "completeFx": "fx/level_up"}]}]})");
  // Counts the effect objects by their name in the scene, so two bursts from one completion would
  // show as 2.
  auto bursts = [&] {
    int n = 0;
    for (const engine::GameObject* o : g.engine.scene().objectsInOrder()) {
      n += o->name() == "Level Up" ? 1 : 0;
    }
    return n;
  };
  // The building is loaded with build 2, the same value a completion writes. The burst must
  // therefore come from the change from 1 to 2 and not from the value itself.
  g.step(3);
  EXPECT_EQ(bursts(), 0) << "a building loaded as done";
  g.prefs.setInt("build7", 1);
  g.step(3);
  EXPECT_EQ(bursts(), 0) << "starting an upgrade";
  g.prefs.setInt("build7", 2);
  g.step();
  EXPECT_EQ(bursts(), 1) << "the upgrade is done";
  // build stays at 2 for three more frames; the count must stay at 1, not grow by one each frame.
  g.step(3);
  EXPECT_EQ(bursts(), 1);
  engine::setLogToStderr(true);
}

}  // namespace
