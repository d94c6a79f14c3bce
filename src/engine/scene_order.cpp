// Scene order maintained change by change: placing new and re-parented objects, dropping
// removed ones, the sorted look-up indices and the per-pass component lists.
#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {
namespace {

bool objectBefore(const GameObject* a, const GameObject* b) {
  return a->order() < b->order();
}

/// Inserts after every entry that comes before it or at its place: for components of one
/// object this keeps the order they were added in, as on the object.
void insertObject(std::vector<GameObject*>& v, GameObject* o) {
  if (v.empty() || v.back()->order() < o->order()) {
    v.push_back(o);  // the usual case: made last, placed last
    return;
  }
  v.insert(std::upper_bound(v.begin(), v.end(), o, objectBefore), o);
}

void insertComponent(std::vector<Component*>& v, Component* c) {
  const std::uint32_t at = c->gameObject().order();
  if (v.empty() || v.back()->gameObject().order() <= at) {
    v.push_back(c);
    return;
  }
  auto it = std::upper_bound(v.begin(), v.end(), at, [](std::uint32_t key, const Component* e) {
    return key < e->gameObject().order();
  });
  v.insert(it, c);
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (GameObject* c : o.children()) collect(*c, out);
}

std::size_t placeOnObject(const Component* c) {
  const auto& list = c->gameObject().components();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == c) return i;
  }
  return list.size();
}

/// Pass-list order: the objects' scene order, then the order on the object.
bool componentBefore(const Component* a, const Component* b) {
  const GameObject& oa = a->gameObject();
  const GameObject& ob = b->gameObject();
  if (&oa != &ob) return oa.order() < ob.order();
  return placeOnObject(a) < placeOnObject(b);
}

/// Removes the entries at the places `at` (any order) in one pass from the first of them;
/// returns that first place.
template <class T>
std::size_t eraseAt(std::vector<T>& v, std::vector<std::size_t>& at) {
  if (at.empty()) return v.size();
  std::sort(at.begin(), at.end());
  std::size_t out = at.front(), next = 0;
  for (std::size_t i = at.front(); i < v.size(); ++i) {
    if (next < at.size() && at[next] == i) {
      ++next;
      continue;
    }
    v[out++] = v[i];
  }
  const std::size_t first = at.front();
  v.resize(out);
  return first;
}

/// Same for places in several vectors at once.
template <class T>
void eraseGrouped(std::vector<std::pair<std::vector<T>*, std::size_t>>& places) {
  std::sort(places.begin(), places.end());
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < places.size();) {
    std::vector<T>* v = places[i].first;
    at.clear();
    for (; i < places.size() && places[i].first == v; ++i) at.push_back(places[i].second);
    eraseAt(*v, at);
  }
}

/// Stands in a pass list for a component that stopped running during the pass.
class Blank final : public Component {};
Blank& blank() {
  static Blank b;
  return b;
}

}  // namespace

void Scene::renumberFrom(std::size_t from) const {
  for (std::size_t i = from; i < ordered_.size(); ++i) {
    ordered_[i]->order_ = static_cast<std::uint32_t>(i);
  }
}

std::uint32_t Scene::subtreeEnd(const GameObject& o) const {
  const GameObject* last = &o;
  while (!last->children_.empty()) last = last->children_.back();
  return last->order_ + 1;
}

void Scene::placeNew(GameObject& o, std::uint32_t at) {
  liveDirty_ = true;
  if (orderDirty_) {
    // Everything is renumbered and sorted before the next look-up.
    byName_[o.name_].push_back(&o);
    byTag_[o.tag_].push_back(&o);
    return;
  }
  ordered_.insert(ordered_.begin() + at, &o);
  renumberFrom(at);  // the ones behind shift by one, their relative order unchanged
  insertObject(byName_[o.name_], &o);
  insertObject(byTag_[o.tag_], &o);
}

void Scene::moveInIndex(NameIndex& index, const std::string& from, const std::string& to,
                        GameObject& o) {
  auto it = index.find(from);
  if (it != index.end()) std::erase(it->second, &o);
  std::vector<GameObject*>& entries = index[to];
  if (orderDirty_) {
    entries.push_back(&o);  // the next full re-sort places it
  } else {
    insertObject(entries, &o);
  }
}

void Scene::unindexSubtree(const std::vector<GameObject*>& subtree) {
  for (GameObject* o : subtree) {
    std::erase(byName_[o->name_], o);
    std::erase(byTag_[o->tag_], o);
    for (const auto& c : o->components_) {
      const Component& component = *c;  // typeid of a plain reference: no call inside it
      std::erase(byType_[std::type_index(typeid(component))], c.get());
    }
  }
}

void Scene::indexSubtree(const std::vector<GameObject*>& subtree) {
  for (GameObject* o : subtree) {
    insertObject(byName_[o->name_], o);
    insertObject(byTag_[o->tag_], o);
    for (const auto& c : o->components_) {
      const Component& component = *c;
      insertComponent(byType_[std::type_index(typeid(component))], c.get());
    }
  }
}

