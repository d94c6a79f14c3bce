// The combo sequencer on the shipped templates: the 0.2 s and 0.5 s press windows, one hit per
// move, chaining, hit stun for monsters only, both animation modes and ranged missiles.
#include <gtest/gtest.h>

#include "adventure/character/missile_base.h"
#include "character_fixture.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"

namespace {

using adventure_test::CharacterScene;

// Presses attacks on hero and monster templates and follows the combo counters, the playing clip
// and the lost HP over the frames. Attack() registers the press at once; the move and its hit or
// missile come in the frames after it, so the tests step before looking for them. The swordsman
// and skeleton tests share the scene loaded in SetUp(), and the ranged and state machine tests
// load their own.
class Combo : public CharacterScene {
 protected:
  // The skeleton faces the hero from 1.6 away. BaseHPmax is raised along with HP, since HP above
  // the maximum would be clipped in the first frame and skeletonLost(), which counts down from
  // 200, would report a loss without a hit.
  void SetUp() override {
    world(R"({"prefab": "heroes/swordsman", "name": "Hero"},
             {"prefab": "monsters/skeleton", "name": "Skeleton", "position": [0, 0, 1.6],
              "rotation": [0, 180, 0], "overrides": {"CharacterStatus.HP": 200,
              "CharacterStatus.BaseHPmax": 200}})");
    step();
  }
  engine::Animation& clips() { return *system("Hero").clipPlayer(); }
  int skeletonLost() { return 200 - status("Skeleton").HP; }
};

TEST_F(Combo, OnePressPlaysOneMoveWithOneHitAndLeavesTheComboAtTheNextStep) {
  system("Hero").Attack();
  step();
  EXPECT_EQ(clips().currentClip(), "attack1");
  EXPECT_TRUE(system("Hero").attacking);
  run(2.0);
  // attackStep is the index of the move the next press will play, so after attack1 it rests at 1;
  // attackStack counts the accepted presses and has dropped back to 0.
  EXPECT_EQ(system("Hero").attackStep, 1);
  EXPECT_EQ(system("Hero").attackStack, 0) << "falls back half a second after the press";
  EXPECT_FALSE(clips().isPlaying("attack1"));
  EXPECT_FALSE(clips().isPlaying("attack2"));
  const int hits = skeletonLost();
  EXPECT_GT(hits, 0);
  EXPECT_LE(hits, 8 + 2 * 4 + 2 - 1) << "one hit of the move";
  // The next press plays the second move.
  system("Hero").Attack();
  step();
  EXPECT_EQ(clips().currentClip(), "attack2");
}

TEST_F(Combo, ASecondPressWithinATenthOfASecondIsNotCounted) {
  system("Hero").Attack();
  // Six frames are 0.1 s, inside the 0.2 s in which a further press is ignored, so the stack stays
  // at 1.
  step(6);  // 0.1 s
  system("Hero").Attack();
  EXPECT_EQ(system("Hero").attackStack, 1);
  // Now 18 frames, 0.3 s, have passed: late enough for a press to count, yet before the half
  // second after which the stack would fall back and the result would be 1.
  step(12);  // 0.3 s after the first press
  system("Hero").Attack();
  EXPECT_EQ(system("Hero").attackStack, 2);
}

TEST_F(Combo, HeldPressesChainTheMovesToTheEndOfTheListThenStartAgain) {
  std::vector<std::string> played;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    system("Hero").Attack();  // a resting finger presses every frame
    step();
    const std::string c = clips().currentClip();
    // Frames that show the same clip are folded into one entry and clips other than attacks are
    // skipped, which leaves the order of the moves.
    if (c.rfind("attack", 0) == 0 && (played.empty() || played.back() != c)) played.push_back(c);
  }
  // Has to be an ASSERT: with fewer than four entries, begin() + 4 below would run past the end.
  ASSERT_GE(played.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(played.begin(), played.begin() + 4)),
            (std::vector<std::string>{"attack1", "attack2", "attack3", "attack1"}));
}

TEST_F(Combo, MonstersAreStunnedForOneFrameAndHeroesNever) {
  auto& skeleton = system("Skeleton");
  // The stun and the "hit" clip are set inside the call, so they are checked before a frame runs;
  // the step() further down is what ends the stun.
  skeleton.GotHit(1);
  EXPECT_TRUE(skeleton.hited);
  EXPECT_EQ(system("Skeleton").clipPlayer()->currentClip(), "hit");
  // Stunned: presses and moves are ignored.
  skeleton.Attacking();
  EXPECT_EQ(skeleton.attackStack, 0);
  skeleton.Moving({1, 0, 0}, 1);
  EXPECT_EQ(skeleton.direction, glm::vec3(0));
  step();
  EXPECT_FALSE(skeleton.hited);
  system("Hero").GotHit(1);
  EXPECT_FALSE(system("Hero").hited);
}

