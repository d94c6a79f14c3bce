// Script actions as real input in the window.
#include "app/desktop/script_driver.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/desktop/input_router.h"
#include "app/desktop/retained_ui.h"
#include "app/session/game_session.h"
#include "app/session/script_targets.h"
#include "engine/camera.h"
#include "engine/shape.h"
#include "engine/ui.h"

namespace app::desktop {

namespace {

using Kind = ScriptAction::Kind;

/// Scripted fingers get device ids of their own, apart from any real touch screen's.
long long scriptFinger(int n) {
  // Finger 0 becomes -1000 and finger 1 becomes -1001; down, move and up must all use this id to
  // mean the same finger.
  return -1000 - n;
}

// Walks up the parents, so an object counts as within itself, and a null object is within nothing.
bool isWithin(const engine::GameObject* o, const engine::GameObject* ancestor) {
  for (; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

/// Where the object shows on screen (bottom-left origin): the centre of its shape, or its
/// position; nothing when it is behind the camera or off the screen.
std::optional<glm::vec2> screenPointOf(engine::Engine& engine, engine::GameObject& o) {
  engine::Camera* camera = engine::Camera::main(engine.scene());
  if (!camera) return std::nullopt;
  glm::vec3 world = o.transform().position();
  if (auto* shape = o.getComponent<engine::Shape>()) {
    // The offset is in the object's own space, so its rotation and scale apply to it.
    world = o.transform().transformPoint(shape->offset);
  }
  glm::vec3 s = camera->worldToScreenPoint(world);
  // The right and top edges are already outside: on a screen 1280 wide, x = 1279.5 passes and 1280
  // does not.
  if (s.z <= camera->nearClip || s.x < 0 || s.y < 0 ||
      s.x >= static_cast<float>(engine.screenWidth()) ||
      s.y >= static_cast<float>(engine.screenHeight())) {
    return std::nullopt;
  }
  return glm::vec2(s.x, s.y);
}

}  // namespace

// Reports the first line a window cannot play, or nothing when the whole script can run.
std::optional<std::string> unplayableInWindow(const Script& script) {
  for (const ScriptAction& a : script.actions) {
    if (a.kind == Kind::Wait) {
      return fmt::format("{}:{}: {}: wait lines need `quillmoor run --headless`", script.file,
                         a.line, a.text);
    }
    if (a.kind == Kind::Clock || a.kind == Kind::WallClock) {
      return fmt::format(
          "{}:{}: {}: a window session runs on the real clocks; clock shifts "
          "need `quillmoor run --headless`",
          script.file, a.line, a.text);
    }
  }
  return std::nullopt;
}

ScriptDriver::ScriptDriver(const Script& script, GameSession& session, InputRouter& router,
                           const RetainedUi& ui, Say say)
    : script_(script), session_(session), router_(router), ui_(ui), say_(std::move(say)) {}

// Scripts and the camera measure y from the bottom, the router and the UI from the top: at height
// 720, y = 100 becomes 620.
glm::vec2 ScriptDriver::topLeft(glm::vec2 p) const {
  return {p.x, static_cast<float>(session_.engine().screenHeight()) - p.y};
}

void ScriptDriver::fail(const ScriptAction& a, const std::string& problem) const {
  failScriptLine(script_, a, problem);
}

engine::GameObject& ScriptDriver::object(const ScriptAction& a) {
  return scriptTarget(session_.engine().scene(), script_, a);
}

// Call once per frame with a rising time. The order matters: the last click is released first,
// then all due lines run, then drags move, so a drag that starts now is pressed in this same
// frame.
bool ScriptDriver::beforeFrame(double now) {
  if (releasePending_) {
    router_.pointerButton(0, false);
    releasePending_ = false;
  }
  bool quit = false;
  // The tiny tolerance lets a line run on its own frame despite rounding in the clock. A quit
  // stops the loop, leaving later lines unplayed.
  while (!quit && next_ < script_.actions.size() && script_.actions[next_].at <= now + 1e-9) {
    quit = perform(script_.actions[next_++], now);
  }
  moveDrags(now);
  return quit;
}

void ScriptDriver::click(glm::vec2 bottomLeft) {
  router_.pointerMove(topLeft(bottomLeft));
  router_.pointerButton(0, true);
  // The release waits for the next frame, so the game sees the button held for a frame.
  releasePending_ = true;
}

void ScriptDriver::tap(const ScriptAction& a) {
  engine::GameObject& o = object(a);
  engine::Engine& engine = session_.engine();
  if (!o.activeInHierarchy()) {
    say_("  the object is hidden: nothing happens");
    return;
  }
  // A real tap where the object shows, when the finger would land on it; otherwise (off
  // screen, covered, or no picking in this build) its touch handlers are called directly.
  std::optional<glm::vec2> p = screenPointOf(engine, o);
  std::string why = "it is not on the screen";
  if (p && !engine.picker()) why = "this build picks no objects";
  if (p && engine.picker()) {
    engine::GameObject* hit = ui_.blocks(topLeft(*p)) ? nullptr : engine.picker()->pick(*p);
    // A hit on a child or a parent of the object counts too, since the collider found may belong
    // to another part of the same thing.
    if (hit && (isWithin(hit, &o) || isWithin(&o, hit))) {
      say_(fmt::format("  tap at {:.0f},{:.0f}", p->x, p->y));
      click(*p);
      return;
    }
    why = ui_.blocks(topLeft(*p)) ? "the screen UI covers it"
          : hit                   ? fmt::format("a finger there lands on '{}'", hit->path())
                                  : "a finger there lands on nothing";
  }
  say_("  " + why + ": its touch handlers are called directly");
  // Going straight to the handlers keeps a script playable when the view differs, and the message
  // tells why no real tap was made.
  engine.deliverTouch(o);
}

void ScriptDriver::press(const ScriptAction& a) {
  engine::GameObject& o = object(a);
  auto* button = o.getComponent<engine::UiButton>();
  if (!button) fail(a, "the object has no button");
  if (!button->isActiveAndEnabled() || !button->interactable) {
    say_("  the button is hidden or not interactable: nothing happens");
    return;
  }
  engine::Engine& engine = session_.engine();
  if (auto* rect = o.getComponent<engine::UiRect>()) {
    auto w = static_cast<float>(engine.screenWidth()),
         h = static_cast<float>(engine.screenHeight());
    // The rectangle already has a top-left origin, while click expects bottom-left, hence h -
    // centre.y below.
    engine::UiRect::ScreenRect r = rect->screenRect(w, h);
    glm::vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);  // top-left origin
    if (r.w > 0 && r.h > 0 && centre.x >= 0 && centre.y >= 0 && centre.x < w && centre.y < h) {
      say_(fmt::format("  click at {:.0f},{:.0f}", centre.x, h - centre.y));
      click({centre.x, h - centre.y});
      return;
    }
  }
  say_("  the button is not on the screen: pressed directly");
  button->press();
}

bool ScriptDriver::perform(const ScriptAction& a, double now) {
  say_(fmt::format("script {}:{}: {}", script_.file, a.line, a.text));
  engine::Engine& engine = session_.engine();
  switch (a.kind) {
    case Kind::Tap:
      tap(a);
      break;
    case Kind::Press:
      press(a);
      break;
    case Kind::Key:
      router_.key(a.key, a.down);
      break;
    case Kind::Drag:
      // Only queued here; moveDrags presses and moves it, counting from this frame's time rather
      // than the scripted one.
      drags_.push_back({a.from, a.to, now, a.seconds, a.finger});
      break;
    case Kind::Touch: {
      glm::vec2 p = topLeft(a.from);
      if (a.finger == ScriptAction::kPointer) {
        router_.pointerMove(p);
        // Began presses the button, and any other phase except Moved releases it.
        if (a.phase != ScriptAction::Phase::Moved) {
          router_.pointerButton(0, a.phase == ScriptAction::Phase::Began);
        }
      } else if (a.phase == ScriptAction::Phase::Began) {
        router_.fingerDown(scriptFinger(a.finger), p, a.finger);
      } else if (a.phase == ScriptAction::Phase::Moved) {
        router_.fingerMove(scriptFinger(a.finger), p);
      } else {
        router_.fingerUp(scriptFinger(a.finger), p);
      }
      break;
    }
    case Kind::Scroll:
      router_.scroll(a.scroll);
      break;
    case Kind::Call:
    case Kind::Pause:
    case Kind::Resume:
    case Kind::Check:
      playSharedLine(engine, session_.prefs(), script_, a);
      break;
    case Kind::Quit:
      return true;
    case Kind::Clock:
    case Kind::WallClock:
      fail(a, "a window session runs on the real clocks");
    case Kind::Wait:
      fail(a, "wait lines need a headless run");
  }
  return false;
}

// Moves every running drag one step. The first visit only presses at the start point, so even a
// drag of zero seconds has its press and its release in different frames.
void ScriptDriver::moveDrags(double now) {
  for (auto it = drags_.begin(); it != drags_.end();) {
    Drag& d = *it;
    const bool pointer = d.finger == ScriptAction::kPointer;
    if (!d.pressed) {
      if (pointer) {
        router_.pointerMove(topLeft(d.from));
        router_.pointerButton(0, true);
      } else {
        router_.fingerDown(scriptFinger(d.finger), topLeft(d.from), d.finger);
      }
      d.pressed = true;
      ++it;
      continue;
    }
    // A drag of 2 seconds begun at 10.0 is a quarter of the way at 10.5. The cap at 1 makes a late
    // frame end exactly on the target.
    double f = d.seconds <= 0 ? 1.0 : std::min(1.0, (now - d.start) / d.seconds);
    glm::vec2 p = topLeft(d.from + (d.to - d.from) * static_cast<float>(f));
    if (pointer) {
      router_.pointerMove(p);
      // The move to the end point comes before the release, so the release happens there.
      if (f >= 1.0) router_.pointerButton(0, false);
    } else {
      router_.fingerMove(scriptFinger(d.finger), p);
      if (f >= 1.0) router_.fingerUp(scriptFinger(d.finger), p);
    }
    // erase returns the following drag, so finished drags can be removed without skipping any.
    it = f >= 1.0 ? drags_.erase(it) : it + 1;
  }
}

}  // namespace app::desktop
