// Plays a script in the window: taps, presses, drags, touches, wheel and keys become real
// input events at the screen points of their objects, so they take the path a player's
// input takes (ImGui for the screen UI, the picker for the world).
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/session/script.h"
#include "app/session/script_targets.h"

namespace engine {
class GameObject;
}

namespace app {
class GameSession;
}

namespace app::desktop {

class InputRouter;
class RetainedUi;

/// The first line of a script that a window session cannot play (clock shifts need the
/// simulated clocks of a headless run), or nothing.
std::optional<std::string> unplayableInWindow(const Script& script);

class ScriptDriver {
 public:
  using Say = std::function<void(const std::string&)>;
  ScriptDriver(const Script& script, GameSession& session, InputRouter& router,
               const RetainedUi& ui, Say say);

  /// Before a frame whose game time is `now`: releases what the last frame pressed, runs
  /// the actions that are due and moves running drags. Returns true when the script quits.
  /// Throws ScriptActionError, or CheckFailed for a `check` line that does not hold.
  bool beforeFrame(double now);
  bool finished() const { return next_ >= script_.actions.size() && drags_.empty(); }

 private:
  struct Drag {
    glm::vec2 from, to;  // bottom-left origin, as scripts write them
    double start, seconds;
    int finger;
    bool pressed = false;
  };
  bool perform(const ScriptAction& a, double now);
  void tap(const ScriptAction& a);
  void press(const ScriptAction& a);
  void moveDrags(double now);
  /// Puts the pointer at a screen point and presses it; it is released before the next frame.
  void click(glm::vec2 bottomLeft);
  engine::GameObject& object(const ScriptAction& a);
  [[noreturn]] void fail(const ScriptAction& a, const std::string& problem) const;
  glm::vec2 topLeft(glm::vec2 bottomLeft) const;

  const Script& script_;
  GameSession& session_;
  InputRouter& router_;
  const RetainedUi& ui_;
  Say say_;
  std::size_t next_ = 0;
  bool releasePending_ = false;
  std::vector<Drag> drags_;
};

}  // namespace app::desktop
