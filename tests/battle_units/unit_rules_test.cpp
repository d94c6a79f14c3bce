// The unit rules on small inline battles: target choice, castle reach, loot from the right
// pool one unit per frame per attacker, death below one life and the kill counter.
#include <gtest/gtest.h>

#include <string>

#include "battle_harness.h"

namespace {

using battle_test::BattleHarness;
using battle_test::castleAt;
using battle_test::ground;
using battle_test::scene;
using battle_test::unitAt;

// Plays tiny battles built from JSON text and reads the outcome from units, castles, saved numbers
// and the scene. A test seeds the prefs it needs, loads the scene, steps a fixed number of frames
// and then compares, so the frame count is part of each expected value. Case tables build a fresh
// harness per row, which keeps one row's loot or kills out of the next. The target lookup turns a
// missing target into an empty name, so a failed comparison prints text instead of following a
// null pointer.
std::string targetOf(BattleHarness& g, const std::string& unit) {
  engine::GameObject* t = g.unit(unit).currentTarget.get();
  return t ? t->name() : "";
}

TEST(UnitTarget, EqualDistancesPickTheOneListedFirst) {
  BattleHarness g;
  // Both enemies stand exactly 3 from K, so only their order in the scene list can decide.
  g.loadJson(scene({ground(), unitAt("K", "Knight", 0, 0), unitAt("Right", "Enemy", 3, 0),
                    unitAt("Left", "Enemy", -3, 0)}));
  g.step();
  EXPECT_EQ(targetOf(g, "K"), "Right");
}

TEST(UnitTarget, KeepsATargetWithinTwoUnits) {
  struct Case {
    float kept;       // distance of the present target when a nearer one comes
    const char* now;  // the target after that frame
  };
  // The limit is inclusive: a target at 2.0 is kept although another stands at 1.0, while one at
  // 2.5 loses to a unit at 1.25.
  for (const Case c : {Case{2.0f, "First"}, Case{1.5f, "First"}, Case{2.5f, "Nearer"}}) {
    BattleHarness g;
    g.loadJson(scene({ground(), unitAt("K", "Knight", 0, 0), unitAt("Nearer", "Enemy", 0, 9),
                      unitAt("First", "Enemy", c.kept, 0)}));
    g.step();
    // "Nearer" starts at 9, so "First" must be held before the move; otherwise the second frame
    // would be a first choice, not a decision to keep.
    ASSERT_EQ(targetOf(g, "K"), "First");
    g.get("Nearer").transform().setPosition({0, 0, c.kept * 0.5f});
    g.step();
    EXPECT_EQ(targetOf(g, "K"), c.now) << "present target at " << c.kept;
  }
}

TEST(UnitTarget, FollowsUnitsThatMovedSinceTheLastFrame) {
  // The nearest-target grid keeps each unit's position from when it was built; the next
  // frame must see where the units stand now, whether they stayed in their grid cell or not.
  struct Case {
    float firstTo, secondTo;  // where "First" and "Second" go after the first frame (x)
    const char* now;          // the target after that frame
  };
  // Positions left over from the first frame (3 and 6) would give "First" in every row, so the
  // rows expecting "Second" catch a stale grid. "First" always ends more than 2 from K, which
  // keeps the rule for holding a close target out of the result. The last row is a tie at 6.5,
  // settled by list order.
  for (const Case c : {Case{7.0f, 2.5f, "Second"}, Case{7.0f, 7.5f, "First"},
                       Case{30.0f, -5.0f, "Second"}, Case{-6.5f, 6.5f, "First"}}) {
    BattleHarness g;
    g.loadJson(scene({ground(), unitAt("K", "Knight", 0, 0), unitAt("First", "Enemy", 3, 0),
                      unitAt("Second", "Enemy", 6, 0)}));
    g.step();
    ASSERT_EQ(targetOf(g, "K"), "First");
    g.get("First").transform().setPosition({c.firstTo, 0, 0});
    g.get("Second").transform().setPosition({c.secondTo, 0, 0});
    g.step();
    EXPECT_EQ(targetOf(g, "K"), c.now) << "First at " << c.firstTo << ", Second at " << c.secondTo;
  }
}

TEST(UnitCastle, AttacksAtExactlyStoppingDistancePlusSize) {
  struct Case {
    float distance;
    bool attacks;
  };
  // Reach is 2 + 3 = 5 and includes the edge. K has no NavAgent, so it cannot walk into reach from
  // 5.05.
  for (const Case c : {Case{5.0f, true}, Case{4.0f, true}, Case{5.05f, false}}) {
    BattleHarness g;
    g.loadJson(
        scene({ground(),
               unitAt("K", "Knight", 0, 0, R"("damage": 60, "castleStoppingDistance": 2)", "none"),
               castleAt("C", "Enemy Castle", 0, c.distance, R"("lives": 100, "size": 3)")}));
    g.step(6);
    EXPECT_EQ(g.castle("C").lives < 100.0f, c.attacks) << "at " << c.distance;
  }
}

TEST(UnitLoot, OneGoldPerFramePerAttackerWhileThePoolLasts) {
  BattleHarness g;
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("level_goblin", 2);
  g.prefs.setInt("saque_moeda2", 5);
  g.prefs.setInt("moeda", 10);
  g.loadJson(
      scene({ground(), unitAt("A", "Knight", -1, 0), unitAt("B", "Knight", 1, 0),
             castleAt("Store", "Enemy Castle", 0, 3, R"("lives": 400, "size": 3, "tipo": 1)")}));
  // One frame, two attackers: the pool goes from 5 to 3 and the purse from 10 to 12.
  g.step();
  EXPECT_EQ(g.i("moeda"), 12);
  EXPECT_EQ(g.i("ganhoumoeda"), 2);
  EXPECT_EQ(g.i("saque_moeda2"), 3);
  // The 3 left run out during these four frames, so the purse stops at 15 and the pool at 0, not
  // below.
  g.step(4);
  EXPECT_EQ(g.i("moeda"), 15);
  EXPECT_EQ(g.i("ganhoumoeda"), 5);
  EXPECT_EQ(g.i("saque_moeda2"), 0);
  // Two attackers take 20 lives a second each from the store, pool or not.
  EXPECT_NEAR(g.castle("Store").lives, 400.0f - 2 * 20.0f * 5 / 60.0f, 1e-3f);
}

TEST(UnitLoot, PoolKeyFollowsTutorialAndLevel) {
  struct Case {
    int tutorial, level;
    const char* pool;
  };
  // Tutorial 30 with level 3 uses the numbered pool and with level 0 the one without a number,
  // while tutorial 26 with level 0 uses the pool ending in 0.
  for (const Case c :
       {Case{30, 3, "saque_elixir3"}, Case{30, 0, "saque_elixir"}, Case{26, 0, "saque_elixir0"}}) {
    BattleHarness g;
    g.prefs.setInt("tutorial1", c.tutorial);
    g.prefs.setInt("level_goblin", c.level);
    // All three pools hold 50, so drawing on a wrong one leaves the expected one at 50 instead of
    // 47.
    for (const char* k : {"saque_elixir", "saque_elixir0", "saque_elixir3"}) g.prefs.setInt(k, 50);
    g.loadJson(
        scene({ground(), unitAt("A", "Knight", 0, 0),
               castleAt("Store", "Enemy Castle", 0, 3, R"("lives": 400, "size": 3, "tipo": 2)")}));
    g.step(3);
    EXPECT_EQ(g.i(c.pool), 47) << c.pool;
    EXPECT_EQ(g.i("elixir"), 3);
    EXPECT_EQ(g.i("ganhouelixir"), 3);
  }
}

TEST(UnitLoot, EmptyPoolStillCostsTheStoreLives) {
  BattleHarness g;
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("level_goblin", 1);
  g.loadJson(
      scene({ground(), unitAt("A", "Knight", 0, 0),
             castleAt("Store", "Enemy Castle", 0, 3, R"("lives": 400, "size": 3, "tipo": 1)")}));
  // Sixty frames are one second, which costs 20 lives; the tolerance allows for sixty float
  // subtractions.
  g.step(60);
  EXPECT_EQ(g.i("moeda"), 0);
  EXPECT_NEAR(g.castle("Store").lives, 380.0f, 0.01f);
}

TEST(UnitDeath, BelowOneLifeDiesAndOnlyOpponentsCount) {
  struct Case {
    const char* tag;
    float lives;
    bool dies;
    int kills;
  };
  // The bound is strict: 1.0 survives. The Knight dies as well but leaves the kill counter at 0.
  for (const Case c : {Case{"Enemy", 0.9f, true, 1}, Case{"Enemy", 1.0f, false, 0},
                       Case{"Knight", 0.9f, true, 0}}) {
    BattleHarness g;
    g.state->enemiesKilled = 0;
    const std::string fields = R"("lives": )" + std::to_string(c.lives) + R"(, "damage": 0)";
    g.loadJson(scene({ground(), {"{\"name\": \"Manager\"}"}, unitAt("U", c.tag, 0, 0, fields)}));
    g.step(2);
    EXPECT_EQ(g.find("U") == nullptr, c.dies) << c.tag << " at " << c.lives;
    EXPECT_EQ(g.state->enemiesKilled, c.kills);
  }
}

TEST(UnitCastle, BreaksIntoItsFractureAndLeavesTheGateUnturned) {
  BattleHarness g;
  g.loadJson(scene(
      {castleAt("Turned", "Enemy Castle", 0, 0, R"("lives": 0, "fracture": "battle/ruins")"),
       R"({"name": "Castle gate", "tag": "Enemy Castle", "position": [9, 0, 0], "rotation": [0, 90, 0],
                        "components": [{"type": "Castle", "lives": -5, "fracture": "battle/ruins"}]})"}));
  // castleAt takes no rotation, so the turn is set here. It has to come before the first step,
  // because a castle with 0 lives breaks then and its ruins take over this yaw.
  g.get("Turned").transform().setEulerAngles({0, 90, 0});
  g.step();
  g.step();
  EXPECT_EQ(g.find("Turned"), nullptr);
  EXPECT_EQ(g.find("Castle gate"), nullptr);
  int ruins = 0;
  for (engine::GameObject* o : g.engine.scene().objectsInOrder()) {
    if (o->name() != "Ruins") continue;
    ++ruins;
    const float yaw = o->transform().eulerAngles().y;
    // The castles stood at x 0 and x 9, so x tells which ruins these are: the gate's own 90
    // degrees must not carry over.
    if (o->transform().position().x > 4)
      EXPECT_NEAR(yaw, 0.0f, 0.01f);
    else
      EXPECT_NEAR(yaw, 90.0f, 0.05f);
  }
  // Without this count the loop would pass with no ruins at all.
  EXPECT_EQ(ruins, 2);
}

}  // namespace
