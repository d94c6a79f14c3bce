// Trigger and contact bookkeeping: which collider pairs touch, and the enter/stay/exit calls
// that follow from one physics step to the next.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/bullet_body.h"

namespace engine {

/// Remembers the touching pairs of the last step. After each step `collect` reads Bullet's
/// contact manifolds and `deliver` makes the calls. Only enabled components on active objects
/// are called; a pair whose object was destroyed is dropped without calls, one whose collider
/// was disabled or whose object was hidden gets its exit calls (on the sides still running).
class ContactTracker {
 public:
  /// Reads the pairs touching after a step of `dispatcher`'s world into pending events.
  void collect(btCollisionDispatcher& dispatcher);
  /// Calls the components for the events of the last collect(). Callbacks may destroy,
  /// hide, disable or create objects and run queries: every call checks its sides first.
  void deliver();
  /// Forgets every pair without calls (shutdown).
  void clear() { pairs_.clear(); }
  std::size_t touchingPairs() const { return pairs_.size(); }

 private:
  /// One side of a pair, held weakly: the collider is only touched while its life says so.
  struct Side {
    Collider* collider = nullptr;
    std::shared_ptr<ObjectLife> life;
    glm::vec3 velocity{0.0f};
    /// The collider's own record: a collider removed from a live object counts as gone.
    std::shared_ptr<ComponentLife> colliderLife;
    bool alive() const { return life && life->object && colliderLife && colliderLife->component; }
  };
  struct Key {
    std::uint32_t low, high;  // body ids, low first
    bool trigger;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Side a, b;  // a has the lower id
    glm::vec3 point{0.0f};
    glm::vec3 normalOnB{0.0f, 1.0f, 0.0f};  // contact normal, pointing from b to a
    std::uint64_t seen = 0;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    bool trigger;
    Pair pair;
  };

  void send(const Event& e, const Side& receiver, const Side& other, glm::vec3 normal) const;

  std::map<Key, Pair> pairs_;
  std::vector<Event> events_;
  std::uint64_t step_ = 0;
};

}  // namespace engine
