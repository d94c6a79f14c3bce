// The headless run loop: script actions at the start of their frame, one tick per frame,
// the simulated clocks following game time, and the report.
#include "app/session/headless_run.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <thread>

#include "app/session/script_check.h"
#include "app/session/script_targets.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace app {

namespace {

/// Shows the engine's log lines in the report instead of on stderr while installed.
class LogToReport {
 public:
  explicit LogToReport(std::function<void(std::string_view)> sink) {
    id_ = engine::addLogSink(std::move(sink));
    engine::setLogToStderr(false);
  }
  ~LogToReport() {
    engine::removeLogSink(id_);
    engine::setLogToStderr(true);
  }

 private:
  int id_;
};

/// A drag in progress: the pointer or a finger goes down at `from` in the frame the drag
/// starts, moves towards `to` in the frames that cover `seconds`, and is lifted at `to` in
/// the frame after it got there.
struct Drag {
  enum class Stage { Press, Move, Release };
  glm::vec2 from, to;
  double start = 0.0, seconds = 0.0;
  int finger = ScriptAction::kPointer;
  Stage stage = Stage::Press;
};

class Runner : engine::FrameSystem {
 public:
  Runner(const HeadlessOptions& o, std::ostream& out, std::ostream& err)
      : o_(o),
        out_(out),
        err_(err),
        logs_([this](std::string_view line) {
          say(std::string("log: ").append(line));
          if (o_.script.actions.size()) logLines_.emplace_back(line);
        }),
        session_(o.session) {
    session_.engine().addSystem(*this);
  }
  ~Runner() override { session_.engine().removeSystem(*this); }

  int run() {
    say(fmt::format("headless run: save {}, scene {}, {:g} s per frame",
                    o_.session.saveDir.string(), o_.session.firstScene, o_.dt));
    if (!session_.loadFirstScene()) {
      err_ << "quillmoor: the first scene '" << o_.session.firstScene << "' cannot be loaded\n";
      return finish(2);
    }
    const std::int64_t steps = stepLimit();
    std::size_t next = 0;
    int status = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (std::int64_t i = 1; i <= steps; ++i) {
      now_ = static_cast<double>(i) * o_.dt;
      if (o_.realTime) {
        std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(now_ - o_.dt));
      }
      // The clocks move first, so an action sees the time of the frame it runs in.
      session_.advanceClocks(o_.dt);
      bool quit = false;
      try {
        while (!stillWaiting() && next < o_.script.actions.size() &&
               o_.script.actions[next].at <= now_ + kEpsilon) {
          if (perform(o_.script.actions[next++])) quit = true;
          if (quit) break;
        }
      } catch (const ScriptActionError& e) {
        err_ << e.what() << "\n";
        say(std::string("script error: ") + e.what());
        status = 1;
        break;
      } catch (const CheckFailed& e) {
        err_ << e.what() << "\n";
        say(e.what());
        status = kCheckFailedStatus;
        break;
      }
      if (quit) break;
      // In the background time passes but no frames run (and no finger moves).
      if (!session_.engine().paused()) {
        feedDrags();
        session_.engine().tick(o_.dt);
      }
    }
    return finish(status);
  }

 private:
  static constexpr double kEpsilon = 1e-9;

  std::int64_t stepLimit() const {
    if (o_.frames) return *o_.frames;
    if (o_.seconds) return static_cast<std::int64_t>(std::ceil(*o_.seconds / o_.dt - kEpsilon));
    if (o_.script.hasQuit()) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(
        std::ceil(HeadlessOptions::kDefaultSeconds / o_.dt - kEpsilon));
  }

