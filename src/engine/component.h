// The base of every game component and the lifecycle the engine drives it through.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
/// batch before any start()); onEnable() right after the batch's awakes if active and
/// enabled; start() once before the first update(), in the first frame the component is
/// active and enabled; then update(), lateUpdate() and onGui() every frame while active and
/// enabled. onDisable() when it stops being active and enabled, onDestroy() when it is
/// removed. See ARCHITECTURE.md for the whole frame.
class Component {
 public:
  virtual ~Component();

  virtual void awake() {}
  /// Became active and enabled: after awake() on creation, setEnabled(true), or its object
  /// (or a parent) shown. Always before start() and after awake().
  virtual void onEnable() {}
  /// Stopped being active and enabled: disabled, object (or a parent) hidden, destroyed or the
  /// component removed. Runs at once, and always before onDestroy().
  virtual void onDisable() {}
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
  /// The component is being removed (end of frame after destroy() or removeComponent(), or
  /// a scene change).
  virtual void onDestroy() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, on an active object that is not destroyed, and not removed.
  bool isActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_ && owner_->activeInHierarchy();
  }
  bool started() const { return started_; }
  /// True from the moment GameObject::removeComponent took it off: look-ups skip it and
  /// ComponentRefs to it read as null (as they do once its object is destroyed).
  bool removed() const { return removed_; }
  /// The record ComponentRefs share; made on first use.
  const std::shared_ptr<ComponentLife>& life() const;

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
  /// Calls onEnable()/onDisable() if the active-and-enabled state moved since the last call
  /// (idempotent, so nested changes from inside a callback settle correctly).
  void syncEnabledCalls();
  /// Makes every ComponentRef to it read as null (removal, or its object destroyed).
  void cutRefs();
  bool runnable_ = false;
  bool enableCalled_ = false;  ///< onEnable ran and onDisable has not run since
  bool removed_ = false;
  mutable std::shared_ptr<ComponentLife> life_;
  /// Where this component sits in the scene's update, late-update and GUI lists (-1: not
  /// there), so that it can be blanked out when it stops running in the middle of a pass.
  std::int32_t listSlot_[3] = {-1, -1, -1};
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
  /// Could not start when its start came up (hidden or disabled): set aside until its object
  /// is shown or it is enabled, when the scene queues it again.
  bool waitingStart_ = false;
  /// When it was added to the scene: the components of one object start in this order.
  std::uint64_t addedSeq_ = 0;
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
    if (c->removed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
bool GameObject::removeComponent() {
  T* c = getComponent<T>();
  return c && removeComponent(*c);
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
      if (c->removed_) continue;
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
ComponentRef<T>::ComponentRef(T* component) {
  if (component && !component->removed()) {
    life_ = component->life();
    component_ = component;
  }
}

template <class T>
ObjectRef ComponentRef<T>::object() const {
  T* c = get();
  return c ? ObjectRef(&c->gameObject()) : ObjectRef();
}

}  // namespace engine
