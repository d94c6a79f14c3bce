// Scene objects: naming, activation, parenting and component ownership.
#include "engine/game_object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace engine {

// Keeps a scene object's names, flags, tree links and component list consistent, and tells the
// scene about each kind of change. Activation changes, from setActive or setParent, run in two
// phases: refreshActive updates the affected subtree and collects its components, then
// settleEnabledCalls lets them receive their callbacks. References to an object go through its
// shared ObjectLife, whose cleared pointer is also what destroyed() tests.
ObjectRef::ObjectRef(const GameObject* object) {
  if (object) life_ = object->life();
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      life_(std::make_shared<ObjectLife>()) {
  life_->object = this;
}

GameObject::~GameObject() {
  // Other holders of the shared life block may outlast the object; clearing the pointer makes them
  // read null rather than a dangling address.
  life_->object = nullptr;
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // The old name is moved out first because the scene is notified after the change and needs both
  // names.
  std::string old = std::move(name_);
  name_ = std::move(name);
  scene_->noteNameChanged(*this, old);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  scene_->noteTagChanged(*this, old);
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  std::vector<Component*> changed;
  // A root has no parent to hide it, so it counts as having an active one.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
  settleEnabledCalls(changed);
}

void GameObject::refreshActive(bool parentActive, std::vector<Component*>& changed) {
  bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through its effective state, so an unchanged state ends
  // the walk. Hiding a parent whose child is already inactive leaves that child's subtree
  // untouched.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->noteLifecycleChanged();
  for (auto& c : components_) {
    c->refreshRunnable();
    changed.push_back(c.get());
  }
  if (!now) ++routineEpoch_;  // hiding stops the object's pending routines
  if (now) scene_->notePossibleStarts(*this);
  for (GameObject* c : children_) c->refreshActive(now, changed);
}

void GameObject::settleEnabledCalls(const std::vector<Component*>& changed) {
  // The whole subtree has its new flags before the first call, so a callback sees the
  // hierarchy as it now is; components are only deleted at the end of a frame.
  for (Component* c : changed) c->syncEnabledCalls();
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // The world pose has to be read before the move, while the transform still resolves through the
  // old parent.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();
  scene_->reparent(*this, parent);
  // The world pose now comes through another chain.
  transform_.markMoved();
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    glm::vec3 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5; the floor avoids
    // dividing by a zero parent scale.
    transform_.setLocalScale(scale / glm::max(ps, glm::vec3(1e-6f)));
  }
  std::vector<Component*> changed;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
  settleEnabledCalls(changed);
}

GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // "Panel/Title" yields "Panel", then "Title", then an empty path that ends the loop. An empty
    // path from the start returns this object.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Going above a root leaves null, which ends the loop and is returned.
      cur = cur->parent_;
      continue;
    }
    const GameObject* next = nullptr;
    for (const GameObject* c : cur->children_) {
      if (c->name_ == part && !c->destroyed()) {
        next = c;
        break;
      }
    }
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
  std::string p = parent_ ? parent_->path() : std::string();
  return p + "/" + name_;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (!c->removed_ && c->type_ && c->type_->name == typeName) return c.get();
  }
  return nullptr;
}

Component* GameObject::getComponentInChildren(std::string_view typeName) const {
  Component* found = nullptr;
  visitDepthFirst(true, [&](const GameObject& o) {
    found = o.getComponent(typeName);
    return found != nullptr;
  });
  return found;
}

Component& GameObject::attach(std::unique_ptr<Component> component, bool runAwake) {
  Component& c = *component;
  c.owner_ = this;
  if (!c.type_) {
    c.type_ = ComponentRegistry::global().find(std::type_index(typeid(c)));
    if (c.type_) c.lifecycle_ = c.type_->lifecycle;
  }
  components_.push_back(std::move(component));
  ++componentsVersion_;
  scene_->noteComponentAdded(c);
  if (runAwake && !c.awoken_) {
    c.awoken_ = true;
    // awake() can run code that destroys this object, so a reference taken beforehand decides
    // whether onEnable may still follow.
    ObjectRef self = ref();
    c.awake();
    if (self) c.syncEnabledCalls();  // onEnable follows awake when active and enabled
  }
  return c;
}

bool GameObject::removeComponent(Component& component) {
  if (component.owner_ != this || component.removed_ || destroyed()) return false;
  // Set before any callback runs, so a nested attempt to remove the same component returns false
  // and look-ups by type name already skip it.
  component.removed_ = true;
  component.cutRefs();
  ++componentsVersion_;
  component.refreshRunnable();  // out of the passes at once, also mid-pass
  scene_->noteComponentRemoved(component);
  component.syncEnabledCalls();  // onDisable now; onDestroy at the end of the frame
  return true;
}

}  // namespace engine
