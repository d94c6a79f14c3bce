// The `check` script line: fields, active flags and saved keys compared by their kinds; a
// check that does not hold stops the run with its line and exit status 3. `wait` lines hold
// the script until a check holds.
#include <gtest/gtest.h>

#include <string>

#include "app/session/script.h"
#include "app/session/script_check.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "probe_run.h"
#include "script_refusal.h"

namespace {

/// Fields of every kind a check compares; counts its frames and saves a key at start.
class CheckProbe : public engine::Component {
 public:
  // Hero leaves this out of its scene entry and keeps 20, while Inner sets 7, so a check can tell
  // which of the two probes it reached.
  int hp = 20;
  float speed = 0.1f;
  std::string title = "Gold Mine";
  bool ready = true;
  engine::ObjectRef other;
  glm::vec3 spot{1, 2, 3};
  int frames = 0;

  // One key of each stored kind, for the `check pref` lines. Both probes in the scene write the
  // same values, so the order in which they start does not matter.
  void start() override {
    auto& prefs = service<platform::PrefsStore>();
    prefs.setInt("probe_level", 4);
    prefs.setFloat("probe_rate", 0.3f);
    prefs.setString("probe_name", "Ada");
  }
  void update() override {
    ++frames;
    // Replaces the initial 0.1 on the first update, so checks due later compare against a value
    // with no short decimal form.
    speed = 1.0f / 3.0f;  // 0.33333334 as a float
  }
  // The names given here are the ones the scene JSON and the script lines use. Renaming one breaks
  // both, even when the member keeps its name.
  static void reflect(engine::Reflect<CheckProbe>& r) {
    r.field("hp", &CheckProbe::hp)
        .field("speed", &CheckProbe::speed)
        .field("title", &CheckProbe::title)
        .field("ready", &CheckProbe::ready)
        .field("other", &CheckProbe::other)
        .field("spot", &CheckProbe::spot)
        .field("frames", &CheckProbe::frames);
  }
};
QUILL_COMPONENT(CheckProbe);

// Holder has no component of its own, only its child does, which exercises the search through
// children. Hidden is inactive: it can be reached by the path "/Hidden" but not by its bare name.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Hero", "components": [ { "type": "CheckProbe", "other": "@/Hidden" } ] },
  { "name": "Holder", "children": [
      { "name": "Inner", "components": [ { "type": "CheckProbe", "hp": 7, "title": "inner" } ] } ] },
  { "name": "Hidden", "active": false }
]})";

// With the default step of 0.1 s, 10 frames cover one second, so the times in `script` have to
// stay below that to take effect.
probe_run::Outcome runChecks(const std::string& script, int frames = 10) {
  probe_run::ScratchDir dir;
  return probe_run::run(dir, kScene, script, frames);
}

class ChecksThatHold : public testing::TestWithParam<const char*> {};

TEST_P(ChecksThatHold, LetTheRunFinish) {
  const probe_run::Outcome r = runChecks(std::string("at 0.5 ") + GetParam() + "\n");
  EXPECT_EQ(r.status, 0) << r.report;
  // The full frame count proves that the check did not end the run early.
  EXPECT_NE(r.report.find("summary: frames=10 "), std::string::npos) << r.report;
}

// The check at 0.5 s falls in the fifth 0.1 s frame and runs before that frame's update, so
// `frames` is 4. Speed is 0.33333334, about 3e-7 above 0.333333: that counts as equal, and
// therefore `<=` holds as well. The integer hp can be compared with a fraction such as 19.5. A key
// that was not written equals both 0 and "", depending on the value it is compared with.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChecksThatHold,
    testing::Values(
        "check \"Hero\" CheckProbe hp == 20", "check Hero CheckProbe hp != 21",
        "check \"Hero\" CheckProbe hp < 21", "check \"Hero\" CheckProbe hp <= 20",
        "check \"Hero\" CheckProbe hp > 19.5", "check \"Hero\" CheckProbe hp >= +20",
        "check \"Hero\" CheckProbe speed == 0.333333",  // within the float tolerance
        "check \"Hero\" CheckProbe speed <= 0.333333", "check \"Hero\" CheckProbe speed > 0.33",
        "check \"Hero\" CheckProbe frames == 4",  // before the updates of its frame
        "check \"Hero\" CheckProbe title == \"Gold Mine\"",
        "check \"Hero\" CheckProbe title != Gold", "check \"Hero\" CheckProbe ready == true",
        "check \"Hero\" CheckProbe other == @/Hidden",
        "check \"Hero\" CheckProbe spot == [1,2,3.0]", "check \"Hero\" CheckProbe spot.y == 2",
        "check \"Hero\" CheckProbe spot.z > 2.5",
        // Found as `call` finds it: in the children when the object has none.
        "check \"Holder\" CheckProbe hp == 7", "check \"/Holder/Inner\" CheckProbe title == inner",
        "check \"Hero\" active == true", "check \"/Hidden\" active == false",
        "check pref probe_level == 4", "check pref probe_level > 3", "check pref probe_rate == 0.3",
        "check pref probe_name == Ada", "check pref never_written == 0",
        "check pref never_written == \"\""));

