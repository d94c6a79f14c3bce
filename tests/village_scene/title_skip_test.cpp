// The title scene ("start") can be left early with a key, a click or a tap once its first
// second has passed, and the new player's village is complete when the village loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "village_scene.h"

namespace village_scene {
namespace {

struct SkipCase {
  const char* testName;
  std::function<void(engine::Input&)> press, release;
};
void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.testName;
}

class TitleSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(TitleSkip, BeforeTheFirstSecondNothingHappensAfterItTheVillageLoads) {
  GameHarness g;  // an empty store: a first start
  ASSERT_TRUE(g.load("start"));
  g.run(0.5);
  EXPECT_FALSE(g.get("/Skip Hint").activeSelf()) << "no hint before skipping is possible";
  GetParam().press(g.engine.input());
  g.step();
  GetParam().release(g.engine.input());
  g.step();
  EXPECT_EQ(g.engine.scene().name(), "start") << "too early: the reset is still writing";

  g.run(0.6);
  EXPECT_TRUE(g.get("/Skip Hint").activeSelf());
  GetParam().press(g.engine.input());
  g.step(2);
  GetParam().release(g.engine.input());
  g.step();
  EXPECT_EQ(g.engine.scene().name(), "gameplay");
  // What the first scene writes for a new player is all there.
  EXPECT_EQ(g.i("moeda"), 750);
  EXPECT_EQ(g.i("elixir"), 750);
  EXPECT_EQ(g.i("gema"), 500);
  EXPECT_EQ(g.i("level"), 1);
  EXPECT_FLOAT_EQ(g.f("tempoheroblock0"), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    StartScene, TitleSkip,
    testing::Values(SkipCase{"Key", [](engine::Input& in) { in.feedKey("space", true); },
                             [](engine::Input& in) { in.feedKey("space", false); }},
                    SkipCase{"Click",
                             [](engine::Input& in) {
                               in.feedPointerMove({640, 360});
                               in.feedMouseButton(0, true);
                             },
                             [](engine::Input& in) { in.feedMouseButton(0, false); }},
                    SkipCase{"Tap",
                             [](engine::Input& in) {
                               in.feedFingerDown(3, {100, 100});
                             },
                             [](engine::Input& in) {
                               in.feedFingerUp(3, {100, 100});
                             }}),
    [](const testing::TestParamInfo<SkipCase>& i) { return std::string(i.param.testName); });

TEST(TitleScene, WithoutATouchTheVillageStillLoadsAfterEightSeconds) {
  GameHarness g;
  ASSERT_TRUE(g.load("start"));
  g.run(7.5);
  EXPECT_EQ(g.engine.scene().name(), "start");
  g.run(1.0);
  EXPECT_EQ(g.engine.scene().name(), "gameplay");
}

}  // namespace
}  // namespace village_scene
