// Turns Bullet's contact manifolds into trigger and collision enter/stay/exit calls.
#include "engine/physics/contact_events.h"

namespace engine {
namespace {

// Points closer than this count as touching (resting bodies hover within it).
constexpr float kTouchDistance = 0.01f;

// Still in the game for an enter or stay: alive, collider enabled, object active.
bool running(Collider* c, const std::shared_ptr<ObjectLife>& life) {
  return life && life->object && c->enabled() && life->object->activeInHierarchy();
}

}  // namespace

void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
  ++step_;
  events_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    Body* b0 = ownerBody(m->getBody0());
    Body* b1 = ownerBody(m->getBody1());
    if (!b0 || !b1 || b0 == b1 || !b0->usable() || !b1->usable()) continue;
    int deepest = -1;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& cp = m->getContactPoint(p);
      if (cp.getDistance() < kTouchDistance &&
          (deepest < 0 || cp.getDistance() < m->getContactPoint(deepest).getDistance())) {
        deepest = p;
      }
    }
    if (deepest < 0) continue;
    const btManifoldPoint& cp = m->getContactPoint(deepest);
    // Bullet's normal points from body1 to body0; keep it pointing from b to a.
    bool swap = b0->id > b1->id;
    Body* a = swap ? b1 : b0;
    Body* b = swap ? b0 : b1;
    glm::vec3 normal = toGlm(cp.m_normalWorldOnB);
    if (swap) normal = -normal;
    bool trigger = a->isTrigger() || b->isTrigger();
    Key key{a->id, b->id, trigger};
    auto [it, added] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (pair.seen == step_) continue;  // a second manifold of the same pair (meshes)
    pair.a = {a->collider, a->life, a->stepVelocity, a->colliderLife};
    pair.b = {b->collider, b->life, b->stepVelocity, b->colliderLife};
    pair.point = toGlm(swap ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
    pair.normalOnB = normal;
    pair.seen = step_;
    // Collisions have no stay call.
    if (added) {
      events_.push_back({Phase::Enter, trigger, pair});
    } else if (trigger) {
      events_.push_back({Phase::Stay, trigger, pair});
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.seen == step_) {
      ++it;
      continue;
    }
    // Gone apart, or one side left the world. A destroyed side cannot be named in a call.
    if (it->second.a.alive() && it->second.b.alive()) {
      events_.push_back({Phase::Exit, it->first.trigger, it->second});
    }
    it = pairs_.erase(it);
  }
}

void ContactTracker::deliver() {
  // Callbacks may run queries that rebuild bodies; the events carry everything they need.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    send(e, e.pair.a, e.pair.b, e.pair.normalOnB);
    send(e, e.pair.b, e.pair.a, -e.pair.normalOnB);
  }
  // The buffer goes back for the next step, so that steps with contacts allocate nothing.
  events.clear();
  if (events_.empty()) events_.swap(events);
}

void ContactTracker::send(const Event& e, const Side& receiver, const Side& other,
                          glm::vec3 normal) const {
  Collision collision;
  for (std::size_t i = 0;; ++i) {
    // Re-checked before every call: the previous callback may have changed anything.
    if (!receiver.alive() || !other.alive()) return;
    GameObject& object = *receiver.life->object;
    if (!object.activeInHierarchy() || i >= object.components().size()) return;
    if (e.phase != Phase::Exit &&
        (!running(receiver.collider, receiver.life) || !running(other.collider, other.life))) {
      return;
    }
    Component* c = object.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (e.trigger) {
      switch (e.phase) {
        case Phase::Enter:
          c->onTriggerEnter(*other.collider);
          break;
        case Phase::Stay:
          c->onTriggerStay(*other.collider);
          break;
        case Phase::Exit:
          c->onTriggerExit(*other.collider);
          break;
      }
      continue;
    }
    collision.collider = other.collider;
    collision.gameObject = other.life->object;
    collision.point = e.pair.point;
    collision.normal = normal;
    collision.relativeVelocity = other.velocity - receiver.velocity;
    if (e.phase == Phase::Enter) {
      c->onCollisionEnter(collision);
    } else {
      c->onCollisionExit(collision);
    }
  }
}

}  // namespace engine
