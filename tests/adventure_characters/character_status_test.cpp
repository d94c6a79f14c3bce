// A character's numbers in a running scene: levels, damage intake, clipping, death and what a
// death hands out (experience, quest and game events, a dead body).
#include <gtest/gtest.h>

#include "adventure/game/game_manager.h"

#include "adventure/character/floating_text.h"
#include "character_fixture.h"
#include "engine/ui.h"

namespace {

using adventure_test::CharacterScene;

// Checks a character's numbers by changing them from outside and reading them back, mostly after a
// frame. ApplayDamage() lowers HP and returns the loss at once, while level-ups, recomputed maxima
// and deaths are read after a step(). Writing HP directly is therefore enough to stage a death:
// the next frame finds it at zero or below and carries it out. The scenes come from character()
// and world(), whose quest counts the reported kills.
class Status : public CharacterScene {};

TEST_F(Status, SurplusExperienceCarriesOverSeveralLevelsInOneFrame) {
  struct Case {
    int gained, level, exp, expmax, statusPoints, str;
  };
  // Thresholds with the defaults: 2, 52, 102, ...
  const Case cases[] = {{1, 1, 1, 2, 0, 2},
                        {2, 2, 0, 52, 3, 3},
                        {53, 2, 51, 52, 3, 3},
                        {120, 3, 66, 102, 6, 4},
                        {156, 4, 0, 152, 9, 5}};
  // Traced for 120: less 2 leaves 118 at level 2, less 52 leaves 66 at level 3, and 66 is short of
  // 102. Two levels give 6 points and raise STR from 2 to 4. The 156 case is exactly 2 + 52 + 102,
  // so meeting a threshold is enough to pass it.
  for (const Case& c : cases) {
    // A new world per case keeps the experience of one case out of the next.
    adventure_test::CharacterWorld s;
    s.world(CharacterScene::character("Hero", "Player", 0, 0, 0, "{}",
                                      R"({"LevelUpFx": "fx/level_up"})"));
    s.step();
    s.status("Hero").ApplayEXP(c.gained);
    s.step();
    const auto& st = s.status("Hero");
    EXPECT_EQ(st.LEVEL, c.level) << c.gained;
    EXPECT_EQ(st.EXP, c.exp) << c.gained;
    EXPECT_EQ(st.EXPmax, c.expmax) << c.gained;
    EXPECT_EQ(st.StatusPoint, c.statusPoints) << c.gained;
    EXPECT_EQ(st.STR, c.str) << c.gained;
    EXPECT_EQ(st.HPmax, 10 + 5 * c.str) << c.gained;
    // One level-up effect per level, attached to the character.
    EXPECT_EQ(static_cast<int>(s.get("Hero").children().size()), c.level - 1) << c.gained;
  }
}

TEST_F(Status, DamageAtOrBelowTheDefenceStillTakesOnePoint) {
  world(character("Target", "Enemy", 0, 0, 0, "{}", R"({"HP": 20})"));
  step();
  auto& t = status("Target");
  ASSERT_EQ(t.Defend, 3);
  // With a defence of 3, 10 takes 7 and 4 takes 1; 3 and 1 would take nothing or less and are
  // raised to 1. The losses add up to 10 of the 20 HP, so the target stays above zero, where hits
  // still count.
  const int cases[][2] = {{10, 7}, {4, 1}, {3, 1}, {1, 1}};
  int hp = t.HP;
  for (const auto& c : cases) {
    EXPECT_EQ(t.ApplayDamage(c[0], glm::vec3(0), nullptr), c[1]) << c[0];
    hp -= c[1];
    EXPECT_EQ(t.HP, hp) << c[0];
  }
}

TEST_F(Status, AtZeroAHitStillLandsAndBelowZeroHitsChangeNothing) {
  world(character("Target", "Enemy", 0, 0, 0));
  step();
  auto& t = status("Target");
  // No frame runs from here on, so the target is not removed for having no HP and the reference
  // `t` stays valid.
  t.HP = 0;
  EXPECT_EQ(t.ApplayDamage(10, glm::vec3(0), nullptr), 7);
  EXPECT_EQ(t.HP, -7);
  EXPECT_EQ(t.ApplayDamage(10, glm::vec3(0), nullptr), 0);
  EXPECT_EQ(t.HP, -7);
}

TEST_F(Status, RegenerationAndEquipmentChangesNeverLeaveHpOrSpAboveTheirMaxima) {
  world(character("Hero", "Player", 0, 0, 0, "{}",
                  R"({"HP": 5, "SP": 3, "HPregen": 4, "SPregen": 4})"));
  step();
  auto& h = status("Hero");
  EXPECT_EQ(h.HPmax, 20);
  EXPECT_EQ(h.HP, 5);
  run(1.0);  // one regeneration step a second
  EXPECT_EQ(h.HP, 9);
  EXPECT_EQ(h.SP, 7);
  // Four more regeneration steps would bring HP to 9 + 4 * 4 = 25, past the maximum of 20.
  run(4.0);
  EXPECT_EQ(h.HP, 20) << "clipped at HPmax after regeneration";
  EXPECT_LE(h.SP, h.SPmax);
  run(2.0);
  EXPECT_EQ(h.HP, 20);
  // Seven steps without a limit would give 3 + 7 * 4 = 31.
  EXPECT_EQ(h.SP, 16);
  // HPmax becomes 10 + 5 * 1 = 15 in the next frame, and HP, full at 20, has to come down with it.
  h.STR = 1;  // taking off a strength item
  step();
  EXPECT_EQ(h.HPmax, 15);
  EXPECT_EQ(h.HP, 15);
  h.INT = 0;
  h.DamageInventory = 10;
  h.DefendInventory = 4;
  step();
  EXPECT_EQ(h.SPmax, 10);
  EXPECT_EQ(h.SP, 10);
  EXPECT_EQ(h.Damage, 1 + 2 + 10);
  EXPECT_EQ(h.Defend, 5);
  EXPECT_FLOAT_EQ(system("Hero").speedAttack, h.AttackSpeed);
}

TEST_F(Status, AHitShowsARisingFadingNumberThatIsGoneAfterASecond) {
  world(character("Target", "Enemy", 0, 0, 0, "{}",
                  R"({"FloatingText": "heroes/damage_text", "HP": 20})"));
  step();
  status("Target").ApplayDamage(10, glm::vec3(0), nullptr);
  step();
  // The label shows the damage after defence, 10 - 3 = 7, not the strength of the hit.
  engine::GameObject* label = find("Damage Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getComponent<adventure::FloatingText>()->Text, "7");
  const float y0 = label->transform().position().y;
  step(20);
  auto* text = label->getComponentInChildren<engine::TextMesh>();  // raised above the head
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "7");
  EXPECT_GT(label->transform().position().y, y0 + 0.3f);
  EXPECT_LT(text->color.a, 0.8f);
  // Together with the 20 frames above this makes 65, just over a second at 60 frames a second. The
  // label is looked up again because the old pointer no longer refers to a living object.
  step(45);
  EXPECT_EQ(find("Damage Text"), nullptr);
}

TEST_F(Status, AKillGivesTheKillerTheExperienceOfTheDeadAndRemovesIt) {
  // EXPmax is raised to 100 so that the 20 points stay readable in EXP; with the default threshold
  // of 2 they would turn into a level and leave 18. Of the two monsters the skeleton alone carries
  // EnemyDie, hence one quest kill for two deaths.
  world(character("Hero", "Player", 0, 0, 0, "{}", R"({"EXPmax": 100})") + "," +
        character("Skeleton", "Enemy", 0, 2, 180, "{}", R"({"EXPgive": 20})",
                  R"({"type": "EnemyDie"})") +
        "," + character("Slime", "Enemy", 3, 2, 180, "{}", R"({"EXPgive": 5})"));
  step();
  status("Skeleton").ApplayDamage(100, glm::vec3(0, 0, 1), &get("Hero"));
  // A skill object without an owner kills without giving experience.
  status("Slime").ApplayDamage(100, glm::vec3(0), nullptr);
  step();
  EXPECT_EQ(find("Skeleton"), nullptr);
  EXPECT_EQ(find("Slime"), nullptr);
  EXPECT_EQ(status("Hero").EXP, 20);
  EXPECT_EQ(zombieKills(), 1) << "one ordinary monster's death reached the quests";
}

TEST_F(Status, DeathsTellTheGameWhatTheyMean) {
  world(character("Hero", "Player", 0, 0, 0, "{}", "{}", R"({"type": "HeroDie"})") + "," +
        character("Boss", "Enemy", 5, 0, 0, "{}", "{}", R"({"type": "EnemyBossDie"})") + "," +
        character("Wolf", "Enemy", -5, 0, 0, "{}", "{}", R"({"type": "EnemyDie"})"));
  step();
  // The boss dies in a frame of its own, so the count can be seen at 0 before the wolf's death
  // raises it.
  status("Boss").HP = 0;
  step();
  EXPECT_EQ(find("Boss"), nullptr);
  EXPECT_EQ(zombieKills(), 0) << "a boss's death sends no quest event";
  // Hero and wolf die in the same frame: the game over must not swallow the wolf's quest event.
  // The -3 shows that HP below zero counts as death too.
  status("Hero").HP = -3;
  status("Wolf").HP = 0;
  step();
  EXPECT_EQ(zombieKills(), 1);
  // The hero's death opened the game manager's "You Died!" page.
  auto& gm = *find("Managers")->getComponent<adventure::GameManager>();
  EXPECT_FALSE(gm.IsPlaying);
  EXPECT_EQ(gm.Page, 1);
}

TEST_F(Status, ADeadBodyTakesThePoseOfTheCharacterAndStaysTenSeconds) {
  loadJson(R"({"objects": [{"prefab": "monsters/skeleton", "name": "Skeleton"}]})");
  step();
  // Finding the arm on the living skeleton first gives the later lookup under the dead body its
  // meaning: the same figure parts exist there.
  ASSERT_NE(find("/Skeleton/Figure/Body/ArmR"), nullptr);
  status("Skeleton").HP = 0;
  step();
  EXPECT_EQ(find("Skeleton"), nullptr);
  ASSERT_NE(find("Dead Body"), nullptr);
  EXPECT_NE(find("/Dead Body/Figure/Body/ArmR"), nullptr);
  // The two runs bracket the ten seconds: the body is still there after 9.5 and gone after 10.5.
  run(9.5);
  EXPECT_NE(find("Dead Body"), nullptr);
  run(1.0);
  EXPECT_EQ(find("Dead Body"), nullptr);
}

}  // namespace
