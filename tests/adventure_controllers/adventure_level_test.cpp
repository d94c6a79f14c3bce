// The controllers on the adventure test level with its real hero and monster characters: the
// level's camera rig moves the hero by the arrow keys and the touch stick and follows it, a
// top-down controller walks it to a tapped spot (not for a tap a window takes) or into a tapped
// monster's reach, the orbit camera pulls in at a wall, a hurt monster shows its bars, and a
// skeleton's AI hunts the hero; while the chat takes the typing, the keys move nothing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "adventure/character/character_status.h"
#include "adventure/controllers/ai_character_controller.h"
#include "adventure/controllers/markers.h"
#include "adventure/controllers/player_character_controller.h"
#include "adventure/controllers/player_character_topdown_controller.h"
#include "adventure/game/chat_log.h"
#include "adventure/herohud/player_character_ui.h"
#include "adventure/skills/character_skill_base.h"
#include "engine/camera.h"
#include "engine/gui.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

class AdventureLevel : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.load("adventure_test"));
    g.step(5);  // settle on the ground
  }
  /// The top-down controls in place of the level's third-person ones, as a top-down level has.
  adventure::PlayerCharacterTopdownController& topDown() {
    g.component<adventure::PlayerCharacterController>("/Game Camera").setEnabled(false);
    engine::GameObject& o = g.engine.scene().createObject("Controls");
    return o.addComponent<adventure::PlayerCharacterTopdownController>();
  }
  glm::vec3 hero() { return g.get("/Hero").transform().position(); }
  glm::vec2 screenOf(glm::vec3 world) {
    const glm::vec3 s = engine::Camera::main(g.engine.scene())->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  GameHarness g;
};

TEST_F(AdventureLevel, TheArrowKeysMoveTheHeroAlongTheWorldAxes) {
  const glm::vec3 start = hero();
  g.engine.input().feedKey("right", true);
  g.run(1.0);
  g.engine.input().feedKey("right", false);
  const glm::vec3 moved = hero() - start;
  EXPECT_GT(moved.x, 1.0f) << "right is world +X";
  EXPECT_LT(std::abs(moved.z), 0.3f * moved.x);
}

TEST_F(AdventureLevel, KeysTypedIntoTheChatNeitherWalkTheHeroNorUseItsShortcuts) {
  g.loadJson(R"({"objects": [{"name": "Multiplayer", "components": [{"type": "ChatLog"},
      {"type": "MultiplayerManager", "OfflineMode": true, "logManager": "@/Multiplayer"}]}]})");
  auto& chat = g.component<adventure::ChatLog>("/Multiplayer");
  auto& skills = g.component<adventure::CharacterSkillManager>("/Hero");
  g.component<adventure::PlayerCharacterUI>("/Hero").shotcutRenderer.AddShotCut(0, 1, 0.0f);
  g.get("/Hero").transform().setPosition({-10, 0, 0});  // open ground ahead
  g.step(2);
  auto press = [&](const char* key) {
    g.engine.input().feedKey(key, true);
    g.step();
    g.engine.input().feedKey(key, false);
    g.step();
  };
  // Typing a line: "d", "1" and the arrow keys are letters of it, not moves.
  for (bool typing : {true, false}) {
    SCOPED_TRACE(typing ? "typing" : "after Return");
    press("return");
    ASSERT_EQ(chat.ActiveChat, typing);
    const glm::vec3 start = hero();
    g.engine.input().feedKey("d", true);
    g.engine.input().feedKey("right", true);
    g.run(0.5);
    g.engine.input().feedKey("d", false);
    g.engine.input().feedKey("right", false);
    press("1");
    if (typing) {
      EXPECT_LT(glm::distance(hero(), start), 0.05f);
      EXPECT_FALSE(skills.attackingSkill);
    } else {
      EXPECT_GT(hero().x - start.x, 0.5f);
      EXPECT_TRUE(skills.attackingSkill);
    }
  }
}

TEST_F(AdventureLevel, TheTouchStickMovesTheHero) {
  g.get("/Hero").transform().setPosition({-10, 0, 0});  // open ground ahead, no skeleton
  g.step(2);
  const glm::vec3 start = hero();
  g.engine.input().feedFingerDown(1, {300, 200});
  g.step();
  g.engine.input().feedFingerMove(1, {300, 260});  // up the screen
  g.run(2.0);
  g.engine.input().feedFingerUp(1, {300, 260});
  EXPECT_GT(hero().z - start.z, 1.0f) << "screen up is world +Z";
}

TEST_F(AdventureLevel, ATapOnTheGroundWalksTheHeroThereButNotOneAWindowTakes) {
  topDown();
  g.step();
  const glm::vec3 spot(-5, 0, 4);
  const glm::vec2 s = screenOf(spot);
  // The screen's GUI took this tap (a panel over the ground there): the hero stays.
  const glm::vec3 start = hero();
  g.engine.input().feedPointerOverUi(true);
  g.engine.input().feedFingerDown(2, s);
  g.step();
  g.engine.input().feedFingerUp(2, s);
  g.step();
  g.engine.input().feedPointerOverUi(false);
  g.run(0.3);  // long enough to walk a good way, short of the skeleton's coming
  EXPECT_LT(glm::distance(hero(), start), 0.05f);
  g.engine.input().feedFingerDown(1, s);
  g.step();
  g.engine.input().feedFingerUp(1, s);
  g.run(4.0);
  glm::vec3 d = hero() - spot;
  d.y = 0.0f;
  EXPECT_LT(glm::length(d), 0.5f);
}

