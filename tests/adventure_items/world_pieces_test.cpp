// The small world pieces: a spinning object, a drifting label and the safe zone that keeps
// monsters out.
#include <gtest/gtest.h>

#include "adventure/character/floating_text.h"
#include "adventure/controllers/ai_character_controller.h"
#include "adventure/world/floating_3d.h"
#include "adventure/world/rotation.h"
#include "adventure/world/safe_area.h"
#include "engine/gui.h"
#include "support/game_harness.h"

namespace {

class WorldPieces : public testing::Test, public testing_support::GameHarness {};

TEST_F(WorldPieces, ASpinningObjectTurnsByItsRatePerSecond) {
  loadJson(R"({"objects": [{"name": "Coin", "components": [
      {"type": "Rotation", "RotationAxis": [0, 90, 0]}]}]})");
  run(1.0);
  EXPECT_NEAR(get("Coin").transform().eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(WorldPieces, ADriftingLabelMovesHalfwayToAGoalThatSpeedsUp) {
  loadJson(R"({"objects": [{"name": "Label", "position": [1, 2, 3], "components": [
      {"type": "Floating3D", "PositionDirection": [0, 2, 0], "PositionMult": [1, 0, 0]}]}]})");
  // The same rule by hand: goal += direction dt; direction += mult dt; at += (goal - at) / 2.
  glm::vec3 goal{1, 2, 3}, at = goal, direction{0, 2, 0};
  const glm::vec3 mult{1, 0, 0};
  const float dt = static_cast<float>(kFrame);
  for (int i = 0; i < 30; ++i) {
    step();
    goal += direction * dt;
    direction += mult * dt;
    at += (goal - at) * 0.5f;
  }
  const glm::vec3 got = get("Label").transform().position();
  EXPECT_NEAR(got.x, at.x, 1e-4);
  EXPECT_NEAR(got.y, at.y, 1e-4);
  EXPECT_GT(got.y, 2.9f);  // the goal rose 1 unit in half a second; the label trails it
  EXPECT_LT(got.y, goal.y);
  EXPECT_NEAR(component<adventure::Floating3D>("Label").PositionDirection.x, 0.5f, 1e-4);
}

TEST(FloatingTextFade, FadesAllAlongOrOnlyInItsLastSecond) {
  struct Case {
    float age, life;
    bool fadeEnd;
    float opacity;
  } cases[] = {
      {0.0f, 2.0f, false, 1.0f}, {1.0f, 2.0f, false, 0.5f}, {2.0f, 2.0f, false, 0.0f},
      {0.5f, 3.0f, true, 1.0f},  {2.0f, 3.0f, true, 1.0f},  {2.5f, 3.0f, true, 0.5f},
      {3.5f, 3.0f, true, 0.0f},  {0.25f, 0.5f, true, 0.5f}, {0.0f, 0.0f, false, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(adventure::FloatingText::opacityAt(c.age, c.life, c.fadeEnd), c.opacity)
        << c.age << " of " << c.life << (c.fadeEnd ? " fading at the end" : "");
}

TEST_F(WorldPieces, AScreenTextIsDrawnCentredOnItsPositionAndGoesAtTheEndOfItsLife) {
  loadJson(R"({"objects": [{"name": "Message", "components": [{"type": "FloatingText",
      "Text": "Quest Complete", "Position": [640, 300], "LifeTime": 2, "FadeEnd": true}]}]})");
  engine::ScriptedGui gui;
  auto drawn = [&]() -> const engine::ScriptedGui::Item* {
    engine.tick(kFrame, &gui);
    for (const auto& item : gui.items())
      if (item.kind == "label" && item.text == "Quest Complete") return &item;
    return nullptr;
  };
  const engine::ScriptedGui::Item* item = drawn();
  ASSERT_NE(item, nullptr);
  EXPECT_NEAR(item->rect.x + item->rect.w / 2, 640.0f, 0.5f);
  EXPECT_NEAR(item->rect.y + item->rect.h / 2, 300.0f, 0.5f);
  run(0.9);
  EXPECT_FLOAT_EQ(component<adventure::FloatingText>("Message").alpha, 1.0f);
  run(0.6);
  EXPECT_LT(component<adventure::FloatingText>("Message").alpha, 0.6f);
  run(0.6);
  EXPECT_EQ(find("Message"), nullptr) << "removed LifeTime seconds after its start";
}

TEST_F(WorldPieces, TheSafeZonePushesMonstersBackAndMakesThemForgetTheirTarget) {
  loadJson(R"({"objects": [
      {"name": "Sanctuary", "collider": {"type": "box", "size": [10, 4, 10], "isTrigger": true},
       "components": [{"type": "SafeArea"}]},
      {"name": "Bait", "position": [30, 0, 30]},
      {"prefab": "monsters/wolf", "name": "Wolf", "position": [0, 0, 0]},
      {"name": "Villager", "tag": "NPC", "position": [2, 0.5, 0],
       "collider": {"type": "box", "size": [0.5, 1, 0.5]}}]})");
  step();
  auto& ai = component<adventure::AICharacterController>("Wolf");
  ai.ObjectTarget = get("Bait").ref();
  const glm::vec3 villager = get("Villager").transform().position();
  // The wolf faces +z; stand it still so only the zone moves it.
  get("Wolf").transform().setPosition({0, 0, 0});
  step();
  EXPECT_FALSE(ai.ObjectTarget) << "the wolf still hunts inside the safe zone";
  EXPECT_EQ(get("Villager").transform().position(), villager) << "only the listed tags";
  const glm::vec3 before = get("Wolf").transform().position();
  const glm::vec3 facing = get("Wolf").transform().forward();
  step();
  const glm::vec3 moved = get("Wolf").transform().position() - before;
  // At 60 frames a second, one physics step a frame: 0.05 back against its facing (the AI may
  // walk it a little too, never forwards past the push).
  EXPECT_LT(glm::dot(moved, facing), -0.04f);
}

}  // namespace
