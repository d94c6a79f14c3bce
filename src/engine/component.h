// The base of every game component and the lifecycle the engine drives it through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/game_object.h"

namespace engine {

class Engine;
class Gui;
class Collider;
struct Collision;
struct ComponentType;

/// Which lifecycle calls a component type actually overrides; the engine only queues
/// components for the per-frame passes they take part in.
struct LifecycleMask {
  bool update = true;
  bool lateUpdate = true;
  bool gui = true;
};

/// Base class of all components. Override only the callbacks you need.
///
/// Order: awake() at creation (for every component of a newly loaded or instantiated
/// batch before any start()); start() once before the first update(), in the first frame
/// the component is active and enabled; then update(), lateUpdate() and onGui() every
/// frame while active and enabled. See ARCHITECTURE.md for the whole frame.
class Component {
 public:
  virtual ~Component() = default;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onGui(Gui&) {}
  /// A press began over this object's collider (or a script tapped the object).
  virtual void onMouseDown() {}
  /// The press that began over this object ended.
  virtual void onMouseUp() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  /// The object is being removed (end of frame after destroy(), or scene change).
  virtual void onDestroy() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, on an active object that is not destroyed.
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
  bool started() const { return started_; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Scene& scene() const { return owner_->scene(); }
  Engine& engine() const;
  /// A service the game provided to the engine (the preferences store, the clock, ...).
  template <class T>
  T& service() const {
    return *static_cast<T*>(serviceOrThrow(typeid(T)));
  }

  /// Runs fn after `seconds` of scaled game time, after that frame's updates. The routine
  /// stops if this object is destroyed or hidden first; disabling the component does not.
  void startRoutine(double seconds, std::function<void()> fn);
  /// Cancels every pending routine this component started.
  void stopAllRoutines();

  /// The registered type (name, fields, operations); nullptr for unregistered code-only types.
  const ComponentType* type() const { return type_; }
  const std::string& typeName() const;
  LifecycleMask lifecycle() const { return lifecycle_; }

 private:
  // Looks the service up in the engine; throws std::logic_error naming it when missing.
  void* serviceOrThrow(const std::type_info& type) const;

  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class ComponentRegistry;
  template <class T>
  friend LifecycleMask lifecycleOf();
  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  LifecycleMask lifecycle_;
  /// Cached "started, enabled, on an active live object": the per-frame passes test this one
  /// flag instead of walking to the object (kept current by the scene and the engine).
  void refreshRunnable();
  bool runnable_ = false;
  /// Where this component sits in the scene's update, late-update and GUI lists (-1: not
  /// there), so that it can be blanked out when it stops running in the middle of a pass.
  std::int32_t listSlot_[3] = {-1, -1, -1};
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
};

/// Computes which per-frame callbacks T overrides (decltype of a member that T does not
/// redeclare names Component as its class).
template <class T>
LifecycleMask lifecycleOf() {
  LifecycleMask m;
  m.update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  m.lateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
  m.gui = !std::is_same_v<decltype(&T::onGui), void (Component::*)(Gui&)>;
  return m;
}

// ---- template definitions that need Component complete --------------------------------

template <class Visit>
bool GameObject::visitDepthFirst(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy()) return false;
  if (visit(*this)) return true;
  for (const GameObject* child : children_) {
    if (child->visitDepthFirst(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  visitDepthFirst(includeInactive, [&](const GameObject& o) {
    found = o.getComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  visitDepthFirst(includeInactive, [&](const GameObject& o) {
    for (const auto& c : o.components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return false;
  });
  return out;
}

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  owned->lifecycle_ = lifecycleOf<T>();
  attach(std::move(owned), /*runAwake=*/true);
  return ref;
}

template <class T>
Ref<T>::Ref(T* component)
    : object_(component ? &component->gameObject() : nullptr), component_(component) {}

}  // namespace engine
