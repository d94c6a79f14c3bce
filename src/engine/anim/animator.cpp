// The state-machine animator: parameters, transitions (any state first, then from the
// current state), exit times, triggers consumed by the transition they fire, cross-fades.
#include "engine/anim/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/anim_assets.h"
#include "engine/data/registry.h"
#include "engine/engine.h"

namespace engine {

namespace {
// The name and tag getters return references, so their answer for "no state" needs an object that
// outlives the call.
const std::string kNone;
}

// Stores the name and leaves loading to the deferred step, which writes through a reference: the
// field must not move before it has run.
void readField(const nlohmann::json& j, ControllerField& out, LoadContext& ctx) {
  if (!j.is_string() || j.get<std::string>().empty())
    throw FieldError("expected the name of an animator controller in anims/controllers/");
  out.name = j.get<std::string>();
  out.controller.reset();
  ctx.defer(".", "animator controller", [&out](GameObject& self) {
    out.controller = loadController(self.scene().engine().assets(), out.name);
    for (const AnimatorStateDef& s : out.controller->states) {
      if (auto missing = ClipMixer::missingTarget(*s.clip, self))
        throw FieldError("controller '" + out.name + "': state '" + s.name + "': " + *missing);
    }
    return true;
  });
}

void Animator::reflect(Reflect<Animator>& r) {
  r.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .method("setTrigger", &Animator::setTriggerOp);
}

// The cast to unsigned char keeps characters above 127 from being sign-extended into the upper
// bits. Ids may be negative: "a" hashes to 0xE40C292C, which is -468965076 as an int.
int Animator::stringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::awake() {
  if (controller.controller) bind();
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  controller.name = c ? c->name : std::string();
  controller.controller = std::move(c);
  // Forgetting the old binding makes bind() start afresh even when the same controller is set
  // again.
  bound_.reset();
  if (controller.controller) bind();
}

// Rebuilds all that depends on the controller: mixer, parameter values and state pointers. It does
// nothing if the controller is already bound, so parameters and the current state survive repeated
// calls.
void Animator::bind() {
  if (bound_ == controller.controller) return;
  bound_ = controller.controller;
  ClipMixer fresh;
  // The mixer is replaced to drop the old controller's states, so the listener set through
  // onEvent() has to be carried over.
  fresh.setEventListener(mixer_.eventListener());
  mixer_ = std::move(fresh);
  mixer_.setRoot(gameObject());
  states_.clear();
  values_.assign(bound_->params.size(), Value());
  for (std::size_t i = 0; i < bound_->params.size(); ++i) {
    const AnimatorParam& p = bound_->params[i];
    // The default is stored in all three forms, whatever the parameter's type: 2.7 gives f 2.7, i
    // 2 and b true.
    values_[i].f = p.defaultValue;
    values_[i].i = static_cast<int>(p.defaultValue);
    values_[i].b = p.defaultValue != 0.0f;
  }
  for (const AnimatorStateDef& s : bound_->states) {
    ClipState& cs = mixer_.state(s.name, s.clip);
    cs.wrap = s.loop ? WrapMode::Loop : WrapMode::Clamp;
    // Same order as the controller's states, so one index serves both lists. The pointers refer
    // into mixer_ and must be rebuilt whenever it is replaced.
    states_.push_back(&cs);
  }
  current_ = -1;
  next_ = -1;
  // Comes last because play() needs bound_ and the filled states_. The default state must be a
  // valid index; it is not checked here.
  play(bound_->states[bound_->defaultState].name);
}

ClipState& Animator::stateOf(int index) {
  return *states_[static_cast<std::size_t>(index)];
}

int Animator::param(std::string_view name) const {
  return bound_ ? bound_->paramIndex(name) : -1;
}
int Animator::paramById(int id) const {
  return bound_ ? bound_->paramIndexById(id) : -1;
}

// Each setter writes only its own field of the value, so a parameter must be read back with the
// getter of the same type: getFloat() does not see what setInt() stored.
#define QUILL_PARAM_SETTERS(Name, Type, Field)               \
  void Animator::Name(const std::string& name, Type v) {     \
    if (int p = param(name); p >= 0) values_[p].Field = v;   \
  }                                                          \
  void Animator::Name(int id, Type v) {                      \
    if (int p = paramById(id); p >= 0) values_[p].Field = v; \
  }
QUILL_PARAM_SETTERS(setBool, bool, b)
QUILL_PARAM_SETTERS(setInt, int, i)
QUILL_PARAM_SETTERS(setFloat, float, f)
#undef QUILL_PARAM_SETTERS

void Animator::setTrigger(const std::string& name) {
  setBool(name, true);
}
void Animator::setTrigger(int id) {
  setBool(id, true);
}
void Animator::resetTrigger(const std::string& name) {
  setBool(name, false);
}
void Animator::resetTrigger(int id) {
  setBool(id, false);
}

bool Animator::getBool(const std::string& name) const {
  int p = param(name);
  return p >= 0 && values_[p].b;
}
bool Animator::getBool(int id) const {
  int p = paramById(id);
  return p >= 0 && values_[p].b;
}
int Animator::getInt(const std::string& name) const {
  int p = param(name);
  return p >= 0 ? values_[p].i : 0;
}
int Animator::getInt(int id) const {
  int p = paramById(id);
  return p >= 0 ? values_[p].i : 0;
}
float Animator::getFloat(const std::string& name) const {
  int p = param(name);
  return p >= 0 ? values_[p].f : 0.0f;
}
float Animator::getFloat(int id) const {
  int p = paramById(id);
  return p >= 0 ? values_[p].f : 0.0f;
}

const std::string& Animator::currentStateName() const {
  return bound_ && current_ >= 0 ? bound_->states[current_].name : kNone;
}
const std::string& Animator::currentStateTag() const {
  return bound_ && current_ >= 0 ? bound_->states[current_].tag : kNone;
}
const std::string& Animator::nextStateName() const {
  return bound_ && next_ >= 0 ? bound_->states[next_].name : kNone;
}
float Animator::normalizedTime() const {
  return current_ >= 0 ? states_[current_]->normalizedTime() : 0.0f;
}

bool Animator::play(const std::string& stateName, float normalizedTime) {
  if (!bound_) return false;
  const int index = bound_->stateIndex(stateName);
  if (index < 0) return false;
  for (ClipState* s : states_) {
    s->enabled = false;
    s->weight = 0.0f;
    s->fadeRate = 0.0f;
  }
  ClipState& s = stateOf(index);
  s.enabled = true;
  s.weight = 1.0f;
  s.fadeTarget = 1.0f;
  s.stopWhenFaded = false;
  // The start is given in passes of the clip: 0.5 on a clip of 2 s starts at 1 s.
  s.time = normalizedTime * s.length();
  current_ = index;
  next_ = -1;
  return true;
}

// All conditions must hold; with an empty list the result is true and the exit time alone decides.
// Triggers are only looked at here, not cleared.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[c.param];
    const bool isInt = bound_->params[c.param].type == ParamType::Int;
    const float x = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::True:
      case ConditionMode::Trigger:
        ok = v.b;
        break;
      case ConditionMode::False:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = x > c.threshold;
        break;
      case ConditionMode::Less:
        ok = x < c.threshold;
        break;
      case ConditionMode::Equals:
        // Int parameters are compared with the rounded threshold, so 2.6 equals 3. Greater and
        // Less use it unrounded: 3 is greater than 2.6.
        ok = isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : x == c.threshold;
        break;
      case ConditionMode::NotEquals:
        ok = isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : x != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, float before, float now) const {
  if (!t.hasExitTime) return true;
  // Without looping the time needs to be reached only once, and the transition may then fire in
  // any later step.
  if (!bound_->states[current_].loop) return now >= t.exitTime;
  // A looping state passes its exit time once per loop: the transition waits for a passage.
  if (now < t.exitTime) return false;
  // With exit time 0.75, a step from 1.70 to 1.80 passes it, as the floors of 0.95 and 1.05
  // differ. A step from 1.80 to 1.90 does not, so conditions that come true there wait for the
  // next loop.
  return before < t.exitTime || std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

// Triggers are cleared here and not when tested, so one stays set until a transition that uses it
// fires.
void Animator::startTransition(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    if (c.mode == ConditionMode::Trigger) values_[c.param].b = false;  // consumed
  }
  // A transition without duration is a plain jump, which also keeps zero out of the division
  // below.
  if (t.duration <= 0.0f) {
    play(bound_->states[t.to].name);
    return;
  }
  // An interrupted transition continues from the state it was heading for.
  if (next_ >= 0) current_ = next_;
  const float rate = 1.0f / t.duration;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    ClipState* s = states_[i];
    if (static_cast<int>(i) == t.to || !s->enabled) continue;
    s->fadeTarget = 0.0f;
    s->fadeRate = rate;
    s->stopWhenFaded = true;
  }
  ClipState& n = stateOf(t.to);
  // A target still fading out from an earlier transition keeps its time and weight and rises from
  // there; a stopped one starts at time 0 and weight 0.
  if (!n.enabled || t.to == current_) {
    n.time = 0.0f;
    if (!n.enabled) n.weight = 0.0f;
  }
  n.enabled = true;
  n.fadeTarget = 1.0f;
  n.fadeRate = rate;
  n.stopWhenFaded = false;
  if (t.to == current_) {
    n.weight = 1.0f;  // a transition into itself restarts the state
    n.fadeRate = 0.0f;
    return;
  }
  next_ = t.to;
}

