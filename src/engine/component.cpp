// Component helpers that reach the engine: routines, enable flag, type name.
#include "engine/component.h"

#include <stdexcept>
#include <string>

#include "engine/data/registry.h"
#include "engine/engine.h"

namespace engine {

// Connects a component to its engine and scene, and keeps its cached state in step with what it is
// derived from. setEnabled() updates the runnable flag, tells the scene, and runs the callbacks
// last, when the rest is settled.
Engine& Component::engine() const {
  return owner_->scene().engine();
}

void* Component::serviceOrThrow(const std::type_info& type) const {
  if (void* found = engine().findService(type)) return found;
  throw std::logic_error(std::string("engine service not provided: ") + type.name());
}

Component::~Component() {
  // ComponentRefs share this record and may outlive the component, so it must stop pointing here.
  if (life_) life_->component = nullptr;
}

const std::shared_ptr<ComponentLife>& Component::life() const {
  if (!life_) {
    life_ = std::make_shared<ComponentLife>();
    // A record first asked for after removal starts out null, just as if cutRefs() had run on it.
    bool live = !removed_ && !(owner_ && owner_->destroyed());
    life_->component = live ? const_cast<Component*>(this) : nullptr;
  }
  return life_;
}

void Component::cutRefs() {
  if (life_) life_->component = nullptr;
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  refreshRunnable();
  if (!owner_) return;
  owner_->scene().noteLifecycleChanged();
  // A component enabled for the first time may still be waiting for its start().
  if (enabled && !started_) scene().notePossibleStart(*this);
  syncEnabledCalls();
}

void Component::refreshRunnable() {
  bool now = started_ && enabled_ && !removed_ && owner_ && owner_->activeInHierarchy();
  if (now == runnable_) return;
  runnable_ = now;
  owner_->scene().noteRunnableChanged(*this);
}

void Component::syncEnabledCalls() {
  // Only awoken components get the calls: a trial build of a scene never wakes anything.
  bool want = awoken_ && isActiveAndEnabled();
  if (want == enableCalled_) return;
  // Stored before the callback, so a setEnabled() made inside it compares against the new state
  // and does not repeat the call.
  enableCalled_ = want;
  if (want) {
    onEnable();
  } else {
    onDisable();
  }
}

void Component::startRoutine(double seconds, std::function<void()> fn) {
  Engine& e = engine();
  // The due time is absolute: 0.5 seconds asked for at game time 12 falls due at 12.5.
  e.routines().start(*this, e.time().time + seconds, std::move(fn));
}

void Component::stopAllRoutines() {
  engine().routines().stopAll(*this);
}

const std::string& Component::typeName() const {
  static const std::string unregistered = "(code component)";
  return type_ ? type_->name : unregistered;
}

}  // namespace engine
