// The campaign battle's opening on the shipped scene: the automatic start 30 s in
// (`fecharplayer`), the deploying hint going 5 s after the start or its close, the music
// changing with the start, and the unit buttons' stats pop-ups (`buttonStats`).
#include <gtest/gtest.h>

#include <string>

#include "battle_harness.h"
#include "engine/audio/audio_source.h"

namespace {

using battle_test::BattleHarness;

constexpr const char* kIntro = "/Battle HUD/Battle intro";
constexpr const char* kBanner = "/Battle HUD/Battle intro/Fight banner";

class BattleOpening : public testing::Test {
 protected:
  void SetUp() override {
    g.prefs.setInt("tutorial1", 30);
    ASSERT_TRUE(g.load("battle"));
    g.step();
  }
  bool shown(const std::string& path) {
    engine::GameObject* o = g.find(path);
    return o && o->activeSelf();
  }
  bool exists(const std::string& path) { return g.find(path) != nullptr; }
  bool playing(const std::string& path) {
    return g.component<engine::AudioSource>(path).isPlaying();
  }
  void pointer(float x, float y, bool press = false) {
    g.engine.input().feedPointerMove({x, y});
    if (press) g.engine.input().feedMouseButton(0, true);
    g.step();
    if (press) {
      g.engine.input().feedMouseButton(0, false);
      g.step();
    }
  }
  BattleHarness g;
};

TEST_F(BattleOpening, ABattleNotStartedByHandStartsItself30SecondsIn) {
  EXPECT_TRUE(playing("/Music/Calm music"));
  EXPECT_FALSE(playing("/Music/Battle music"));
  g.run(29.8);
  EXPECT_EQ(g.i("permitido"), 0);
  EXPECT_FALSE(shown(kBanner));
  g.run(0.3);
  EXPECT_EQ(g.i("permitido"), 1);
  EXPECT_TRUE(shown(kBanner));
  EXPECT_FALSE(shown("/Battle HUD/Battle intro/Close"));
  EXPECT_TRUE(playing("/Music/Battle music"));
  EXPECT_FALSE(playing("/Music/Calm music"));
  // The hint and its banner go 5 s after the start was seen.
  g.run(4.8);
  EXPECT_TRUE(exists(kIntro));
  g.run(0.4);
  EXPECT_FALSE(exists(kIntro));
}

TEST_F(BattleOpening, TheHintGoesFiveSecondsAfterAStartByHandOrItsClose) {
  ASSERT_TRUE(g.press("/Battle HUD/Start panel/Start"));
  g.step();
  EXPECT_TRUE(shown(kBanner));
  g.run(5.1);
  EXPECT_FALSE(exists(kIntro));
  // The automatic start later only repeats the start: the battle goes on.
  g.run(25);
  EXPECT_EQ(g.i("permitido"), 1);
  EXPECT_TRUE(playing("/Music/Battle music"));

  BattleHarness h;
  ASSERT_TRUE(h.load("battle"));
  h.step();
  ASSERT_TRUE(h.press("/Battle HUD/Battle intro/Close"));
  h.run(4.9);
  EXPECT_NE(h.find(kIntro), nullptr);
  h.run(0.2);
  EXPECT_EQ(h.find(kIntro), nullptr);
  EXPECT_EQ(h.i("permitido"), 0);  // closing the hint does not start the battle
}

// Unit 3's button spans x 272 to 356 and y 8 to 92 from the bottom left.
TEST_F(BattleOpening, AUnitButtonShowsItsStatsWhileThePointerIsOverIt) {
  const std::string stats = "/Battle HUD/Character panel/Unit 3/Stats";
  EXPECT_FALSE(shown(stats));
  pointer(314, 50);
  EXPECT_TRUE(shown(stats));
  EXPECT_EQ(g.component<engine::UiText>(stats + "/Life").text, "Life 600");
  pointer(400, 50);  // over the next button
  EXPECT_FALSE(shown(stats));
  EXPECT_TRUE(shown("/Battle HUD/Character panel/Unit 4/Stats"));
  pointer(314, 50, /*press=*/true);
  EXPECT_FALSE(shown(stats));
  EXPECT_FALSE(shown("/Battle HUD/Character panel/Unit 4/Stats"));
}

}  // namespace