struct Failing {
  const char* line;
  const char* message;
};
// GoogleTest finds this by argument-dependent lookup and shows the script line when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const Failing& c, std::ostream* os) {
  *os << c.line;
}

class ChecksThatFail : public testing::TestWithParam<Failing> {};

TEST_P(ChecksThatFail, StopTheRunWithTheLineAndStatus3) {
  const probe_run::Outcome r =
      runChecks(std::string("at 0.1 key down a\nat 0.3 ") + GetParam().line + "\nat 0.6 quit\n");
  EXPECT_EQ(r.status, app::kCheckFailedStatus) << r.report;
  EXPECT_NE(r.report.find(GetParam().message), std::string::npos) << r.report;
  // The check at 0.3 s comes before the third frame's updates, so only two frames are complete.
  EXPECT_NE(r.report.find("summary: frames=2 "), std::string::npos)
      << "the run stops at the failed check: " << r.report;
}

// 0.3334 is about 7e-5 away from the stored speed and must fail, while the 3e-7 of the passing
// cases must not; the tolerance has to stay between the two. Text comparison is case-sensitive:
// "Gold mine" is not "Gold Mine". The case hp < 20 with hp at 20 pins the strict bound.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChecksThatFail,
    testing::Values(
        Failing{"check \"Hero\" CheckProbe hp == 21",
                "script line 2: check failed: \"Hero\" CheckProbe.hp is 20, expected == 21"},
        Failing{"check \"Hero\" CheckProbe hp < 20",
                "script line 2: check failed: \"Hero\" CheckProbe.hp is 20, expected < 20"},
        Failing{"check \"Hero\" CheckProbe speed == 0.3334",
                "check failed: \"Hero\" CheckProbe.speed is 0.33333334, expected == 0.3334"},
        Failing{
            "check \"Hero\" CheckProbe title == \"Gold mine\"",
            "check failed: \"Hero\" CheckProbe.title is \"Gold Mine\", expected == \"Gold mine\""},
        Failing{"check \"Hero\" CheckProbe ready != true",
                "check failed: \"Hero\" CheckProbe.ready is true, expected != true"},
        Failing{"check \"Hero\" CheckProbe other == null",
                "check failed: \"Hero\" CheckProbe.other is \"@/Hidden\", expected == null"},
        Failing{"check \"/Hidden\" active == true",
                "script line 2: check failed: \"/Hidden\" active is false, expected == true"},
        Failing{"check \"Hero\" CheckProbe spot.x > 1",
                "check failed: \"Hero\" CheckProbe.spot.x is 1.0, expected > 1"},
        Failing{"check pref probe_level >= 5",
                "script line 2: check failed: pref probe_level is 4, expected >= 5"}));

// Lines that parse but cannot be answered in this scene. They end with status 1, which keeps them
// apart from a check that was answered and did not hold.
struct Unfit {
  const char* line;
  const char* problem;
};
void PrintTo(const Unfit& c, std::ostream* os) {
  *os << c.line;
}

class ChecksThatCannotBeEvaluated : public testing::TestWithParam<Unfit> {};

TEST_P(ChecksThatCannotBeEvaluated, AreScriptErrorsOfTheirLine) {
  const probe_run::Outcome r = runChecks(std::string("at 0.2 ") + GetParam().line + "\n");
  EXPECT_EQ(r.status, 1) << r.report;
  EXPECT_NE(r.report.find("input.txt:1: "), std::string::npos) << r.report;
  EXPECT_NE(r.report.find(GetParam().problem), std::string::npos) << r.report;
}

