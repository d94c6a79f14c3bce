// Weak handles to scene objects and their components: they read as gone once the
// object is destroyed, so a stored reference can never dangle.
#pragma once

#include <memory>

namespace engine {

class GameObject;

/// Shared between an object and every ObjectRef to it; cleared when the object is destroyed.
struct ObjectLife {
  GameObject* object = nullptr;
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

/// A weak handle to a component of type T on some object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: defined in component.h
  T* get() const { return object_ ? component_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return object_; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace engine
