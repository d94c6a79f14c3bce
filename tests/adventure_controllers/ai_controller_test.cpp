// The monster AI's sight, hunt, give-up, patrol, attacks and status points, and the routing of
// the village builder figures by the store's builder keys.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "adventure/controllers/ai_character_controller.h"
#include "fake_character.h"
#include "support/game_harness.h"

namespace {

using adventure::AICharacterController;
using controllers_test::FakeCharacter;
using testing_support::GameHarness;

// Each test loads a small game with one AI monster and one hero, fixes the monster's mood,
// advances single frames and reads the result. The AI's own fields show what it decided, and the
// FakeCharacter on the same object records the moves, attacks, skills and status points it was
// asked for. A decision often rests on the point stored in the frame before, so the number of
// steps between setting and checking matters.
class MonsterAi : public testing::Test {
 protected:
  /// A fresh game with a monster at the origin (its home) and a hero tagged "Player" at
  /// (heroX, 0, 0); aiFields are extra fields of the AI ("\"RushMode\": true").
  void load(float heroX, const std::string& aiFields = "") {
    // A second load in the same test replaces the whole game, so references taken from ai(),
    // monster() or hero() before it must not be used afterwards. The helpers look their object up
    // on each call for that reason.
    g = std::make_unique<GameHarness>();
    g->loadJson(R"({"objects": [
      {"name": "Monster", "components": [{"type": "FakeCharacter"},
        {"type": "AICharacterController")" +
                (aiFields.empty() ? "" : ", " + aiFields) + R"(}]},
      {"name": "Hero", "tag": "Player", "position": [)" +
                std::to_string(heroX) + R"(, 0, 0]}]})");
  }
  AICharacterController& ai() { return g->component<AICharacterController>("Monster"); }
  FakeCharacter& monster() { return g->component<FakeCharacter>("Monster"); }
  engine::GameObject& hero() { return g->get("Hero"); }
  /// Holds the mood for the next frame.
  void mood(int state) {
    ai().aiState = state;
    // A time well above zero keeps the mood from running out during the next step, which would let
    // the AI choose another.
    ai().aiTime = 50;
  }
  /// True when p lies in the patrol square of half-width r around the origin, on its floor.
  static bool inSquare(glm::vec3 p, float r) {
    return std::abs(p.x) <= r && std::abs(p.z) <= r && p.y == 0.0f;
  }
  std::unique_ptr<GameHarness> g;
};

struct SightCase {
  float distance;
  const char* fields;
  bool noticed;
};

TEST_F(MonsterAi, NoticesTargetsWithinSightOrAnywhereInRushMode) {
  // The default sight is 5 and includes its limit: 5.0 is noticed, 6.0 is not. RushMode drops the
  // limit, and DistanceMoveTo 7 widens the sight enough for 6.
  const SightCase cases[] = {
      {1.5f, "", true},
      {5.0f, "", true},
      {6.0f, "", false},
      {6.0f, R"("RushMode": true)", true},
      {60.0f, R"("RushMode": true)", true},
      {6.0f, R"("DistanceMoveTo": 7)", true},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance) + " " + c.fields);
    load(c.distance, c.fields);
    g->step();
    EXPECT_EQ(ai().ObjectTarget.get() == &hero(), c.noticed);
  }
}

TEST_F(MonsterAi, HuntsItsTargetAndGivesUpBeyondSightForAPatrolPointNearHome) {
  load(3.0f);
  // The first step only has to find the target; the mood is set after it so that the hunting step
  // starts from a known state.
  g->step();
  ASSERT_EQ(ai().ObjectTarget.get(), &hero());
  mood(0);
  g->step();
  EXPECT_EQ(ai().PositionTarget, glm::vec3(3, 0, 0)) << "it walks at the hero";
  EXPECT_EQ(monster().lastMoveTo, glm::vec3(3, 0, 0));

  hero().transform().setPosition(glm::vec3(6, 0, 0));
  mood(0);
  g->step();  // the distance is the one to last frame's point: still in sight
  EXPECT_EQ(ai().ObjectTarget.get(), &hero());
  // The last step moved the stored point to (6, 0, 0), so this one measures 6 against a sight of 5
  // and drops the target. The mood is set again because that step may have changed it.
  mood(0);
  g->step();
  EXPECT_EQ(ai().ObjectTarget.get(), nullptr) << "6 units away is out of sight";
  EXPECT_EQ(ai().aiState, 1) << "hesitant after losing it";
  EXPECT_GE(ai().aiTime, 10);
  EXPECT_LT(ai().aiTime, 500);
  EXPECT_TRUE(inSquare(ai().PositionTarget, 10.0f));
  // The hero's spot lies inside the patrol square too, so the square check alone would not show
  // that a new point was chosen.
  EXPECT_NE(ai().PositionTarget, glm::vec3(6, 0, 0));
  EXPECT_EQ(monster().lastMoveTo, ai().PositionTarget) << "it walks to the patrol point";
  g->step();
  EXPECT_EQ(ai().ObjectTarget.get(), nullptr) << "and does not notice the hero again";
}

TEST_F(MonsterAi, InAHesitantMoodTheLostTargetLeavesThePatrolPointAlone) {
  load(3.0f);
  g->step();
  hero().transform().setPosition(glm::vec3(20, 0, 0));
  // The same two frames as in the hunt above, but in mood 2: the first stores the hero's new
  // place, the second finds it out of sight. No patrol point is drawn, as that takes mood 0.
  mood(2);
  g->step();
  mood(2);
  g->step();
  EXPECT_EQ(ai().ObjectTarget.get(), nullptr);
  EXPECT_EQ(ai().PositionTarget, glm::vec3(20, 0, 0)) << "keeps walking where it last saw it";
}

TEST_F(MonsterAi, PatrolPointsStayWithinPatrolRangeOfHome) {
  for (float range : {10.0f, 3.0f, 0.0f}) {
    SCOPED_TRACE("PatrolRange " + std::to_string(range));
    // A hero 100 units away is never noticed, so the patrol alone sets the points. With range 0
    // each point must be home itself.
    load(100.0f, R"("PatrolRange": )" + std::to_string(range));
    float widest = 0.0f;
    for (int i = 0; i < 400; ++i) {
      mood(0);  // ready: a new point every frame
      g->step();
      const glm::vec3 p = ai().PositionTarget;
      EXPECT_TRUE(inSquare(p, range)) << p.x << ", " << p.z;
      // The larger of both axes over 400 points; 800 coordinates make it practically certain that
      // one comes within a tenth of the edge.
      widest = std::max({widest, std::abs(p.x), std::abs(p.z)});
    }
    EXPECT_GE(widest, range * 0.9f) << "the points spread over the square";
  }
}

struct AttackCase {
  int mood;
  bool brutal;
  int attacks;
};

TEST_F(MonsterAi, AttacksInReachWhenReadyOrBrutal) {
  // Mood 0 attacks on its own, moods 1 and 3 hold back, and BrutalMode makes even mood 2 strike.
  const AttackCase cases[] = {{0, false, 1}, {1, false, 0}, {3, false, 0}, {2, true, 1}};
  for (const AttackCase& c : cases) {
    SCOPED_TRACE("mood " + std::to_string(c.mood) + (c.brutal ? " brutal" : ""));
    load(1.5f, c.brutal ? R"("BrutalMode": true)" : "");
    g->step();
    // Reach is measured to the stored point, so it is put on the hero by hand. The counts are
    // cleared next, because the step that found the target may already have attacked.
    ai().PositionTarget = hero().transform().position();
    monster().resetCounts();
    mood(c.mood);
    g->step();
    EXPECT_EQ(monster().attacks, c.attacks);
  }
}

TEST_F(MonsterAi, DeploysTheSkillWithAboutOneAttackInFive) {
  load(1.5f);
  monster().skill = true;
  g->step();
  ai().PositionTarget = hero().transform().position();
  monster().resetCounts();
  for (int i = 0; i < 2000; ++i) {
    mood(0);
    g->step();
  }
  EXPECT_EQ(monster().attacks, 2000);
  // The tolerance admits 320 to 440 skills in 2000 attacks, over three standard deviations (about
  // 18 each) to either side of the expected 380.
  EXPECT_NEAR(monster().skills / 2000.0, 0.19, 0.03);

  load(1.5f);  // without a skill nothing is deployed
  g->step();
  ai().PositionTarget = hero().transform().position();
  for (int i = 0; i < 200; ++i) {
    mood(0);
    g->step();
  }
  EXPECT_EQ(monster().skills, 0);
}

TEST_F(MonsterAi, SpendsOneStatusPointPerFrameOnAgiOrStr) {
  load(100.0f);
  monster().points = 5;
  for (int frame = 1; frame <= 7; ++frame) {
    g->step();
    // One point goes per frame until the five are used up; frames 6 and 7 check that nothing more
    // is spent.
    const int spent = std::min(frame, 5);
    EXPECT_EQ(monster().agi + monster().str, spent) << "frame " << frame;
    EXPECT_EQ(monster().points, 5 - spent);
  }
  load(100.0f);
  monster().points = 400;
  g->step(400);
  EXPECT_EQ(monster().agi + monster().str, 400);
  // Between 160 and 240 of the 400 points may go to agility; with even odds the standard deviation
  // is 10, so the margin is wide.
  EXPECT_NEAR(monster().agi / 400.0, 0.5, 0.1) << "even chance";
}

// ---- the village builder figures ------------------------------------------------------------

class BuilderRouting : public testing::Test {
 protected:
  /// Builder figure `tipo` with a site tagged "progress2" (when `site`) and a hut "home2".
  void load(int tipo, bool site) {
    g = std::make_unique<GameHarness>();
    std::string objects = R"({"name": "Hut", "tag": "home2", "position": [-5, 0, 0]})";
    if (site) objects += R"(, {"name": "Site", "tag": "progress2", "position": [8, 0, 0]})";
    // DistanceMoveTo 1000 keeps both the site, 8 units away, and the hut, 5 units away, well
    // within range, so distance never decides the route.
    g->loadJson(R"({"objects": [)" + objects +
                R"(, {"name": "Builder", "components": [{"type": "FakeCharacter", "tags": []},
                 {"type": "AICharacterController", "DistanceMoveTo": 1000, "tipo": )" +
                std::to_string(tipo) + "}]}]}");
  }
  AICharacterController& ai() { return g->component<AICharacterController>("Builder"); }
  engine::GameObject* target() { return ai().ObjectTarget.get(); }
  std::unique_ptr<GameHarness> g;
};

struct RouteCase {
  const char* name;
  int state;       ///< "temevolucao2" before the frame
  bool site;       ///< an object tagged "progress2" exists
  const char* to;  ///< the object it heads for
  int rest;        ///< "descanso2" after the frame
  int stateAfter;  ///< "temevolucao2" after the frame
};

TEST_F(BuilderRouting, HeadsForTheSiteWhileCalledAndForItsHutWhenFree) {
  // In the second row the builder is called but finds no site: it has no target for this frame and
  // still counts as 1 in "descanso2", while "temevolucao2" drops from 2 to 1. The hut becomes its
  // goal only when a later frame reads that 1.
  const RouteCase cases[] = {
      {"called to a site", 2, true, "Site", 1, 2},
      {"called, the site is gone", 2, false, nullptr, 1, 1},
      {"free", 1, true, "Hut", 0, 1},
      {"free, no site", 1, false, "Hut", 0, 1},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    load(2, c.site);
    // Set after the load and before the first step, since the frame reads the key from this game's
    // own store.
    g->prefs.setInt("temevolucao2", c.state);
    g->step();
    EXPECT_EQ(target(), c.to ? g->find(c.to) : nullptr);
    EXPECT_EQ(g->prefs.getInt("descanso2"), c.rest);
    EXPECT_EQ(g->prefs.getInt("temevolucao2"), c.stateAfter);
    EXPECT_EQ(ai().temevolucao2, c.state) << "the field keeps the value read";
    if (c.to) {
      EXPECT_EQ(g->component<FakeCharacter>("Builder").lastMoveTo,
                g->get(c.to).transform().position());
    }
  }
}

TEST_F(BuilderRouting, ABuilderWhoseSiteEndedHeadsHomeFromTheNextFrame) {
  load(2, false);
  g->prefs.setInt("temevolucao2", 2);
  g->step();
  EXPECT_EQ(g->prefs.getInt("temevolucao2"), 1);
  // This frame reads the 1 written by the last one and so takes the free builder's route, which
  // also sets "descanso2" to 0.
  g->step();
  EXPECT_EQ(target(), g->find("Hut"));
  EXPECT_EQ(g->prefs.getInt("descanso2"), 0);
}

TEST_F(BuilderRouting, FiguresWithoutABuilderNumberIgnoreTheBuilderKeys) {
  for (int tipo : {0, 6, -1}) {
    SCOPED_TRACE("tipo " + std::to_string(tipo));
    load(tipo, true);
    // With a site in the scene and the key at 2, a figure that did read the builder keys would
    // head for the site.
    g->prefs.setInt("temevolucao2", 2);
    g->step(3);
    EXPECT_EQ(target(), nullptr);
    EXPECT_EQ(g->prefs.getInt("temevolucao2"), 2);
    // The fallback -7 comes back only if the key is absent, which tells an unwritten key from a
    // stored 0 or 1.
    EXPECT_EQ(g->prefs.getInt("descanso2", -7), -7) << "never written";
    EXPECT_EQ(ai().temevolucao2, 0);
  }
}

}  // namespace
