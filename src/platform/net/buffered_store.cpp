// The server's buffered messages: adding with replacement and the removals.
#include "platform/net/buffered_store.h"

#include <algorithm>

namespace net {

// Holds the buffered messages in one vector in insertion order. Every removal by origin, group or
// object is a single pass with a predicate, and the entries left keep their relative order, which
// the replay to joining peers depends on. Adding appends, so a replaced call moves to the end.
template <class Pred>
void BufferedStore::removeIf(Pred pred) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), pred), entries_.end());
}

void BufferedStore::add(BufferedEntry entry, bool replace) {
  if (replace) {
    // Only calls match here: an instantiation added with replace set removes nothing, since its
    // empty name equals no call's name.
    removeIf([&](const BufferedEntry& e) {
      return !e.instantiation() && e.view == entry.view && e.name == entry.name;
    });
  }
  entries_.push_back(std::move(entry));
}

void BufferedStore::removeByOrigin(PeerId origin) {
  removeIf([&](const BufferedEntry& e) { return e.origin == origin; });
}

void BufferedStore::removeByGroup(std::uint8_t group, PeerId origin) {
  removeIf([&](const BufferedEntry& e) {
    // With kNoPeer as origin, the group alone decides.
    return e.group == group && (origin == kNoPeer || e.origin == origin);
  });
}

void BufferedStore::removeCallsOf(ViewId view) {
  removeIf([&](const BufferedEntry& e) { return !e.instantiation() && e.view == view; });
}

void BufferedStore::removeAllOf(ViewId view) {
  removeIf([&](const BufferedEntry& e) { return e.view == view; });
}

std::size_t BufferedStore::countFrom(PeerId origin) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const BufferedEntry& e) { return e.origin == origin; }));
}

}  // namespace net
