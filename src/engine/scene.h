// The objects of the running game: creation, scene order, look-ups, destroy and instantiate.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/index_view.h"

namespace engine {

class Engine;

/// Index-view filters: what the look-ups count.
struct ActiveObjectEntry {
  bool operator()(const GameObject* o) const { return o->activeInHierarchy(); }
};
struct ActiveComponentEntry {
  bool operator()(const Component* c) const {
    return !c->removed() && c->gameObject().activeInHierarchy();
  }
};
/// The active objects of one tag, in scene order.
using ObjectView = IndexView<GameObject*, GameObject*, ActiveObjectEntry>;
/// The components of one type on active objects, in scene order.
template <class T>
using ComponentView = IndexView<T*, Component*, ActiveComponentEntry>;

/// Every live object of the game. Scene order is depth first from the roots, roots in
/// creation order (the scene file's order, instantiated objects appended). Look-ups go
/// through per-name, per-tag and per-type indices.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  /// Name of the scene file loaded last ("gameplay").
  const std::string& name() const { return name_; }

  /// Creates an empty object (no components yet) with the next free ordinary id.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);

  /// The live object with that id, or nullptr (never made, destroyed or removed). O(1).
  GameObject* findById(ObjectId id) const;
  /// A fresh id in the network range (>= kFirstNetworkId) for an object this peer creates
  /// and announces; ordinary creation never hands these out.
  ObjectId reserveNetworkId();
  /// Like instantiate(prefab, ...), but the new root gets `id` (its children get ordinary
  /// ids). The id must lie in the network range and not be taken by a live object; otherwise
  /// this logs and returns nullptr.
  GameObject* instantiateWithId(std::string_view prefab, ObjectId id, glm::vec3 position,
                                glm::quat rotation = glm::quat(1, 0, 0, 0),
                                GameObject* parent = nullptr);

  /// A path with '/' ("/HUD/Shop button" or "HUD/Shop button") is resolved from the roots;
  /// a plain name finds the first active object with that name in scene order.
  GameObject* find(std::string_view nameOrPath) const;
  /// Path from the roots, active or not.
  GameObject* findByPath(std::string_view path) const;
  /// First active object with the tag, in scene order.
  GameObject* findWithTag(std::string_view tag) const;
  /// All active objects with the tag, in scene order: a view of the tag index (see
  /// IndexView for how long it stays valid).
  ObjectView findAllWithTag(std::string_view tag) const;
  /// First component of exactly type T on an active object, in scene order.
  template <class T>
  T* findFirst() const {
    return static_cast<T*>(findFirstOfType(typeid(T)));
  }
  /// All components of exactly type T on active objects, in scene order (a view of the
  /// type index).
  template <class T>
  ComponentView<T> findAll() const {
    return ComponentView<T>(typeIndex(typeid(T)));
  }
  Component* findFirstOfType(std::type_index type) const;
  ComponentView<Component> findAllOfType(std::type_index type) const {
    return ComponentView<Component>(typeIndex(type));
  }

  /// Objects in scene order (active or not, destroyed ones excluded).
  const std::vector<GameObject*>& objectsInOrder() const;
  const std::vector<GameObject*>& roots() const { return roots_; }

  /// Marks the object and its subtree destroyed now (skipped for the rest of the frame,
  /// references read as gone) and removes them at the end of the frame. With a delay, the
  /// same happens once that much scaled time has passed.
  void destroy(GameObject& object, double delaySeconds = 0.0);