TEST_F(AdventureLevel, ATapOnAMonsterWalksTheHeroIntoReachAndFightsIt) {
  auto& ctl = topDown();
  g.step();
  const glm::vec3 wolf = g.get("/Wolf").transform().position();
  const glm::vec2 s = screenOf(wolf + glm::vec3(0, 0.5f, 0));
  g.engine.input().feedFingerDown(1, s);
  g.step();
  g.engine.input().feedFingerUp(1, s);
  ASSERT_EQ(ctl.objectFollowing.get(), g.find("/Wolf"));
  const float reach = g.component<adventure::CharacterStatus>("/Hero").PrimaryWeaponDistance;
  bool inReach = false;
  for (int f = 0; f < 240 && !inReach; ++f) {
    g.step();
    glm::vec3 d = hero() - g.get("/Wolf").transform().position();
    d.y = 0.0f;
    inReach = glm::length(d) <= reach + 0.2f;
  }
  ASSERT_TRUE(inReach);
  // In reach the hero strikes until the wolf falls.
  g.run(5.0);
  EXPECT_EQ(g.find("/Wolf"), nullptr);
  EXPECT_EQ(ctl.objectFollowing.get(), nullptr);
}

TEST_F(AdventureLevel, TheGameCameraFollowsTheHeroAndPullsInAtAWall) {
  auto camera = [&] { return g.get("/Game Camera").transform().position(); };
  g.get("/Hero").transform().setPosition({-12, 0, 0});  // open ground, the camera behind it
  g.run(3.0);
  glm::vec3 focus = hero() + glm::vec3(0, 1.2f, 0);
  EXPECT_NEAR(glm::distance(camera(), focus), 9.0f, 0.5f) << "its length";
  EXPECT_LT(camera().z, hero().z - 4.0f) << "behind the hero, who faces north";
  // Backed up to the south wall (inner face at z = -16), the camera stays in front of it.
  g.get("/Hero").transform().setPosition({-12, 0, -14});
  g.run(3.0);
  focus = hero() + glm::vec3(0, 1.2f, 0);
  EXPECT_GT(camera().z, -16.0f);
  EXPECT_LT(glm::distance(camera(), focus), 6.0f) << "pulled in";
}

TEST_F(AdventureLevel, AHurtMonsterShowsItsBarsUnderItAndAHealthyOneNone) {
  auto& wolf = g.component<adventure::CharacterStatus>("/Wolf");
  ASSERT_EQ(wolf.HP, wolf.HPmax) << "monsters start unhurt";
  auto barsOfWolf = [&] {
    engine::ScriptedGui gui;
    g.engine.tick(GameHarness::kFrame, &gui);
    const glm::vec2 at = screenOf(g.get("/Wolf").transform().position());
    std::vector<engine::ScriptedGui::Item> bars;
    for (const auto& i : gui.items()) {
      // The group's left edge is 42 pixels left of the wolf, 20 below it (GUI y down).
      const float left = at.x - 42.0f, top = 720.0f - at.y + 20.0f;
      if (i.kind == "texture" && i.rect.x >= left - 1 && i.rect.x <= left + 3 &&
          i.rect.y >= top - 1 && i.rect.y <= top + 28)
        bars.push_back(i);
    }
    return bars;
  };
  EXPECT_TRUE(barsOfWolf().empty());
  wolf.HP = 9;  // half of 18
  const auto bars = barsOfWolf();
  ASSERT_EQ(bars.size(), 4u) << "HP and SP rows, each a background and a fill";
  EXPECT_FLOAT_EQ(bars[0].rect.w, 84.0f);
  EXPECT_FLOAT_EQ(bars[1].rect.w, 80.0f / 18.0f * 9.0f);
  EXPECT_FLOAT_EQ(bars[2].rect.y - bars[0].rect.y, 10.0f) << "the SP row below";
  wolf.HP = wolf.HPmax;
  EXPECT_TRUE(barsOfWolf().empty());
}

TEST_F(AdventureLevel, ASkeletonHuntsTheHeroWithinSight) {
  // The hero steps 3 units away from the skeleton: within its sight of 5, and nearer than
  // the other heroes of the level.
  engine::GameObject& skeleton = g.get("/Skeleton");
  g.get("/Hero").transform().setPosition(skeleton.transform().position() + glm::vec3(0, 0, 3));
  auto& ai = g.component<adventure::AICharacterController>("/Skeleton");
  g.step(2);
  EXPECT_EQ(ai.ObjectTarget.get(), g.find("/Hero"));
  g.run(2.0);
  glm::vec3 d = hero() - skeleton.transform().position();
  d.y = 0.0f;
  EXPECT_LT(glm::length(d), 2.5f) << "it closes in";
}

}  // namespace
