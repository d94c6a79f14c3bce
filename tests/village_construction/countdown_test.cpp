// The construction countdown: completion when its end passes, the builder slot, the labels
// and bar, restarts for new upgrades and the operations the scene may bind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "construction_scene.h"
#include "engine/data/registry.h"

namespace {

using construction_test::SiteGame;
using village::Sample2timer;

// One way for a countdown to reach its end. The save is built from these fields before the scene
// loads, then the site runs for the given seconds and must be complete.
struct CompletionCase {
  const char* name;
  int build;         ///< "build"+id before the scene starts
  int level;         ///< "nivel"+id
  int slot;          ///< builder slot holding the site (0: none)
  float duration;    ///< "tempobuild"+id
  double storedEnd;  ///< stored end, seconds from now; NaN: nothing stored
  double run;        ///< seconds stepped
  int xpGained;
};

void PrintTo(const CompletionCase& c, std::ostream* os) {
  *os << c.name;
}

class CountdownCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(CountdownCompletion, CompletesRaisesLevelFreesBuilderAndPaysExperience) {
  const CompletionCase& c = GetParam();
  SiteGame site;
  site.game.prefs.setInt("xp", 100);
  site.set("nivel", c.level);
  site.set("build", c.build);
  site.game.prefs.setFloat(construction_test::key("tempobuild", site.tipo()), c.duration);
  // With slot 0 neither "construindo" nor a builder key is written, which stands for a site that
  // no builder holds.
  if (c.slot != 0) {
    site.set("construindo", c.slot);
    site.game.prefs.setInt(construction_test::key("builder", c.slot), 1);
  }
  // NaN is unequal even to itself, so the "nothing stored" case can only be told apart with isnan.
  if (!std::isnan(c.storedEnd)) site.storeEndIn(c.storedEnd);
  site.load(construction_test::withoutMarker());

  site.game.run(c.run);

  EXPECT_EQ(site.get("build"), 2);
  EXPECT_EQ(site.get("nivel"), c.level + 1);
  // Experience starts at 100, so the check also shows that the gain is added and does not replace
  // the total. The cases expect 20 for a running upgrade and 10 for a site that was never started.
  EXPECT_EQ(site.game.i("xp"), 100 + c.xpGained);
  EXPECT_EQ(site.label(1), "Completed!");
  EXPECT_EQ(site.label(2), "Completed!");
  EXPECT_EQ(site.get("construindo"), 0);
  if (c.slot != 0) {
    EXPECT_EQ(site.game.i(construction_test::key("builder", c.slot)), 0);
  }
  EXPECT_TRUE(site.shown("/Site/Efeito"));
  // The completion effect is still visible right after the end and must be gone 5.1 s later. The
  // same wait gives the countdown some 300 more frames in which level and experience have to stay
  // as they are.
  site.game.run(5.1);
  EXPECT_FALSE(site.shown("/Site/Efeito"));
  // Nothing is paid twice in the frames after completion.
  EXPECT_EQ(site.get("nivel"), c.level + 1);
  EXPECT_EQ(site.game.i("xp"), 100 + c.xpGained);
}

// Zero and negative numbers are real offsets, an end that is now or already past, so "nothing
// stored" needs a value outside them.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The first case counts 60 s down from loading. The second finds an end 10 s in the past and
// completes within one frame. The last two begin with build 0: without a duration they complete at
// once, with 30 s they take the full time.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownCompletion,
    testing::Values(
        CompletionCase{"UpgradeEndsAfterItsDuration", 1, 3, 2, 60.0f, kNone, 61.0, 20},
        CompletionCase{"EndPassedWhileTheGameWasClosed", 1, 5, 1, 3600.0f, -10.0, 1.0 / 60, 20},
        CompletionCase{"NeverStartedBuildingWithoutDuration", 0, 0, 0, 0.0f, kNone, 1.0 / 60, 10},
        CompletionCase{"NeverStartedBuildingAfterItsDuration", 0, 0, 0, 30.0f, kNone, 31.0, 10}),
    [](const testing::TestParamInfo<CompletionCase>& i) { return std::string(i.param.name); });

// The stored end passed 500 s ago, but with build 0 it must not count: the site still has its 30 s
// to run, so after 29 s nothing has changed.
TEST(Countdown, NeverStartedSiteDoesNotFinishOnAStaleStoredEnd) {
  SiteGame site;
  site.game.prefs.setFloat(construction_test::key("tempobuild", site.tipo()), 30.0f);
  site.storeEndIn(-500.0);
  site.load(construction_test::withoutMarker());
  site.game.run(29.0);
  EXPECT_EQ(site.get("build"), 0);
  EXPECT_EQ(site.get("nivel"), 0);
}

