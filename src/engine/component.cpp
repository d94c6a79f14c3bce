// Component helpers that reach the engine: routines, enable flag, type name.
#include "engine/component.h"

#include <stdexcept>
#include <string>

#include "engine/data/registry.h"
#include "engine/engine.h"

namespace engine {

Engine& Component::engine() const {
  return owner_->scene().engine();
}

void* Component::serviceOrThrow(const std::type_info& type) const {
  if (void* found = engine().findService(type)) return found;
  throw std::logic_error(std::string("engine service not provided: ") + type.name());
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  refreshRunnable();
  if (enabled && !started_) scene().notePossibleStarts();
}

void Component::refreshRunnable() {
  bool now = started_ && enabled_ && owner_ && owner_->activeInHierarchy();
  if (now == runnable_) return;
  runnable_ = now;
  owner_->scene().noteRunnableChanged(*this);
}

void Component::startRoutine(double seconds, std::function<void()> fn) {
  Engine& e = engine();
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
