// A scene object: name, tag, layer, active flag, transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/object_ref.h"
#include "engine/transform.h"

namespace engine {

class Component;
class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer = 0;

  /// The object's own flag; activeInHierarchy() also needs every parent active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed(); }
  /// Shows or hides the object and its subtree. Hiding stops the subtree's delayed routines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Re-parents the object; keeps its world position when keepWorld is set.
  void setParent(GameObject* parent, bool keepWorld = true);
  /// A descendant by relative path ("Panel/Title"), or nullptr.
  GameObject* findChild(std::string_view path) const;
  /// "/Root/Child/Leaf".
  std::string path() const;

  // Components -------------------------------------------------------------------
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// First component of type T (or derived from T) on this object.
  template <class T>
  T* getComponent() const;
  /// First component of type T on this object or its descendants, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  /// First component whose registered type name is `typeName`.
  Component* getComponent(std::string_view typeName) const;
  /// Same, searching this object and then its descendants depth first.
  Component* getComponentInChildren(std::string_view typeName) const;
  /// Adds a component built in code; its awake() runs at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  /// Adds an already built component (used by the loader, which runs awake itself).
  Component& attach(std::unique_ptr<Component> component, bool runAwake);
  /// Takes a component off this object: it stops running and ComponentRefs to it read as
  /// null at once (onDisable runs then), and it is deleted at the end of the frame, after
  /// its onDestroy(). False if it is not on this object or already removed.
  bool removeComponent(Component& component);
  /// Removes the first component of type T; false if there is none.
  template <class T>
  bool removeComponent();
  /// Changes whenever a component is added or removed (cached look-ups key off it).
  std::uint32_t componentsVersion() const { return componentsVersion_; }

  Scene& scene() const { return *scene_; }
  ObjectRef ref() const { return ObjectRef(this); }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }
  /// True from the moment destroy() took effect for this object (refs read as gone).
  bool destroyed() const { return life_->object == nullptr; }

  /// Objects marked so survive scene changes.
  void setDontDestroyOnLoad(bool keep = true) { dontDestroy_ = keep; }
  bool dontDestroyOnLoad() const { return dontDestroy_; }

  /// Position in scene order (depth first from the roots; objects destroyed this frame keep
  /// their places until they are removed), kept current by the scene.
  std::uint32_t order() const { return order_; }
  /// Unique within the process run, never reused; Scene::findById finds the object by it.
  ObjectId id() const { return id_; }
  /// Incremented when the object is hidden or destroyed; delayed routines that began
  /// before that see a different value and do not run.
  std::uint32_t routineEpoch() const { return routineEpoch_; }

 private:
  friend class Scene;
  /// Updates activeInHierarchy for the subtree; components whose active-and-enabled state
  /// may have changed are appended to `changed` (their calls run once the walk is done).
  void refreshActive(bool parentActive, std::vector<Component*>& changed);
  /// Runs the onEnable/onDisable calls the collected components are owed.
  static void settleEnabledCalls(const std::vector<Component*>& changed);
  /// Calls visit(object) depth first from this object until it returns true.
  template <class Visit>
  bool visitDepthFirst(bool includeInactive, Visit&& visit) const;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroy_ = false;
  // The tree right before the transform: a moved-transform cascade reads both.
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<ObjectLife> life_;
  std::uint32_t order_ = 0;
  bool leaving_ = false;  ///< being removed at the end of this frame
  std::size_t slot_ = 0;  ///< place in the scene's list of owned objects
  bool relist_ = false;   ///< moved in scene order since the pass lists were built
  ObjectId id_ = 0;
  std::uint32_t routineEpoch_ = 0;
  std::uint32_t componentsVersion_ = 0;
};

}  // namespace engine