TEST(Countdown, LabelsShowTheRemainingTimeAndTheBarItsShare) {
  SiteGame site;
  site.upgradeRunning(2, 1, 60.0f);
  site.load();
  // After 29.5 of 60 s, 30.5 s are left, and the label drops the half second. The bar's share is
  // then close to one half, within the 0.02 tolerance.
  site.game.run(29.5);
  EXPECT_EQ(site.label(1), "0:00:30");
  EXPECT_EQ(site.label(2), "0:00:30");
  const float fill = site.game.get("/Site/Obra/Barra").getComponent<engine::UiImage>()->fillAmount;
  EXPECT_NEAR(fill, 0.5f, 0.02f);
  EXPECT_EQ(site.get("build"), 1);
  EXPECT_EQ(site.game.i("builder1"), 1);
}

TEST(Countdown, FinishedSiteNeverFreesASlotAnotherBuildingTookSince) {
  SiteGame site;
  site.upgradeRunning(1, 1, 60.0f);
  site.load();
  site.game.run(61.0);
  // The slot must be free before another building can take it, otherwise the rest of the test
  // would prove nothing.
  ASSERT_EQ(site.game.i("builder1"), 0);
  // Another building takes slot 1.
  site.game.prefs.setInt("builder1", 1);
  site.game.run(10.0);
  EXPECT_EQ(site.game.i("builder1"), 1);
  EXPECT_EQ(site.get("nivel"), 2);
  EXPECT_EQ(site.game.i("xp"), 20);
}

TEST(Countdown, NextUpgradeRestartsForTheNewDuration) {
  SiteGame site;
  site.upgradeRunning(1, 1, 60.0f);
  site.load();
  site.game.run(61.0);
  ASSERT_EQ(site.get("nivel"), 2);

  // The building starts its next upgrade (the level row now says 300 s) with slot 2.
  site.game.run(100.0);
  // Duration, builder slot and build state are written with no frame in between, so the countdown
  // sees the new upgrade as a whole. Its 300 s count from here: still running after 299 s,
  // complete 2 s later, with a second 20 experience making 40.
  site.game.prefs.setFloat(construction_test::key("tempobuild", site.tipo()), 300.0f);
  site.set("construindo", 2);
  site.game.prefs.setInt("builder2", 1);
  site.set("build", 1);
  site.game.run(299.0);
  EXPECT_EQ(site.get("build"), 1);
  EXPECT_EQ(site.get("nivel"), 2);
  EXPECT_EQ(site.game.i("builder2"), 1);
  site.game.run(2.0);
  EXPECT_EQ(site.get("build"), 2);
  EXPECT_EQ(site.get("nivel"), 3);
  EXPECT_EQ(site.game.i("builder2"), 0);
  EXPECT_EQ(site.game.i("xp"), 40);
}

TEST(Countdown, EndTimeStoredOnPauseCarriesTheCountdownIntoTheNextSession) {
  std::string stored;
  {
    // The first session lives in its own block because its destructor turns logging to stderr back
    // on; it has to end before the next SiteGame turns it off.
    SiteGame site;
    site.upgradeRunning(1, 1, 600.0f);
    site.load();
    site.game.run(100.0);
    // Pausing is what writes the end time to the save. The key ends in 1002, the site's tipo2,
    // which the scene sets to 1000 plus tipo.
    site.game.engine.setPaused(true);
    stored = site.game.s("unbiasedTimer1002");
  }
  ASSERT_FALSE(stored.empty());
  // The next session starts 100 s later: 400 s are left.
  SiteGame next;
  next.upgradeRunning(1, 1, 600.0f);
  next.game.prefs.setString("unbiasedTimer1002", stored);
  // The new game's clock starts where the first one started, so 200 s stand for 100 s played and
  // 100 s closed. Of the 600 s, 400 are left. The clock moves before loading so that the countdown
  // starts with the later time.
  next.game.trusted.advanceSeconds(200.0);
  next.load();
  next.game.run(399.0);
  EXPECT_EQ(next.get("build"), 1);
  next.game.run(2.0);
  EXPECT_EQ(next.get("build"), 2);
  EXPECT_EQ(next.get("nivel"), 2);
}

