// Scene bookkeeping: scene order, look-up indices, destroy, instantiate and scene changes.
#include "engine/scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

void eraseValue(std::vector<GameObject*>& v, GameObject* o) {
  std::erase(v, o);
}

void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (GameObject* c : o.children()) collectSubtree(*c, out);
}

// Ids are counted for the whole process, so that no id is ever handed out twice while the
// game runs, across scene changes and trial builds alike.
ObjectId& nextOrdinaryId() {
  static ObjectId next = 1;
  return next;
}
ObjectId& nextNetworkId() {
  static ObjectId next = kFirstNetworkId;
  return next;
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
  clearAll();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  ObjectId id = idOverride_;
  idOverride_ = 0;
  if (id == 0) {
    ObjectId& next = nextOrdinaryId();
    if (next >= kFirstNetworkId) throw std::overflow_error("out of object ids");
    id = next++;
  }
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.id_ = id;
  byId_[id] = &o;
  o.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  noteLifecycleChanged();
  // Last among its parent's children, so right behind the parent's subtree as it stands.
  const auto at = static_cast<std::uint32_t>(parent ? subtreeEnd(*parent) : ordered_.size());
  if (parent) {
    parent->children_.push_back(&o);
    o.parent_ = parent;
    std::vector<Component*> none;  // a new object has no components yet
    o.refreshActive(parent->activeInHierarchy_, none);
  } else {
    roots_.push_back(&o);
  }
  placeNew(o, at);
  return o;
}

void Scene::reparent(GameObject& o, GameObject* parent) {
  if (o.parent_) {
    eraseValue(o.parent_->children_, &o);
  } else {
    eraseValue(roots_, &o);
  }
  o.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  moveInOrder(o);
  noteLifecycleChanged();  // which colliders belong to one thing may have changed
}

GameObject* Scene::findById(ObjectId id) const {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->destroyed()) return nullptr;
  return it->second;
}

ObjectId Scene::reserveNetworkId() {
  ObjectId& next = nextNetworkId();
  if (next == 0) throw std::overflow_error("out of network object ids");
  return next++;  // wraps to 0 after the last id, caught above on the next call
}

GameObject* Scene::instantiateWithId(std::string_view prefab, ObjectId id, glm::vec3 position,
                                     glm::quat rotation, GameObject* parent) {
  if (id < kFirstNetworkId) {
    log("instantiate failed: id " + std::to_string(id) + " is not a network id");
    return nullptr;
  }
  if (byId_.count(id)) {
    log("instantiate failed: id " + std::to_string(id) + " is taken");
    return nullptr;
  }
  // The loader creates the root first: it takes the id, its children get ordinary ones.
  idOverride_ = id;
  GameObject* made = instantiate(prefab, position, rotation, parent);
  idOverride_ = 0;
  return made;
}

void Scene::setTrackMoves(bool track) {
  trackMoves_ = track;
  if (!track) clearMoved();
}

void Scene::clearMoved() {
  for (Transform* t : moved_) t->listedMoved_ = false;
  moved_.clear();
}

void Scene::awakeBatch(const std::vector<GameObject*>& objects) {
  std::vector<ObjectRef> refs(objects.begin(), objects.end());
  for (const ObjectRef& r : refs) {
    GameObject* o = r.get();
    if (!o) continue;  // an earlier awake destroyed it
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_) continue;
      c->awoken_ = true;
      c->awake();
    }
  }
  // onEnable only once the whole batch is awake, so that it may look at any of its objects.
  for (const ObjectRef& r : refs) {
    GameObject* o = r.get();
    if (!o) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      o->components_[i]->syncEnabledCalls();
    }
  }
}

void Scene::noteComponentAdded(Component& c) {
  std::vector<Component*>& index = byType_[std::type_index(typeid(c))];
  const std::uint32_t at = c.owner_->order_;
  if (orderDirty_ || index.empty() || index.back()->owner_->order_ <= at) {
    index.push_back(&c);
  } else {
    // After the components of objects before it or on the same object (the order added).
    auto it = std::upper_bound(index.begin(), index.end(), at, [](std::uint32_t key, Component* e) {
      return key < e->owner_->order_;
    });
    index.insert(it, &c);
  }
  c.addedSeq_ = ++addedCount_;
  pendingStarts_.push_back(&c);
  pendingStartsDirty_ = true;
  // Not listed for the passes until it runs (started, enabled, active): see noteRunnableChanged.
  noteLifecycleChanged();
}