void Scene::moveInOrder(GameObject& o) {
  liveDirty_ = listsDirty_ = true;
  if (orderDirty_) return;
  std::vector<GameObject*> subtree;
  collect(o, subtree);
  // Out of the indices under the old keys; the entries of every other object keep their
  // relative order through the move, so the indices stay sorted without them.
  unindexSubtree(subtree);
  const std::size_t from = o.order_;
  ordered_.erase(ordered_.begin() + static_cast<std::ptrdiff_t>(from),
                 ordered_.begin() + static_cast<std::ptrdiff_t>(from + subtree.size()));
  renumberFrom(from);
  // The new place: after the previous sibling's subtree, or right after the new parent.
  std::size_t at = ordered_.size();
  if (GameObject* p = o.parent_) {
    const auto& siblings = p->children_;  // `o` is the last one now
    at = siblings.size() >= 2 ? subtreeEnd(*siblings[siblings.size() - 2]) : p->order_ + 1;
  }
  ordered_.insert(ordered_.begin() + static_cast<std::ptrdiff_t>(at), subtree.begin(),
                  subtree.end());
  renumberFrom(std::min(from, at));
  indexSubtree(subtree);
  // The pass lists take their components out and back in at the new places when rebuilt
  // (the pass under way keeps walking the lists as they are).
  for (GameObject* s : subtree) {
    if (s->relist_) continue;
    s->relist_ = true;
    relisted_.push_back(s);
    for (const auto& c : s->components_) {
      if (c->runnable_) joiners_.push_back(c.get());
    }
  }
}

void Scene::dropLeaving(const std::vector<GameObject*>& doomed) {
  liveDirty_ = true;
  if (orderDirty_) {
    auto leaving = [](const GameObject* o) { return o->leaving_; };
    for (auto* index : {&byName_, &byTag_}) {
      for (auto& [key, v] : *index) std::erase_if(v, leaving);
    }
    for (auto& [type, v] : byType_) {
      std::erase_if(v, [](const Component* c) { return c->owner_->leaving_; });
    }
    std::erase_if(relisted_, leaving);
    return;
  }
  // The keys are exact, so each entry is found by binary search and every index closes up
  // in one pass from its first removed entry: the entries behind are not looked into.
  std::vector<std::pair<std::vector<GameObject*>*, std::size_t>> objectPlaces;
  std::vector<std::pair<std::vector<Component*>*, std::size_t>> componentPlaces;
  std::vector<std::size_t> orderPlaces;
  for (GameObject* o : doomed) {
    orderPlaces.push_back(o->order_);
    for (auto* v : {&byName_[o->name_], &byTag_[o->tag_]}) {
      auto it = std::lower_bound(v->begin(), v->end(), o, objectBefore);
      if (it == v->end() || *it != o) throw std::logic_error("scene index out of order");
      objectPlaces.emplace_back(v, static_cast<std::size_t>(it - v->begin()));
    }
    for (const auto& c : o->components_) {
      const Component& component = *c;
      auto& v = byType_[std::type_index(typeid(component))];
      auto it = std::lower_bound(
          v.begin(), v.end(), o->order_,
          [](const Component* e, std::uint32_t key) { return e->owner_->order_ < key; });
      while (it != v.end() && *it != c.get()) ++it;  // after those before it on the object
      if (it == v.end()) throw std::logic_error("scene index out of order");
      componentPlaces.emplace_back(&v, static_cast<std::size_t>(it - v.begin()));
    }
  }
  eraseGrouped(objectPlaces);
  eraseGrouped(componentPlaces);
  std::erase_if(relisted_, [](const GameObject* o) { return o->leaving_; });
  const std::size_t first = eraseAt(ordered_, orderPlaces);
  renumberFrom(first);  // the rest close up, in the same relative order
}

void Scene::rebuildOrder() const {
  ordered_.clear();
  ordered_.reserve(objects_.size());
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Destroyed objects keep their places until they are removed (see ordered_).
    o->order_ = static_cast<std::uint32_t>(ordered_.size());
    ordered_.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (auto& [name, v] : byName_) std::sort(v.begin(), v.end(), objectBefore);
  for (auto& [tag, v] : byTag_) std::sort(v.begin(), v.end(), objectBefore);
  for (auto& [type, v] : byType_) {
    std::stable_sort(v.begin(), v.end(), [](const Component* a, const Component* b) {
      return a->owner_->order_ < b->owner_->order_;
    });
  }
  orderDirty_ = false;
  listsFull_ = liveDirty_ = true;
}

