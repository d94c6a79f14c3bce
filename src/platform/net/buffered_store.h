// The server's buffered messages: calls and instantiations kept for peers that join later,
// replayed in the order they were made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/net_types.h"

namespace net {

/// One kept message, encoded as it goes out to a joining peer.
struct BufferedEntry {
  PeerId origin = kNoPeer;
  std::uint8_t group = 0;
  ViewId view = 0;
  std::string name;  ///< the call's name; empty for an instantiation
  std::vector<std::uint8_t> packet;
  bool instantiation() const { return name.empty(); }
};

class BufferedStore {
 public:
  /// Keeps an entry at the end. With `replace`, an earlier entry of the same call on the same
  /// object is removed first (so a repeated announcement keeps one copy).
  void add(BufferedEntry entry, bool replace);
  /// Everything `origin` made (calls and instantiations).
  void removeByOrigin(PeerId origin);
  /// Everything in `group`; with an origin, only what that peer made.
  void removeByGroup(std::uint8_t group, PeerId origin = kNoPeer);
  /// The calls on one object (its instantiation stays: the object still exists).
  void removeCallsOf(ViewId view);
  /// The calls and the instantiation of one object (it is destroyed).
  void removeAllOf(ViewId view);
  void clear() { entries_.clear(); }

  const std::vector<BufferedEntry>& entries() const { return entries_; }
  std::size_t countFrom(PeerId origin) const;

 private:
  template <class Pred>
  void removeIf(Pred pred);
  std::vector<BufferedEntry> entries_;
};

}  // namespace net