// An operation the scene binds restarts a running countdown: it then runs its full duration
// (read again from the level row) from the moment of the call.
struct RestartCase {
  const char* name;
  float duration;                      ///< "tempobuild2" when the upgrade starts
  double ranFor;                       ///< seconds run before the call
  std::optional<float> durationAfter;  ///< "tempobuild2" written before the call, if any
  const char* operation;
  double restartsFor;  ///< the duration it then counts down
};

void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.name;
}

class CountdownRestart : public testing::TestWithParam<RestartCase> {};

TEST_P(CountdownRestart, RunsTheFullDurationFromTheCall) {
  const RestartCase& c = GetParam();
  SiteGame site;
  site.upgradeRunning(1, 1, c.duration);
  site.load();
  site.game.run(c.ranFor);
  if (c.durationAfter) site.game.prefs.setFloat("tempobuild2", *c.durationAfter);
  // The operation is called by its name and without an argument, the way a scene binding reaches
  // it. A changed duration has to be in the save by now, since the restart reads it.
  engine::invokeMethod(site.timer(), c.operation, std::nullopt);
  // Stops one second before the expected end and then runs one second past it, so a restart that
  // is too short or too long fails.
  site.game.run(c.restartsFor - 1.0);
  EXPECT_EQ(site.get("build"), 1);
  site.game.run(2.0);
  EXPECT_EQ(site.get("build"), 2);
}

// The first case had 10 s left and must now run for the new 120 s. The second had 30 s left and
// gets its whole 100 s back.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownRestart,
    testing::Values(RestartCase{"ResetarRestartsForTheDurationReadAgain", 60.0f, 50.0, 120.0f,
                                "resetar", 120.0},
                    RestartCase{"AddtempoQuartoGivesTheFullDurationBack", 100.0f, 70.0,
                                std::nullopt, "addtempoQuarto", 100.0}),
    [](const testing::TestParamInfo<RestartCase>& i) { return std::string(i.param.name); });

// Expected effect of a check operation on the "build" value: 0 is never built, 1 under
// construction and 2 complete.
struct CheckCase {
  const char* name;
  const char* operation;
  int tipo;
  int build;
  int buildAfter;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CountdownChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(CountdownChecks, WriteTheConstructionStateHalfASecondLater) {
  const CheckCase& c = GetParam();
  SiteGame site(c.tipo);
  site.set("nivel", 1);
  site.set("build", c.build);
  // An hour is far longer than the test runs, so a change of "build" comes from the operation and
  // not from the countdown ending.
  site.game.prefs.setFloat(construction_test::key("tempobuild", c.tipo), 3600.0f);
  site.load(construction_test::withoutMarker());
  site.game.step();
  engine::invokeMethod(site.timer(), c.operation, std::nullopt);
  // 0.4 s and then 0.6 s after the call lie on either side of the half-second delay.
  site.game.run(0.4);
  EXPECT_EQ(site.get("build"), c.build);
  site.game.run(0.2);
  EXPECT_EQ(site.get("build"), c.buildAfter);
}

// A tipo of 100 is the town hall: checar takes it from never built straight to complete, while
// another building with the same state goes under construction.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownChecks,
    testing::Values(CheckCase{"ChecarStartsANeverBuiltBuilding", "checar", 2, 0, 1},
                    CheckCase{"ChecarStartsACompleteBuilding", "checar", 2, 2, 1},
                    CheckCase{"ChecarCompletesANeverBuiltTownHall", "checar", 100, 0, 2},
                    CheckCase{"Checar2StartsTheConstruction", "checar2", 2, 2, 1}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST(Countdown, ChecarRestartsTheCountdownOfACompleteBuilding) {
  SiteGame site;
  site.set("nivel", 3);
  site.set("build", 2);
  site.game.prefs.setFloat("tempobuild2", 60.0f);
  // The old end lies 1000 s back, so the upgrade would complete at once if checar did not replace
  // it. The checks at 59 s and 61 s leave room for the half second before the state is written.
  site.storeEndIn(-1000.0);
  site.load(construction_test::withoutMarker());
  site.game.step();
  engine::invokeMethod(site.timer(), "checar", std::nullopt);
  site.game.run(59.0);
  EXPECT_EQ(site.get("build"), 1);
  EXPECT_EQ(site.get("nivel"), 3);
  site.game.run(2.0);
  EXPECT_EQ(site.get("nivel"), 4);
}

}  // namespace