// UiText is a known component type, so that line gets as far as the object, which lacks one.
// Likewise 'many' and 'yes' are only judged against the kind of the field the check finds.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChecksThatCannotBeEvaluated,
    testing::Values(
        Unfit{"check \"Nobody\" CheckProbe hp == 1", "no object \"Nobody\""},
        Unfit{"check \"Hidden\" active == false",
              "no object \"Hidden\""},  // names find active ones
        Unfit{"check \"/Hidden\" UiText text == x", "no UiText component"},
        Unfit{"check \"Hero\" CheckProbe hp == many", "the value is a number and 'many' is not"},
        Unfit{"check \"Hero\" CheckProbe title < 3", "compares with == and != only"},
        Unfit{"check \"Hero\" CheckProbe ready == yes", "the value is true or false, not 'yes'"},
        Unfit{"check \"Hero\" CheckProbe spot.w == 0",
              "CheckProbe.spot.w: the field has no such axis"}));

// Unlike the cases above, `line` carries its own "at 1", because it is handed over as it stands.
struct BadLine {
  const char* line;
  const char* problem;
};
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.line;
}

class BadCheckLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadCheckLines, AreRefusedBeforeTheRun) {
  probe_run::expectSecondLineRefused(GetParam().line, GetParam().problem);
}

// What can be decided from the text and the registered types is refused here. `title > abc` fails
// at this stage because abc is no number, whereas `title < 3` above gets through and fails on the
// kind of the field. In the same way hp.q is refused now, since hp has no axes, but spot.w only
// when it is evaluated. A quoted "==" counts as text and not as an operator.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCheckLines,
    testing::Values(BadLine{"at 1 check \"Hero\" Nope hp == 1", "no component type 'Nope'"},
                    BadLine{"at 1 check \"Hero\" CheckProbe mp == 1",
                            "component 'CheckProbe' has no field 'mp'"},
                    BadLine{"at 1 check \"Hero\" CheckProbe hp = 1", "'=' is not a comparison"},
                    BadLine{"at 1 check \"Hero\" CheckProbe hp.q == 1",
                            "component 'CheckProbe' has no field 'hp.q'"},
                    BadLine{"at 1 check \"Hero\" CheckProbe hp \"==\" 1", "is not a comparison"},
                    BadLine{"at 1 check \"Hero\" CheckProbe title > abc",
                            "'>' compares numbers, and 'abc' is not one"},
                    BadLine{"at 1 check \"Hero\" CheckProbe hp ==", "'check' takes"},
                    BadLine{"at 1 check pref a b == 1", "'check' takes"},
                    BadLine{"at 1 check \"Hero\" visible == true", "'check' takes"},
                    BadLine{"at 1 wait log", "'wait log' takes"},
                    BadLine{"at 1 wait \"Hero\" CheckProbe hp == 1 within 0",
                            "'within' wants a positive time"},
                    BadLine{"at 1 wait \"Hero\" CheckProbe mp == 1",
                            "component 'CheckProbe' has no field 'mp'"}));

// Both parts give their lines time 0, so only the waiting can delay what follows. Without it the
// check would see a frame count far below 20 and stop the run.
TEST(WaitLines, HoldTheLinesAfterThemUntilTheyHoldOrStopTheRunWhenLate) {
  // The later check, due at once, runs only once the probe has counted its frames.
  probe_run::Outcome r = runChecks(
      "at 0 wait \"Hero\" CheckProbe frames >= 20\n"
      "at 0 check \"Hero\" CheckProbe frames >= 20\n"
      "at 0 wait log \"loaded\"\n",
      60);
  EXPECT_EQ(r.status, 0) << r.report;
  // Twenty updates are complete after 2.0 s. The condition is looked at before a frame's updates,
  // so it first holds in frame 21, at 2.1 s.
  EXPECT_NE(r.report.find("waited until 2.100"), std::string::npos) << r.report;  // 0.1 s frames
  // hp stays at 20, so this wait can only time out. If it did not hold back the quit, the run
  // would end with status 0 instead.
  r = runChecks("at 0 wait \"Hero\" CheckProbe hp == 21 within 0.2\nat 0 quit\n", 60);
  EXPECT_EQ(r.status, app::kCheckFailedStatus) << r.report;
  EXPECT_NE(r.report.find("script line 1: wait failed"), std::string::npos) << r.report;
  // Three frames out of the 60 allowed: the time limit ended the run, not the frame count.
  EXPECT_NE(r.report.find("summary: frames=3 "), std::string::npos) << r.report;
}

}  // namespace