  /// Creates a copy of a prefab (assets/prefabs/NAME.json). awake() runs at once, start()
  /// before its first update. Returns nullptr (and logs) when the prefab cannot be loaded.
  GameObject* instantiate(std::string_view prefab, glm::vec3 position,
                          glm::quat rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
  /// Creates a copy of an object that was loaded from scene or prefab data.
  GameObject* instantiate(const GameObject& original, glm::vec3 position,
                          glm::quat rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);

  // ---- engine internals ----
  void setName(std::string name) { name_ = std::move(name); }
  /// Removes every object not marked don't-destroy (their onDestroy runs first).
  void clearForSceneChange();
  /// Removes everything (shutdown).
  void clearAll();
  /// Removes the objects whose destruction is due; returns true if any was removed.
  bool removeDestroyed();
  void updateDelayedDestroys(double now);
  /// Per-frame lists of components that take part in each pass, in scene order.
  const std::vector<Component*>& updateList();
  const std::vector<Component*>& lateUpdateList();
  const std::vector<Component*>& guiList();
  /// Components whose start() is due, in scene order (the components of one object in the
  /// order they were added): the new ones, and those queued again by notePossibleStart(s).
  std::vector<Component*>& pendingStarts();
  /// Sets aside a component that cannot start yet (hidden or disabled): later frames skip
  /// it until its object is shown or it is enabled.
  void waitForStart(Component& c) { c.waitingStart_ = true; }
  /// Renumbers the whole order from the tree before the next look-up or pass.
  void noteStructureChanged() { orderDirty_ = listsDirty_ = listsFull_ = liveDirty_ = true; }
  /// The object became active in the hierarchy: its components set aside by waitForStart
  /// that can start now are queued again (its children report for themselves).
  void notePossibleStarts(GameObject& o);
  /// The component was enabled: queued again if it was set aside and can start now.
  void notePossibleStart(Component& c);
  void reparent(GameObject& object, GameObject* parent);
  /// Runs awake() on every component of a freshly built batch, in scene order.
  void awakeBatch(const std::vector<GameObject*>& objects);
  bool pendingStartsDirty() const { return pendingStartsDirty_; }
  void clearPendingStartsDirty() { pendingStartsDirty_ = false; }
  void noteComponentAdded(Component& c);
  /// Queues a removed component for deletion at the end of the frame.
  void noteComponentRemoved(Component& c);
  /// Something that decides which colliders and bodies exist changed: a component added or
  /// removed, enabled or disabled, an object shown, hidden, destroyed or re-parented.
  void noteLifecycleChanged() { ++lifecycleVersion_; }
  std::uint64_t lifecycleVersion() const { return lifecycleVersion_; }
  /// Transforms whose world values changed since clearMoved(), children moved through a
  /// parent included; kept only while a consumer (the physics world) asks for it.
  void setTrackMoves(bool track);
  const std::vector<Transform*>& movedTransforms() const { return moved_; }
  void clearMoved();
  void noteMoved(Transform& t) {
    if (!trackMoves_) return;
    t.listedMoved_ = true;
    moved_.push_back(&t);
  }
  /// A component started or stopped running: stopped ones are blanked out of the lists at
  /// once (the pass in progress skips them), and the lists are rebuilt before the next pass.
  void noteRunnableChanged(Component& c);
  void noteNameChanged(GameObject& o, const std::string& oldName);
  void noteTagChanged(GameObject& o, const std::string& oldTag);
  /// Source data of objects made from scene or prefab files, kept for instantiate().
  void rememberSource(const GameObject& object, std::shared_ptr<const void> source,
                      std::string origin);
  struct Source {
    std::shared_ptr<const void> data;  // nlohmann::json, owned by the loader
    std::string origin;                // file the data came from
  };
  const Source* sourceOf(const GameObject& object) const;

 private:
  /// The type index, sorted in scene order (nullptr when the type has no entry).
  const std::vector<Component*>* typeIndex(std::type_index type) const;
  /// Deletes removed components (after their onDestroy) whose objects stay.
  void deleteRemovedComponents();
  void markDestroyed(GameObject& o);

  // Scene order, kept up to date change by change (scene_order.cpp). `ordered_` holds every
  // object of the tree, destroyed ones too until they are removed, and `order_` is the place
  // in it, so every index stays sorted by exact keys: a new entry goes in by binary search,
  // a removal or an insertion shifts the keys behind it without reordering anything.
  /// Numbers everything from the tree and sorts every index (only after noteStructureChanged).
  void rebuildOrder() const;
  /// The place right after the subtree of `o`.
  std::uint32_t subtreeEnd(const GameObject& o) const;
  /// Puts a new object into the order at `at` and into its name and tag indices.
  void placeNew(GameObject& o, std::uint32_t at);
  /// Moves a re-parented object's subtree (already hung under its new parent) to its new
  /// place: its index entries and list places move with it.
  void moveInOrder(GameObject& o);
  void renumberFrom(std::size_t from) const;
  void unindexSubtree(const std::vector<GameObject*>& subtree);
  void indexSubtree(const std::vector<GameObject*>& subtree);
  /// Takes the removed objects (marked leaving) out of the order and every index.
  void dropLeaving(const std::vector<GameObject*>& doomed);
  /// The pass lists: from the order when `listsFull_`, else the ones that stopped dropped
  /// and the ones that started (`joiners_`) merged in at their places.
  void rebuildLists();
  void fullLists();
  void mergeLists();

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::unordered_map<ObjectId, GameObject*> byId_;
  ObjectId idOverride_ = 0;  ///< instantiateWithId: the id for the next object made
  std::uint64_t lifecycleVersion_ = 1;
  bool trackMoves_ = false;
  std::vector<Transform*> moved_;
  std::vector<Component*> removedComponents_;

  mutable bool orderDirty_ = false;  ///< set only by noteStructureChanged
  bool listsDirty_ = true;
  mutable bool listsFull_ = true;
  mutable std::vector<GameObject*> ordered_;
  mutable std::vector<GameObject*> live_;  ///< ordered_ without the destroyed ones
  mutable bool liveDirty_ = true;
  mutable std::vector<Component*> updateList_, lateList_, guiList_;
  std::vector<Component*> joiners_;    ///< started running since the lists were built
  std::vector<GameObject*> relisted_;  ///< moved objects whose list places are stale
  std::vector<Component*> mergeScratch_;
  std::vector<Component*> pendingStarts_;
  bool pendingStartsDirty_ = false;
  std::uint64_t addedCount_ = 0;  ///< components added so far (their addedSeq_)

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex =
      std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>>;
  mutable NameIndex byName_, byTag_;
  /// A renamed or retagged object leaves its old entry and takes its place in the new one.
  void moveInIndex(NameIndex& index, const std::string& from, const std::string& to, GameObject& o);
  mutable std::unordered_map<std::type_index, std::vector<Component*>> byType_;

  struct PendingDestroy {
    ObjectRef object;
    double due;
  };
  std::vector<PendingDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyedNow_;
  std::unordered_map<ObjectId, Source> sources_;
};

}  // namespace engine