void Animator::animate(float dt) {
  // Covers a controller that was not yet there when awake() ran.
  if (!bound_ && controller.controller) bind();
  if (!bound_ || current_ < 0) return;
  // Written anew in each step, so changes to speed act at once and a speed set directly on a clip
  // state does not last.
  for (std::size_t i = 0; i < states_.size(); ++i)
    states_[i]->speed = bound_->states[i].speed * speed;
  const float before = normalizedTime();
  mixer_.advance(dt);
  if (next_ >= 0) {
    ClipState& n = stateOf(next_);
    // The fade is over when the target has full weight. Clearing next_ before the search below
    // lets the new current state's own transitions fire in this same step.
    if (n.weight >= 1.0f) {
      current_ = next_;
      next_ = -1;
    }
  }
  const float now = current_ >= 0 ? normalizedTime() : 0.0f;
  const AnimatorTransition* fire = nullptr;
  // Transitions from any state come first and may interrupt a running transition; they do
  // not lead into the state already playing (or already being faded in).
  const int busy = next_ >= 0 ? next_ : current_;
  // The first match in the controller's order wins, so the order of the transitions is their
  // priority.
  for (const AnimatorTransition& t : bound_->transitions) {
    if (t.from == -1 && t.to != busy && conditionsHold(t) && exitTimeReached(t, before, now)) {
      fire = &t;
      break;
    }
  }
  // During a cross-fade the current state's own transitions are not tried; only those from any
  // state can interrupt it.
  if (!fire && next_ < 0) {
    for (const AnimatorTransition& t : bound_->transitions) {
      if (t.from == current_ && conditionsHold(t) && exitTimeReached(t, before, now)) {
        fire = &t;
        break;
      }
    }
  }
  if (fire) startTransition(*fire);
  // Follows the transition, so a jump without a fade shows the new state in this frame.
  mixer_.apply();
}

QUILL_COMPONENT(Animator);

}  // namespace engine
