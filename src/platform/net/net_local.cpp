// The networking service's local operations: sending calls, creating and destroying
// networked objects, removing buffered calls.
#include "platform/net/net_service.h"

#include <enet/enet.h>

#include "engine/log.h"

namespace net {

// Carries out what the local peer does to networked objects, sharing the registry views_ between
// the operations. They check the session or the ownership first and then split by role: a server
// updates its buffered entries and broadcasts to its clients, while a client sends one packet to
// the server. Local effects come last, through deliver, createLocally or removeView, so a handler
// runs after the packet was handed to ENet. A client cannot send or instantiate before the
// server's hello has set welcomed_.
bool NetService::send(ViewId view, const std::string& name, Target target, const Args& args,
                      PeerId to) {
  if (!host_ || (!server_ && !welcomed_)) return false;
  CallMsg m{localPeer_, target, to, levelPrefix_, view, name, args};
  const CallSpec* spec = nullptr;
  const ViewInfo* info = nullptr;
  if (CallError e = checkCall(localPeer_, m, spec, info); e != CallError::None) {
    logOnce("send/" + name, "net: not sending " + name + ": " + describe(e));
    return false;
  }
  if (target == Target::One && to == kNoPeer) {
    logOnce("send/" + name, "net: not sending " + name + ": no peer");
    return false;
  }
  std::vector<std::uint8_t> bytes = encode(m);
  if (bytes.size() > kMaxPacketSize) {
    logOnce("send/" + name, "net: not sending " + name + ": too long");
    return false;
  }
  ViewInfo copy = *info;  // a local handler may destroy the object
  bool runHere = target == Target::All || target == Target::AllBuffered ||
                 (target == Target::One && to == localPeer_);
  // A disabled group holds back only the network part: a call to All still runs here.
  if (sendingEnabled(copy.group) && !(target == Target::One && to == localPeer_)) {
    if (!server_) {
      sendPacket(serverPeer_, bytes);
    } else if (target == Target::One) {
      // A recipient that has left is skipped quietly, and the result is still true: it means the
      // call passed the checks, not that it arrived.
      if (ENetPeer* peer = peerOf(to)) sendPacket(peer, bytes);
    } else {
      // This sits inside the sendingEnabled test, so a call made while its group is off is not
      // kept for later joiners either.
      if (isBuffered(target)) {
        buffered_.add(BufferedEntry{kServerPeer, copy.group, view, name, bytes},
                      spec->replaceBuffered);
      }
      broadcast(bytes, kNoPeer);
    }
  }
  if (runHere) deliver(localPeer_, m, copy);
  return true;
}

ViewId NetService::instantiate(const std::string& prefab, std::uint8_t group, glm::vec3 position,
                               glm::quat rotation) {
  if (!host_ || (!server_ && !welcomed_)) return 0;
  if (prefab.empty() || prefab.size() > kMaxName) return 0;
  // Ids come from the local peer's own block, which ends where the next peer's begins. Receivers
  // check the same rule with blockOwner, so peers can create objects without asking for an id.
  if (nextView_ >= firstViewOf(static_cast<PeerId>(localPeer_ + 1))) {
    engine::log("net: out of object ids");
    return 0;
  }
  InstantiateMsg m{localPeer_, levelPrefix_, nextView_++, group, prefab, position, rotation};
  std::vector<std::uint8_t> bytes = encode(m);
  if (server_) {
    buffered_.add(BufferedEntry{kServerPeer, group, m.view, "", bytes}, false);
    broadcast(bytes, kNoPeer);
  } else {
    sendPacket(serverPeer_, bytes);
  }
  createLocally(m);
  return m.view;
}

bool NetService::registerView(ViewId view, std::uint8_t group) {
  // Fixed ids stay below firstViewOf(0), the same border by which resetSession decides which views
  // outlive a session.
  if (view < kFirstViewId || view >= firstViewOf(0) || views_.count(view)) return false;
  views_[view] = ViewInfo{kServerPeer, group};
  return true;
}

void NetService::unregisterView(ViewId view) {
  if (view < firstViewOf(0)) views_.erase(view);
}

void NetService::createLocally(const InstantiateMsg& m) {
  // Registered before the handler runs, so the handler can already send calls on the new object;
  // checkCall would otherwise answer UnknownObject.
  views_[m.view] = ViewInfo{m.owner, m.group};
  if (handlers_.instantiate)
    handlers_.instantiate(
        Instantiation{m.view, m.owner, m.group, m.prefab, m.position, m.rotation});
}

bool NetService::destroy(ViewId view) {
  auto it = views_.find(view);
  if (!host_ || it == views_.end()) return false;
  if (!server_ && it->second.owner != localPeer_) return false;
  if (server_) {
    buffered_.removeAllOf(view);
    broadcast(encode(DestroyMsg{kServerPeer, view}), kNoPeer);
  } else {
    sendPacket(serverPeer_, encode(DestroyMsg{localPeer_, view}));
  }
  removeView(view);
  return true;
}

void NetService::removeView(ViewId view) {
  // Erased before the handler runs, so a handler that calls destroy on the same id gets false
  // instead of recursing.
  views_.erase(view);
  if (handlers_.destroy) handlers_.destroy(view);
}

void NetService::destroyPlayerObjects(PeerId peer) {
  if (!server_ && peer != localPeer_) return;
  // The ids are gathered first because destroy erases from views_, which must not happen while the
  // loop walks it.
  std::vector<ViewId> theirs;
  for (const auto& [id, v] : views_) {
    if (v.owner == peer && blockOwner(id) == peer) theirs.push_back(id);
  }
  for (ViewId id : theirs) destroy(id);
}

PeerId NetService::owner(ViewId view) const {
  auto it = views_.find(view);
  return it == views_.end() ? kNoPeer : it->second.owner;
}

std::size_t NetService::objectsOf(PeerId peer) const {
  std::size_t n = 0;
  for (const auto& [id, v] : views_) n += v.owner == peer;
  return n;
}

void NetService::removeBufferedOfPeer(PeerId peer) {
  if (server_) {
    buffered_.removeByOrigin(peer);
  } else if (welcomed_ && peer == localPeer_) {
    sendPacket(serverPeer_, encode(RemoveBufferedMsg{RemoveScope::Peer, 0}));
  }
}

// The server clears the group with no origin given, while a client's request is applied there with
// that client's id as the origin.
void NetService::removeBufferedOfGroup(std::uint8_t group) {
  if (server_) {
    buffered_.removeByGroup(group);
  } else if (welcomed_) {
    sendPacket(serverPeer_, encode(RemoveBufferedMsg{RemoveScope::Group, group}));
  }
}

void NetService::removeBufferedOfView(ViewId view) {
  if (server_) {
    buffered_.removeCallsOf(view);
  } else if (welcomed_ && owner(view) == localPeer_) {
    sendPacket(serverPeer_, encode(RemoveBufferedMsg{RemoveScope::View, view}));
  }
}

}  // namespace net
