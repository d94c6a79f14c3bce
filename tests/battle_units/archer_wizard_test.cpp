// Archers shoot once per pass of their attack animation, at 0.95 of it, and wizards summon
// their skeletons beside them: both with the shipped unit templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/units/archer.h"
#include "battle_harness.h"
#include "engine/anim/animator.h"

namespace {

using battle_test::BattleHarness;
using battle_test::ground;
using battle_test::scene;
using battle_test::unitAt;

int countNamed(BattleHarness& g, const std::string& name) {
  int n = 0;
  for (engine::GameObject* o : g.engine.scene().objectsInOrder()) n += o->name() == name;
  return n;
}

TEST(Archer, ShootsAtNinetyFivePercentOfEachAttackPass) {
  BattleHarness g;
  g.loadJson(scene({ground(), R"({"prefab": "units/archer", "position": [0, 0, 0]})",
                    unitAt("Dummy", "Enemy", 0, 5, R"("lives": 100000, "damage": 0)")}));
  g.step();
  engine::Animator& anim = *g.get("Archer").getComponent<battle::archer>()->animator();
  int shots = 0, arrows = 0;
  float lastPass = -1;
  for (int frame = 0; frame < 600; ++frame) {
    g.step();
    const int now = countNamed(g, "Arrow");
    if (now > arrows) {
      ++shots;
      ASSERT_EQ(anim.currentStateName(), "attack");
      const float t = anim.normalizedTime();
      EXPECT_GE(t - std::floor(t), 0.95f) << "shot at " << t;
      EXPECT_GT(std::floor(t), lastPass) << "two shots in one pass";
      lastPass = std::floor(t);
    }
    arrows = now;
  }
  EXPECT_GE(shots, 3);
  // Arrows take no lives: only the archer's own damage did (none here from the dummy).
  EXPECT_GT(g.unit("Dummy").lives, 0.0f);
}

TEST(Wizard, SummonsItsSkeletonsWhenNothingIsInReach) {
  BattleHarness g;
  g.loadJson(scene({ground(), R"({"prefab": "units/wizard", "position": [0, 0, 0]})"}));
  g.step();
  auto& wizard = g.unit("Wizard");
  ASSERT_TRUE(wizard.wizard);
  g.run(0.2);
  EXPECT_TRUE(wizard.wizardSpawns);
  g.run(3.0);  // 0.5 s, then 2 s of summoning, then 0.5 s
  EXPECT_FALSE(wizard.wizardSpawns);
  EXPECT_EQ(countNamed(g, "Skeleton"), wizard.skeletonAmount);
  for (engine::GameObject* o : g.engine.scene().objectsInOrder()) {
    if (o->name() != "Skeleton") continue;
    EXPECT_EQ(o->tag(), "Knight");
    const glm::vec3 d = o->transform().position() - wizard.transform().position();
    EXPECT_GE(d.x, 0.5f);  // summoned 1 to 2 to the side (the crowd may nudge them)
  }
}

}  // namespace
