// Delayed routines, run after the frame's updates in the order they were started.
#include "engine/routines.h"

#include <algorithm>

#include "engine/component.h"

namespace engine {

namespace {
// A routine due at exactly the frame's time runs in that frame despite float rounding of
// accumulated frame times (12 frames of 1/60 s reach a 0.2 s wait).
constexpr double kDueSlack = 1e-6;
}  // namespace

void Routines::start(Component& owner, double dueTime, std::function<void()> fn) {
  GameObject& o = owner.gameObject();
  routines_.push_back(
      Routine{o.ref(), &owner, o.routineEpoch(), dueTime, nextSeq_++, std::move(fn)});
}

void Routines::stopAll(const Component& owner) {
  std::erase_if(routines_, [&](const Routine& r) { return r.component == &owner; });
}

void Routines::runDue(double now) {
  // Only routines that existed when the pass began may run in it.
  const std::uint64_t limit = nextSeq_;
  // A routine that runs this pass may start routines (and, in a nested engine, a pass):
  // work on a local list, then hand its capacity back.
  std::vector<Routine> due;
  due.swap(due_);
  for (std::size_t i = 0; i < routines_.size();) {
    Routine& r = routines_[i];
    GameObject* o = r.owner.get();
    if (!o || o->routineEpoch() != r.epoch) {
      routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));  // owner gone or hidden
      continue;
    }
    if (r.seq < limit && now + kDueSlack >= r.due) {
      due.push_back(std::move(r));
      routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  std::sort(due.begin(), due.end(), [](const Routine& a, const Routine& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Routine& r : due) {
    GameObject* o = r.owner.get();
    // An earlier routine of this pass may have destroyed or hidden the owner.
    if (!o || o->routineEpoch() != r.epoch) continue;
    r.fn();
  }
  due.clear();
  if (due_.empty()) due_.swap(due);
}

}  // namespace engine