const std::vector<GameObject*>& Scene::objectsInOrder() const {
  if (orderDirty_) rebuildOrder();
  if (liveDirty_) {
    live_.clear();
    for (GameObject* o : ordered_) {
      if (!o->destroyed()) live_.push_back(o);
    }
    liveDirty_ = false;
  }
  return live_;
}

void Scene::rebuildLists() {
  if (orderDirty_) rebuildOrder();
  // Many newcomers at once (a scene just loaded): one walk is cheaper than the merge.
  if (listsFull_ || joiners_.size() * 4 > ordered_.size()) {
    fullLists();
  } else {
    mergeLists();
  }
  for (GameObject* o : relisted_) o->relist_ = false;
  relisted_.clear();
  joiners_.clear();
  listsDirty_ = listsFull_ = false;
}

void Scene::fullLists() {
  std::vector<Component*>* lists[3] = {&updateList_, &lateList_, &guiList_};
  for (auto* l : lists) {
    for (Component* c : *l) {
      if (c != &blank()) c->listSlot_[0] = c->listSlot_[1] = c->listSlot_[2] = -1;
    }
    l->clear();
  }
  // Only components that run are listed, so the passes call them without further checks.
  for (GameObject* o : ordered_) {
    for (const auto& c : o->components_) {
      if (!c->runnable_) continue;
      const bool in[3] = {c->lifecycle_.update, c->lifecycle_.lateUpdate, c->lifecycle_.gui};
      for (int k = 0; k < 3; ++k) {
        if (!in[k]) continue;
        c->listSlot_[k] = static_cast<std::int32_t>(lists[k]->size());
        lists[k]->push_back(c.get());
      }
    }
  }
}

void Scene::mergeLists() {
  // The same lists as a full walk: what stopped leaves, what moved leaves and comes back
  // with what started, each at its place in scene order.
  std::erase_if(joiners_, [](const Component* c) { return !c->runnable_; });
  std::sort(joiners_.begin(), joiners_.end(), componentBefore);
  joiners_.erase(std::unique(joiners_.begin(), joiners_.end()), joiners_.end());
  std::vector<Component*>* lists[3] = {&updateList_, &lateList_, &guiList_};
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = *lists[k];
    std::erase_if(list, [k](Component* c) {
      if (c == &blank()) return true;
      if (c->runnable_ && !c->owner_->relist_) return false;
      c->listSlot_[k] = -1;
      return true;
    });
    mergeScratch_.clear();
    for (Component* c : joiners_) {
      const bool in[3] = {c->lifecycle_.update, c->lifecycle_.lateUpdate, c->lifecycle_.gui};
      if (in[k] && c->listSlot_[k] < 0) mergeScratch_.push_back(c);
    }
    if (!mergeScratch_.empty()) {
      const std::size_t kept = list.size();
      list.insert(list.end(), mergeScratch_.begin(), mergeScratch_.end());
      std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kept), list.end(),
                         componentBefore);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i]->listSlot_[k] = static_cast<std::int32_t>(i);
    }
  }
}

void Scene::noteRunnableChanged(Component& c) {
  listsDirty_ = true;
  if (c.runnable_) {
    joiners_.push_back(&c);
    return;
  }
  std::vector<Component*>* lists[3] = {&updateList_, &lateList_, &guiList_};
  for (int k = 0; k < 3; ++k) {
    std::int32_t slot = c.listSlot_[k];
    if (slot >= 0 && slot < static_cast<std::int32_t>(lists[k]->size()) &&
        (*lists[k])[slot] == &c) {
      (*lists[k])[slot] = &blank();
    }
    c.listSlot_[k] = -1;
  }
}

const std::vector<Component*>& Scene::updateList() {
  if (listsDirty_) rebuildLists();
  return updateList_;
}
const std::vector<Component*>& Scene::lateUpdateList() {
  if (listsDirty_) rebuildLists();
  return lateList_;
}
const std::vector<Component*>& Scene::guiList() {
  if (listsDirty_) rebuildLists();
  return guiList_;
}

std::vector<Component*>& Scene::pendingStarts() {
  if (orderDirty_) rebuildOrder();
  auto before = [](const Component* a, const Component* b) {
    const std::uint32_t oa = a->owner_->order_, ob = b->owner_->order_;
    return oa != ob ? oa < ob : a->addedSeq_ < b->addedSeq_;
  };
  // Usually in order already (new objects go last).
  if (!std::is_sorted(pendingStarts_.begin(), pendingStarts_.end(), before)) {
    std::sort(pendingStarts_.begin(), pendingStarts_.end(), before);
  }
  return pendingStarts_;
}

void Scene::notePossibleStart(Component& c) {
  if (!c.waitingStart_ || !c.isActiveAndEnabled()) return;
  c.waitingStart_ = false;
  pendingStarts_.push_back(&c);
  pendingStartsDirty_ = true;
}

void Scene::notePossibleStarts(GameObject& o) {
  for (auto& c : o.components_) notePossibleStart(*c);
}

}  // namespace engine
