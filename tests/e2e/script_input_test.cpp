// Scripted input of headless runs: drags, raw touches and the wheel reach the engine's Input
// frame by frame, as a finger on the screen would deliver them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/session/script.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "probe_run.h"
#include "script_refusal.h"

namespace {

/// Writes down, every frame, what the input shows: "F3 t0 began 10,20 | down held 0,0".
class InputProbe : public engine::Component {
 public:
  // The engine creates the component from the scene, so the test has no pointer to it. A static
  // list is how the lines get out, and it outlives the run.
  static std::vector<std::string>& frames() {
    static std::vector<std::string> seen;
    return seen;
  }
  void update() override {
    const engine::Input& in = engine().input();
    std::string line = fmt::format("F{}", engine().time().frameCount);
    // Indexed by the numeric value of the engine's touch phase, so the order of these names must
    // match that enumeration.
    static const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (const engine::Touch& t : in.touches()) {
      line += fmt::format(" t{} {} {:g},{:g}", t.fingerId, kPhases[static_cast<int>(t.phase)],
                          t.position.x, t.position.y);
    }
    // The parts are appended in a fixed order: touches, button, wheel. The expected strings below
    // depend on it.
    if (in.getMouseButtonDown(0)) line += " | down";
    if (in.getMouseButton(0)) line += " | held";
    if (in.getMouseButtonUp(0)) line += " | up";
    // Left out at zero, so that a frame without input is just its number, such as "F8".
    if (in.getAxis("Mouse ScrollWheel") != 0.0f) {
      line += fmt::format(" | wheel {:g}", in.getAxis("Mouse ScrollWheel"));
    }
    frames().push_back(line);
  }
  static void reflect(engine::Reflect<InputProbe>&) {}
};
QUILL_COMPONENT(InputProbe);

/// Runs a script for `frames` frames of 0.1 s on a scene holding only the probe.
std::vector<std::string> probe(const std::string& script, int frames, std::string* report = nullptr,
                               int* status = nullptr) {
  probe_run::ScratchDir dir;
  // Lines from an earlier run in the same process would otherwise stand in front of this one's.
  InputProbe::frames().clear();
  const probe_run::Outcome r = probe_run::run(
      dir, R"({ "objects": [ { "name": "Probe", "components": [ { "type": "InputProbe" } ] } ] })",
      script, frames);
  // Both pointers are optional; cases that only compare frames leave them null.
  if (report) *report = r.report;
  if (status) *status = r.status;
  return InputProbe::frames();
}

/// A script, how many frames it runs, and what the probe writes down in each.
struct InputFrames {
  // Also used as the GoogleTest parameter name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  const char* script;
  int frames;
  // One string per frame, idle frames included, so its length must equal `frames`.
  std::vector<std::string> expected;
};
void PrintTo(const InputFrames& c, std::ostream* os) {
  *os << c.name;
}

class ScriptInput : public testing::TestWithParam<InputFrames> {};

TEST_P(ScriptInput, ReachesTheEngineFrameByFrame) {
  // Comparing whole lists means that an event in a frame that should be quiet fails the case too.
  EXPECT_EQ(probe(GetParam().script, GetParam().frames), GetParam().expected);
}

// The drag starts at 0.2 s, in frame 2, and takes 0.4 s, which is four frames. Each moves it by
// (300-100)/4 = 50 across and (200-100)/4 = 25 down: 150,125, then 200,150, and so on to 300,200
// in frame 6. The lift has frame 7 to itself. Fingers 1 and 2 show no button state, since only
// finger 0 acts as the mouse. A touch that no line moves is reported as stationary, and the wheel
// shows only in the frame of its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptInput,
    testing::Values(InputFrames{"APointerDragPressesMovesOverItsDurationAndLiftsTheFrameAfter",
                                "at 0.2 drag 100,100 300,200 0.4\n",
                                8,
                                {
                                    "F1",
                                    "F2 t0 began 100,100 | down | held",
                                    "F3 t0 moved 150,125 | held",
                                    "F4 t0 moved 200,150 | held",
                                    "F5 t0 moved 250,175 | held",
                                    "F6 t0 moved 300,200 | held",
                                    "F7 t0 ended 300,200 | up",
                                    "F8",
                                }},
                    InputFrames{"TwoFingerDragsAtOnceMakeAPinch",
                                "at 0.1 drag 100,100 50,50 0.1 finger 1\n"
                                "at 0.1 drag 200,200 250,250 0.1 finger 2\n",
                                5,
                                {
                                    "F1 t1 began 100,100 t2 began 200,200",
                                    "F2 t1 moved 50,50 t2 moved 250,250",
                                    "F3 t1 ended 50,50 t2 ended 250,250",
                                    "F4",
                                    "F5",
                                }},
                    InputFrames{"RawTouchPhasesAndTheWheel",
                                "at 0.1 touch began 3 10,10\n"
                                "at 0.3 touch moved 3 20,15\n"
                                "at 0.4 touch ended 3 20,15\n"
                                "at 0.4 scroll -2\n"
                                "at 0.5 touch began 0 5,5   # finger 0 is the pointer\n"
                                "at 0.6 touch ended 0 5,5\n",
                                7,
                                {
                                    "F1 t3 began 10,10",
                                    "F2 t3 stationary 10,10",
                                    "F3 t3 moved 20,15",
                                    "F4 t3 ended 20,15 | wheel -2",
                                    "F5 t0 began 5,5 | down | held",
                                    "F6 t0 ended 5,5 | up",
                                    "F7",
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct FingerMisuse {
  const char* name;
  const char* script;
  const char* problem;
};
void PrintTo(const FingerMisuse& c, std::ostream* os) {
  *os << c.problem;
}

class ScriptFingerMisuse : public testing::TestWithParam<FingerMisuse> {};

TEST_P(ScriptFingerMisuse, StopsTheRunNamingTheLine) {
  std::string report;
  // Starts at 0 so that a status that was not filled in cannot pass for the expected 1.
  int status = 0;
  probe(GetParam().script, 10, &report, &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(report.find("input.txt:2: "), std::string::npos) << report;
  EXPECT_NE(report.find(GetParam().problem), std::string::npos) << report;
}

// A drag that names no finger holds the pointer. Lasting 1 s from 0.1, it still has finger 0 down
// when the touch comes at 0.2. A finger moved by a drag belongs to that drag, and a touch line may
// not lift it. In the third case finger 4 was not put down at all; only finger 1 was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFingerMisuse,
    testing::Values(
        FingerMisuse{"FingerDownTwice", "at 0.1 touch began 2 1,1\nat 0.2 touch began 2 1,1\n",
                     "finger 2 is already down (a touch from line 1)"},
        FingerMisuse{"PointerHeldByADrag", "at 0.1 drag 1,1 5,5 1\nat 0.2 touch began 0 1,1\n",
                     "the pointer (finger 0) is already down (a drag from line 1)"},
        FingerMisuse{"MoveOfALiftedFinger", "at 0.1 touch began 1 1,1\nat 0.2 touch moved 4 1,1\n",
                     "finger 4 is not down"},
        FingerMisuse{"LiftOfADragsFinger",
                     "at 0.1 drag 1,1 5,5 1 finger 1\nat 0.2 touch ended 1 1,1\n",
                     "finger 1 belongs to the drag of line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParsedLine {
  const char* name;
  const char* line;
  const char* expect;  // the fields that matter, as described by describe()
};
void PrintTo(const ParsedLine& c, std::ostream* os) {
  *os << c.line;
}

// Prints just the fields that matter for the kind of action, so one string comparison checks the
// kind and its values together. A line parsed as some other kind gives "other" and fails.
std::string describe(const app::ScriptAction& a) {
  using Kind = app::ScriptAction::Kind;
  switch (a.kind) {
    case Kind::Drag:
      return fmt::format("drag {:g},{:g} -> {:g},{:g} in {:g} s by {}", a.from.x, a.from.y, a.to.x,
                         a.to.y, a.seconds, a.finger);
    // The phase is printed as the script's own number, where ended is 2. That differs from the
    // engine phases in InputProbe, where ended has index 3.
    case Kind::Touch:
      return fmt::format("touch {} of {} at {:g},{:g}", static_cast<int>(a.phase), a.finger,
                         a.from.x, a.from.y);
    case Kind::Scroll:
      return fmt::format("scroll {:g}", a.scroll);
    default:
      return "other";
  }
}

class ScriptInputLines : public testing::TestWithParam<ParsedLine> {};

TEST_P(ScriptInputLines, Parse) {
  app::Script s = app::parseScript(GetParam().line, "s.txt");
  // An assertion and not an expectation: with no action parsed, the access to actions[0] would be
  // out of bounds.
  ASSERT_EQ(s.actions.size(), 1u);
  EXPECT_EQ(describe(s.actions[0]), GetParam().expect);
}

// Without a duration a drag takes 0.25 s, and a bare number after the points is the duration; a
// finger needs the word `finger`. The pointer is stored as -1, both when no finger is given and
// when finger 0 is written out, so code reading an action must not look for 0. A duration of 0 is
// valid.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptInputLines,
    testing::Values(
        ParsedLine{"DragDefaults", "at 1 drag 1,2 3,4", "drag 1,2 -> 3,4 in 0.25 s by -1"},
        ParsedLine{"DragDuration", "at 1 drag 1,2 3,4 2", "drag 1,2 -> 3,4 in 2 s by -1"},
        ParsedLine{"DragFinger", "at 1 drag 1,2 3,4 finger 3", "drag 1,2 -> 3,4 in 0.25 s by 3"},
        ParsedLine{"DragByFinger0", "at 1 drag 1,2 3,4 0 finger 0", "drag 1,2 -> 3,4 in 0 s by -1"},
        ParsedLine{"TouchBegan", "at 1 touch began 9 7.5,8", "touch 0 of 9 at 7.5,8"},
        ParsedLine{"TouchMoved", "at 1 touch moved 1 0,0", "touch 1 of 1 at 0,0"},
        ParsedLine{"TouchEndedOfThePointer", "at 1 touch ended 0 3,3", "touch 2 of -1 at 3,3"},
        ParsedLine{"Scroll", "at 1 scroll +1.5", "scroll 1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInputLine {
  const char* name;
  const char* line;
  const char* problem;
};
void PrintTo(const BadInputLine& c, std::ostream* os) {
  *os << c.line;
}

class ScriptBadInputLines : public testing::TestWithParam<BadInputLine> {};

TEST_P(ScriptBadInputLines, AreRefusedWithTheirLine) {
  probe_run::expectSecondLineRefused(GetParam().line, GetParam().problem);
}

// Finger 10 is refused while 9 parses in the cases above, so 9 is the highest. The value 1e7 is a
// well-formed number and fails only for its size. The messages "'drag' takes", "'touch' takes" and
// "'scroll' takes" stand for lines with the wrong words or too few of them, the others for a
// single bad value.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadInputLines,
    testing::Values(
        BadInputLine{"NegativeDuration", "at 1 drag 1,2 3,4 -1", "negative drag duration"},
        BadInputLine{"FingerWithoutNumber", "at 1 drag 1,2 3,4 1 finger", "'drag' takes"},
        BadInputLine{"NotFinger", "at 1 drag 1,2 3,4 1 hand 2", "'drag' takes"},
        BadInputLine{"FingerTooHigh", "at 1 drag 1,2 3,4 finger 10", "bad finger '10'"},
        BadInputLine{"BadPoint", "at 1 drag 1;2 3,4", "bad screen point '1;2'"},
        BadInputLine{"PointOffAnyScreen", "at 1 touch began 1 1e7,0", "far off any screen"},
        BadInputLine{"BadPhase", "at 1 touch pressed 1 1,1", "'began', 'moved' or 'ended'"},
        BadInputLine{"BadFinger", "at 1 touch began one 1,1", "bad finger 'one'"},
        BadInputLine{"TouchWithoutPoint", "at 1 touch began 1", "'touch' takes"},
        BadInputLine{"ScrollWithoutSteps", "at 1 scroll", "'scroll' takes"},
        BadInputLine{"ScrollNotANumber", "at 1 scroll lots", "bad number of wheel steps 'lots'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