  int finish(int status) {
    session_.quit();
    // Keys the save could not take before closing are gone: the run did not succeed.
    if (const std::size_t lost = session_.prefs().unsavedKeys(); lost > 0) {
      const std::string line = fmt::format(
          "quillmoor: {} changed keys could not be saved to the save in {} and are lost", lost,
          o_.session.saveDir.string());
      err_ << line << "\n";
      say(line);
      if (status == 0) status = 1;
    }
    auto& e = session_.engine();
    say(fmt::format("summary: frames={} game_seconds={:.3f} scene={} trusted={} device={}",
                    e.time().frameCount, e.time().time, e.scene().name(),
                    session_.trustedClock().now().toUtc().toIsoString(),
                    session_.deviceClock().now().toUtc().toIsoString()));
    return status;
  }

  void say(const std::string& line) {
    out_ << fmt::format("[{:8.3f}] ", now_) << line << "\n";
    // Other processes read a networked run's report as it happens.
    if (o_.realTime) out_.flush();
  }

  [[noreturn]] void fail(const ScriptAction& a, const std::string& problem) {
    failScriptLine(o_.script, a, problem);
  }

  engine::GameObject& object(const ScriptAction& a) {
    return scriptTarget(session_.engine().scene(), o_.script, a);
  }

  /// Runs one action; returns true when it ends the run.
  bool perform(const ScriptAction& a) {
    say(fmt::format("script {}:{}: {}", o_.script.file, a.line, a.text));
    using Kind = ScriptAction::Kind;
    auto& engine = session_.engine();
    switch (a.kind) {
      case Kind::Tap: {
        engine::GameObject& o = object(a);
        if (!o.activeInHierarchy()) say("  the object is hidden: nothing happens");
        engine.deliverTouch(o);
        break;
      }
      case Kind::Press: {
        auto* button = object(a).getComponent<engine::UiButton>();
        if (!button) fail(a, "the object has no button");
        if (!button->press()) say("  the button is hidden or not interactable: nothing happens");
        break;
      }
      case Kind::Key:
        engine.input().feedKey(a.key, a.down);
        break;
      case Kind::Drag:
        claim(a, a.finger, "a drag");
        drags_.push_back({a.from, a.to, now_, a.seconds, a.finger, Drag::Stage::Press});
        break;
      case Kind::Touch:
        touch(a);
        break;
      case Kind::Scroll:
        engine.input().feedScroll(a.scroll);
        break;
      case Kind::Clock:
        session_.shiftTrustedClock(a.seconds);
        say("  trusted clock now " + session_.trustedClock().now().toUtc().toIsoString());
        break;
      case Kind::WallClock:
        session_.shiftDeviceClock(a.seconds);
        say("  device clock now " + session_.deviceClock().now().toUtc().toIsoString());
        break;
      case Kind::Call:
      case Kind::Pause:
      case Kind::Resume:
      case Kind::Check:
        playSharedLine(engine, session_.prefs(), o_.script, a);
        break;
      case Kind::Quit:
        return true;
      case Kind::Wait:
        waiting_ = &a;
        waitDeadline_ = now_ + a.within;
        break;
    }
    return false;
  }

  /// Whether a wait line still holds the script back (it ends the run once it is late).
  bool stillWaiting() {
    if (!waiting_) return false;
    const ScriptAction& a = *waiting_;
    bool holds = false;
    if (a.waitLog) {
      int seen = 0;
      for (const std::string& line : logLines_) seen += line.find(a.field) != std::string::npos;
      holds = seen >= a.count;
    } else {
      try {
        // A check that cannot be read yet (its object not there) is not there yet either.
        holds = runScriptCheck(session_.engine().scene(), session_.prefs(), a).empty();
      } catch (const CheckFailed&) {
        holds = false;
      }
    }
    if (holds) {
      say(fmt::format("  waited until {:.3f}: {}", now_, a.text));
      waiting_ = nullptr;
      return false;
    }
    if (now_ > waitDeadline_ + kEpsilon) {
      throw CheckFailed(fmt::format("script line {}: wait failed: {} did not come within {:g} s",
                                    a.line, a.text, a.within));
    }
    return true;
  }

  static std::string fingerName(int finger) {
    return finger == ScriptAction::kPointer ? std::string("the pointer (finger 0)")
                                            : "finger " + std::to_string(finger);
  }

