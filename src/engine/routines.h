// Delayed routines: "wait N seconds, then act", run after the frame's updates.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object_ref.h"

namespace engine {

class Component;

/// The pending delayed routines. A routine runs in the first frame whose scaled time has
/// reached its due time, after all updates; it is dropped if its owner object was destroyed
/// or hidden meanwhile. Starting the same routine twice runs it twice.
class Routines {
 public:
  void start(Component& owner, double dueTime, std::function<void()> fn);
  void stopAll(const Component& owner);
  /// Runs every routine due at `now`, in the order they were started. Routines started by a
  /// running routine wait for a later frame even when their delay is zero.
  void runDue(double now);
  std::size_t pending() const { return routines_.size(); }
  void clear() { routines_.clear(); }

 private:
  struct Routine {
    ObjectRef owner;
    const Component* component;
    std::uint32_t epoch;
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Routine> routines_;
  std::vector<Routine> due_;  ///< runDue's working list, kept for its capacity
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