void Scene::noteComponentRemoved(Component& c) {
  removedComponents_.push_back(&c);
  engine_->routines().stopAll(c);
  noteLifecycleChanged();
}

void Scene::noteNameChanged(GameObject& o, const std::string& oldName) {
  moveInIndex(byName_, oldName, o.name_, o);
}

void Scene::noteTagChanged(GameObject& o, const std::string& oldTag) {
  moveInIndex(byTag_, oldTag, o.tag_, o);
}

GameObject* Scene::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  if (orderDirty_) rebuildOrder();
  auto it = byName_.find(rootName);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (o->parent_ || o->destroyed()) continue;
    if (rest.empty()) return o;
    if (GameObject* found = o->findChild(rest)) return found;
  }
  return nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return findByPath(nameOrPath);
  if (orderDirty_) rebuildOrder();
  auto it = byName_.find(nameOrPath);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (o->activeInHierarchy()) return o;
  }
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  if (orderDirty_) rebuildOrder();
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (o->activeInHierarchy()) return o;
  }
  return nullptr;
}

ObjectView Scene::findAllWithTag(std::string_view tag) const {
  if (orderDirty_) rebuildOrder();
  auto it = byTag_.find(tag);
  return ObjectView(it == byTag_.end() ? nullptr : &it->second);
}

const std::vector<Component*>* Scene::typeIndex(std::type_index type) const {
  if (orderDirty_) rebuildOrder();
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : &it->second;
}

Component* Scene::findFirstOfType(std::type_index type) const {
  return ComponentView<Component>(typeIndex(type)).front();
}

void Scene::markDestroyed(GameObject& o) {
  for (GameObject* c : o.children_) markDestroyed(*c);
  ++o.routineEpoch_;
  o.life_->object = nullptr;  // every ObjectRef to it reads as gone from now on
  for (auto& c : o.components_) {
    c->cutRefs();
    c->refreshRunnable();
  }
}

void Scene::destroy(GameObject& object, double delaySeconds) {
  if (object.destroyed()) return;
  if (delaySeconds > 0.0) {
    delayedDestroys_.push_back({object.ref(), engine_->time().time + delaySeconds});
    return;
  }
  markDestroyed(object);
  destroyedNow_.push_back(&object);
  liveDirty_ = true;
  noteLifecycleChanged();
  // onDisable at once, once the whole subtree reads as gone; onDestroy at the end of the frame.
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->syncEnabledCalls();
  }
}

void Scene::updateDelayedDestroys(double now) {
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    PendingDestroy& d = delayedDestroys_[i];
    if (!d.object) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (now + 1e-9 >= d.due) {
      GameObject* o = d.object.get();
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      destroy(*o);
    } else {
      ++i;
    }
  }
}

void Scene::deleteRemovedComponents() {
  // onDestroy may remove more components: take the list as it grows.
  for (std::size_t i = 0; i < removedComponents_.size(); ++i) {
    Component* c = removedComponents_[i];
    if (c->owner_->destroyed()) continue;  // goes with its object
    if (!c->awoken_) continue;
    c->awoken_ = false;  // onDestroy runs once, even if it destroys the object too
    c->onDestroy();
  }
  std::vector<Component*> doomed;
  doomed.swap(removedComponents_);
  std::unordered_set<const Component*> gone;
  for (Component* c : doomed) {
    if (!c->owner_->destroyed()) gone.insert(c);
  }
  if (gone.empty()) return;
  auto isGone = [&](const Component* c) { return gone.count(c) != 0; };
  for (auto& [type, v] : byType_) std::erase_if(v, isGone);
  std::erase_if(pendingStarts_, isGone);
  std::erase_if(joiners_, isGone);
  std::vector<std::unique_ptr<Component>> dying;
  for (Component* c : doomed) {
    if (!gone.count(c)) continue;
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    dying.push_back(std::move(*it));
    list.erase(it);
  }
  listsDirty_ = true;  // the objects keep their places; only places on the object shift
  // Deleted last, when no index holds them any more.
  dying.clear();
}

