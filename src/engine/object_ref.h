// Weak handles to scene objects and their components: they read as gone once the object is
// destroyed (or the component removed), so a stored reference can never dangle.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class GameObject;
class Component;

/// A scene object's id: unique within the process run and never reused while it lasts.
using ObjectId = std::uint32_t;
/// Ids from here up are kept for objects the network creates (Scene::instantiateWithId and
/// Scene::reserveNetworkId); ordinary creation never hands them out.
inline constexpr ObjectId kFirstNetworkId = 0x40000000u;

/// Shared between an object and every ObjectRef to it; cleared when the object is destroyed.
struct ObjectLife {
  GameObject* object = nullptr;
};

/// Shared between a component and every ComponentRef to it; cleared when the component is
/// removed or its object destroyed.
struct ComponentLife {
  Component* component = nullptr;
};

/// A weak handle to a GameObject. Empty or gone handles return nullptr from get().
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: implicit from a live object is the common case
  GameObject* get() const { return life_ ? life_->object : nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the handle was set but its object is destroyed.
  bool gone() const { return life_ && !life_->object; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }

 private:
  std::shared_ptr<ObjectLife> life_;
};

/// A weak handle to a component of type T: reads as null from the moment the component is
/// removed (GameObject::removeComponent) or its object destroyed.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component);  // NOLINT: defined in component.h
  T* get() const { return life_ && life_->component ? component_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the handle was set but its component is gone.
  bool gone() const { return life_ && !life_->component; }
  /// The component's object while the component is there (empty otherwise).
  ObjectRef object() const;
  friend bool operator==(const ComponentRef& a, const ComponentRef& b) {
    return a.get() == b.get();
  }

 private:
  std::shared_ptr<ComponentLife> life_;
  T* component_ = nullptr;
};

/// The name the scene data and older code use for a component reference.
template <class T>
using Ref = ComponentRef<T>;

}  // namespace engine
