// Animator: the state-machine animator component. A controller asset's parameters drive
// transitions between states that play clips, cross-fading over each transition's duration.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_mixer.h"
#include "engine/component.h"
#include "engine/data/field_io.h"

namespace engine {

template <class T>
class Reflect;

/// A "controller" field: the controller's name in anims/controllers/; loading checks the
/// file, its clip set and, once the objects exist, the clips' child paths.
struct ControllerField {
  std::string name;
  std::shared_ptr<const AnimatorController> controller;
};
void readField(const nlohmann::json& j, ControllerField& out, LoadContext& ctx);
/// Written back as the controller's name, the form the reader takes.
inline void writeField(const ControllerField& v, nlohmann::json& out) {
  writeField(v.name, out);
}

class Animator : public Component {
 public:
  ControllerField controller;
  float speed = 1.0f;  ///< multiplies every state's speed

  /// The id of a parameter name, for the setters and getters taking an id.
  static int stringToHash(std::string_view name);
  /// The id of one of this controller's parameters (stringToHash of the name).
  int parameterId(std::string_view name) const { return stringToHash(name); }

  void awake() override;

  // Parameters by name or id; unknown names and ids are ignored (getters read 0/false).
  void setBool(const std::string& name, bool value);
  void setBool(int id, bool value);
  void setInt(const std::string& name, int value);
  void setInt(int id, int value);
  void setFloat(const std::string& name, float value);
  void setFloat(int id, float value);
  void setTrigger(const std::string& name);
  void setTrigger(int id);
  void resetTrigger(const std::string& name);
  void resetTrigger(int id);
  bool getBool(const std::string& name) const;
  bool getBool(int id) const;
  int getInt(const std::string& name) const;
  int getInt(int id) const;
  float getFloat(const std::string& name) const;
  float getFloat(int id) const;

  /// The current state (the source of a transition until it completes).
  const std::string& currentStateName() const;
  const std::string& currentStateTag() const;
  bool isTag(std::string_view tag) const { return currentStateTag() == tag; }
  bool isName(std::string_view name) const { return currentStateName() == name; }
  /// The current state's time over its clip length: 2.4 is the third pass at 40 %.
  float normalizedTime() const;
  bool isInTransition() const { return next_ >= 0; }
  /// The state a transition leads to ("" when none runs).
  const std::string& nextStateName() const;
  /// Jumps to a state at once (no fade), at the given normalised time.
  bool play(const std::string& stateName, float normalizedTime = 0.0f);

  /// Uses a controller built in code (tests, tools) instead of the field's.
  void setController(std::shared_ptr<const AnimatorController> c);
  void onEvent(ClipMixer::EventListener listener) { mixer_.setEventListener(std::move(listener)); }

  /// One animation step: state times, transitions, fades and events, then the pose.
  void animate(float dt);

  static void reflect(Reflect<Animator>& r);

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  void bind();
  int param(std::string_view name) const;
  int paramById(int id) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitTimeReached(const AnimatorTransition& t, float before, float now) const;
  void startTransition(const AnimatorTransition& t);
  ClipState& stateOf(int index);
  void setTriggerOp(const std::string& name) { setTrigger(name); }

  ClipMixer mixer_;
  std::shared_ptr<const AnimatorController> bound_;
  std::vector<Value> values_;
  std::vector<ClipState*> states_;  // per controller state
  int current_ = -1;
  int next_ = -1;
};

}  // namespace engine