bool Scene::removeDestroyed() {
  if (!removedComponents_.empty()) deleteRemovedComponents();
  if (destroyedNow_.empty()) return false;
  std::vector<GameObject*> doomed;
  for (GameObject* root : destroyedNow_) collectSubtree(*root, doomed);
  destroyedNow_.clear();
  for (GameObject* o : doomed) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->onDestroy();
    }
  }
  // Each once (a subtree destroyed after one of its children is collected twice).
  std::vector<GameObject*> leavingNow;
  leavingNow.reserve(doomed.size());
  for (GameObject* o : doomed) {
    if (o->leaving_) continue;
    o->leaving_ = true;
    leavingNow.push_back(o);
  }
  auto ownerLeaving = [](const Component* c) { return c->owner_->leaving_; };
  std::vector<const Transform*> listedGone;
  for (GameObject* o : leavingNow) {
    auto id = byId_.find(o->id_);
    if (id != byId_.end() && id->second == o) byId_.erase(id);
    sources_.erase(o->id_);
    if (o->transform_.listedMoved_) listedGone.push_back(&o->transform_);
  }
  if (!listedGone.empty()) {
    // By address only (a transform can be listed more than once): the listed transforms of
    // the rest of the scene are not looked into.
    std::sort(listedGone.begin(), listedGone.end());
    std::erase_if(moved_, [&](const Transform* t) {
      return std::binary_search(listedGone.begin(), listedGone.end(), t);
    });
  }
  dropLeaving(leavingNow);
  std::erase_if(pendingStarts_, ownerLeaving);
  std::erase_if(removedComponents_, ownerLeaving);
  std::erase_if(joiners_, ownerLeaving);
  for (GameObject* o : leavingNow) {
    if (o->parent_ && !o->parent_->leaving_) eraseValue(o->parent_->children_, o);
  }
  std::erase_if(roots_, [](const GameObject* o) { return o->leaving_; });
  // Out of the owned list by their slots (its order means nothing), deleted in the order
  // they were collected, parents before children.
  std::vector<std::unique_ptr<GameObject>> dying;
  dying.reserve(leavingNow.size());
  for (GameObject* o : leavingNow) {
    const std::size_t slot = o->slot_;
    dying.push_back(std::move(objects_[slot]));
    if (slot + 1 != objects_.size()) {
      objects_[slot] = std::move(objects_.back());
      objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
  }
  dying.clear();
  listsDirty_ = true;  // drops the blanks the destroyed components left
  noteLifecycleChanged();
  return true;
}

void Scene::clearForSceneChange() {
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    if (!root->dontDestroy_) destroy(*root);
  }
  delayedDestroys_.clear();
  removeDestroyed();
}

void Scene::clearAll() {
  for (GameObject* root : std::vector<GameObject*>(roots_)) destroy(*root);
  delayedDestroys_.clear();
  removeDestroyed();
}

void Scene::rememberSource(const GameObject& object, std::shared_ptr<const void> source,
                           std::string origin) {
  sources_[object.id_] = Source{std::move(source), std::move(origin)};
}

const Scene::Source* Scene::sourceOf(const GameObject& object) const {
  auto it = sources_.find(object.id_);
  return it == sources_.end() ? nullptr : &it->second;
}

GameObject* Scene::instantiate(std::string_view prefab, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
  try {
    nlohmann::json def = {{"prefab", std::string(prefab)}};
    SceneLoader loader(*this, engine_->assets());
    return loader.instantiate(def, "prefab '" + std::string(prefab) + "'", parent, &position,
                              &rotation);
  } catch (const std::exception& e) {
    log(std::string("instantiate failed: ") + e.what());
    return nullptr;
  }
}

GameObject* Scene::instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
  const Source* src = sourceOf(original);
  if (!src) {
    log("instantiate failed: object '" + original.path() + "' was not made from scene data");
    return nullptr;
  }
  try {
    const auto& def = *static_cast<const nlohmann::json*>(src->data.get());
    SceneLoader loader(*this, engine_->assets());
    return loader.instantiate(def, src->origin, parent, &position, &rotation);
  } catch (const std::exception& e) {
    log(std::string("instantiate failed: ") + e.what());
    return nullptr;
  }
}

}  // namespace engine