TEST_F(Combo, ACharacterWithoutAComboNeitherAttacksNorRecoversFromStun) {
  auto& skeleton = system("Skeleton");
  skeleton.ComboAttackLists.clear();
  skeleton.GotHit(1);
  // A whole second passes where a skeleton with its combo list recovers in one frame.
  run(1.0);
  EXPECT_TRUE(skeleton.hited);
  // The stun is lifted by hand so that the missing attack can be put down to the empty list and
  // not to the stun, which also blocks presses.
  skeleton.hited = false;
  skeleton.Attack();
  run(1.0);
  EXPECT_EQ(status("Hero").HP, status("Hero").HPmax);
  EXPECT_NE(system("Skeleton").clipPlayer()->currentClip(), "attack1");
}

// Has no SetUp(), so a test must call world() and step() itself before it looks up a character.
class RangedAndStateMachine : public CharacterScene {};

TEST_F(RangedAndStateMachine, AnArcherShootsAnArrowThatHurtsTheFirstFoeAndIsGone) {
  world(R"({"prefab": "heroes/archer", "name": "Archer"},
           {"prefab": "monsters/wolf", "name": "Wolf", "position": [0, 0, 6],
            "rotation": [0, 180, 0]})");
  step();
  const int hp = status("Wolf").HP;
  system("Archer").Attack();
  bool flew = false;
  // The arrow lives for part of these two seconds, so it is looked for after each frame and its
  // fields are checked while it exists.
  for (int i = 0; i < 120; ++i) {
    step();
    if (engine::GameObject* arrow = find("Arrow")) {
      flew = true;
      EXPECT_EQ(arrow->getComponent<adventure::MissileBase>()->Owner.get(), &get("Archer"));
      EXPECT_EQ(arrow->getComponent<adventure::MissileBase>()->Damage, status("Archer").Damage);
    }
  }
  EXPECT_TRUE(flew);
  EXPECT_EQ(find("Arrow"), nullptr);
  // The loss is exactly the archer's Damage less the wolf's defence, so the missile's damage is
  // not rolled.
  EXPECT_EQ(status("Wolf").HP, hp - (status("Archer").Damage - status("Wolf").Defend));
}

TEST_F(RangedAndStateMachine, MissilesPassTheirOwnersKind) {
  // The friend at z = 3 stands in the line of fire to the skeleton at z = 7, so the arrow has to
  // pass through one to hurt the other.
  world(R"({"prefab": "heroes/archer", "name": "Archer"},
           {"prefab": "heroes/swordsman", "name": "Friend", "position": [0, 0, 3]},
           {"prefab": "monsters/skeleton", "name": "Skeleton", "position": [0, 0, 7]})");
  step();
  system("Archer").Attack();
  run(2.0);
  EXPECT_EQ(status("Friend").HP, status("Friend").HPmax);
  EXPECT_LT(status("Skeleton").HP, status("Skeleton").HPmax);
}

TEST_F(RangedAndStateMachine, TheMageCastsThroughTheStateMachine) {
  world(R"({"prefab": "heroes/mage", "name": "Mage"})");
  step();
  auto& mage = system("Mage");
  engine::Animator* a = mage.animator.get();
  ASSERT_NE(a, nullptr);
  mage.Attack();
  // Attack() sets the animator's parameter itself, so 2 can be read before a frame has run; it is
  // back at 0 once the move is over.
  EXPECT_EQ(a->getInt("State"), 2);
  bool bolt = false, attackState = false;
  for (int i = 0; i < 150; ++i) {
    step();
    // Bolt and attack state both come and go within the 150 frames, so the flags remember a single
    // sighting.
    bolt |= find("Magic Bolt") != nullptr;
    attackState |= a->currentStateName() == "attack1";
  }
  EXPECT_TRUE(attackState);
  EXPECT_TRUE(bolt);
  EXPECT_EQ(mage.attackStep, 1);
  EXPECT_EQ(a->getInt("State"), 0);
  mage.Attack();
  EXPECT_EQ(a->getInt("Attack"), 1) << "the second move of the list";
}

}  // namespace