  /// Marks the pointer or a finger as held by `owner` ("a drag", "a touch").
  void claim(const ScriptAction& a, int finger, const char* owner) {
    if (auto it = held_.find(finger); it != held_.end()) {
      fail(a, fmt::format("{} is already down ({} from line {})", fingerName(finger),
                          it->second.owner, it->second.line));
    }
    held_[finger] = {owner, a.line};
  }

  /// A raw finger event of the script.
  void touch(const ScriptAction& a) {
    using Phase = ScriptAction::Phase;
    if (a.phase == Phase::Began) {
      claim(a, a.finger, "a touch");
      pressFinger(a.finger, a.from);
      return;
    }
    auto it = held_.find(a.finger);
    if (it == held_.end()) fail(a, fingerName(a.finger) + " is not down");
    if (it->second.owner != std::string("a touch")) {
      fail(a,
           fmt::format("{} belongs to the drag of line {}", fingerName(a.finger), it->second.line));
    }
    if (a.phase == Phase::Moved) {
      moveFinger(a.finger, a.from);
    } else {
      liftFinger(a.finger, a.from);
      held_.erase(it);
    }
  }

  // Finger 0 is the pointer: the engine reports the mouse's left button as touch 0 (and a
  // phone's first finger presses objects as the mouse does), so the two are one.
  void pressFinger(int finger, glm::vec2 at) {
    auto& input = session_.engine().input();
    if (finger == ScriptAction::kPointer) {
      input.feedPointerMove(at);
      input.feedMouseButton(0, true);
    } else {
      input.feedFingerDown(finger, at);
    }
  }
  void moveFinger(int finger, glm::vec2 at) {
    auto& input = session_.engine().input();
    if (finger == ScriptAction::kPointer) {
      input.feedPointerMove(at);  // the engine moves its touch 0 with it
    } else {
      input.feedFingerMove(finger, at);
    }
  }
  void liftFinger(int finger, glm::vec2 at) {
    auto& input = session_.engine().input();
    if (finger == ScriptAction::kPointer) {
      input.feedPointerMove(at);
      input.feedMouseButton(0, false);
    } else {
      input.feedFingerUp(finger, at);
    }
  }

  /// Feeds the running drags' events for the coming frame.
  void feedDrags() {
    for (auto it = drags_.begin(); it != drags_.end();) {
      Drag& d = *it;
      switch (d.stage) {
        case Drag::Stage::Press:
          pressFinger(d.finger, d.from);
          d.stage = Drag::Stage::Move;
          break;
        case Drag::Stage::Move: {
          // Frame times are sums of dt: a drag that ends on a frame reaches its end there.
          double f = d.seconds <= 0 ? 1.0 : (now_ - d.start) / d.seconds;
          f = f >= 1.0 - kEpsilon ? 1.0 : f;
          moveFinger(d.finger, d.from + (d.to - d.from) * static_cast<float>(f));
          if (f >= 1.0) d.stage = Drag::Stage::Release;
          break;
        }
        case Drag::Stage::Release:
          liftFinger(d.finger, d.to);
          held_.erase(d.finger);
          it = drags_.erase(it);
          continue;
      }
      ++it;
    }
  }

  // engine::FrameSystem
  void sceneChanged() override { say("scene: " + session_.engine().scene().name()); }

  const HeadlessOptions& o_;
  std::ostream& out_;
  std::ostream& err_;
  double now_ = 0.0;
  std::vector<std::string> logLines_;  ///< log lines of a scripted run (for wait lines)
  LogToReport logs_;                   // before the session: opening the save may log
  GameSession session_;
  std::vector<Drag> drags_;
  const ScriptAction* waiting_ = nullptr;  ///< the wait line holding the script back
  double waitDeadline_ = 0.0;
  /// The pointer (kPointer) and fingers a drag or touch holds down, with its line.
  struct Holder {
    const char* owner;
    int line;
  };
  std::map<int, Holder> held_;
};

}  // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  Runner runner(options, out, err);
  return runner.run();
}

}  // namespace app
