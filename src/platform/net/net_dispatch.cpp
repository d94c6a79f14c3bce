// The checks and effects of every arriving message: the one place where the call table,
// the sender, the level prefix and the object registry decide what game code sees.
#include "platform/net/net_service.h"

namespace net {

void NetService::dispatch(PeerId from, Message& message) {
  if (auto* call = std::get_if<CallMsg>(&message)) return onCall(from, *call);
  if (auto* inst = std::get_if<InstantiateMsg>(&message)) return onInstantiate(from, *inst);
  if (auto* gone = std::get_if<DestroyMsg>(&message)) return onDestroy(from, *gone);
  if (auto* rm = std::get_if<RemoveBufferedMsg>(&message)) {
    if (server_) return onRemoveBuffered(from, *rm);
  }
  drop(from, "unexpected message");
}

CallError NetService::checkCall(PeerId origin, const CallMsg& m, const CallSpec*& spec,
                                const ViewInfo*& view) const {
  spec = table_.find(m.name);
  if (!spec) return CallError::UnknownName;
  if (CallError e = CallTable::checkArgs(*spec, m.args); e != CallError::None) return e;
  if (m.levelPrefix != levelPrefix_) return CallError::WrongPrefix;
  auto it = views_.find(m.view);
  if (it == views_.end()) return CallError::UnknownObject;
  view = &it->second;
  if (spec->sender == Sender::Owner && origin != view->owner) return CallError::NotOwner;
  if (spec->sender == Sender::Server && origin != kServerPeer) return CallError::NotServer;
  if (spec->sender == Sender::OwnerOrServer && origin != kServerPeer && origin != view->owner)
    return CallError::NotOwner;
  return CallError::None;
}

void NetService::onCall(PeerId from, CallMsg& m) {
  // The server knows who sent a message from its connection, never from the packet; a
  // client's only connection is the server, which names the original sender.
  PeerId origin = server_ ? from : m.origin;
  if (!server_ && (origin == localPeer_ || (origin > kMaxPlayerId))) {
    drop(from, "bad origin");
    return;
  }
  const CallSpec* spec = nullptr;
  const ViewInfo* view = nullptr;
  if (CallError e = checkCall(origin, m, spec, view); e != CallError::None) {
    drop(from, describe(e));
    return;
  }
  if (!server_) {
    deliver(origin, m, *view);
    return;
  }
  m.origin = origin;
  if (m.target == Target::One) {
    if (m.to == kServerPeer) {
      deliver(origin, m, *view);
    } else if (m.to != origin && peerOf(m.to)) {
      sendPacket(peerOf(m.to), encode(m));
    } else {
      drop(from, describe(CallError::BadTarget));
    }
    return;
  }
  if (isBuffered(m.target) && buffered_.countFrom(origin) >= config_.maxBufferedPerClient) {
    drop(from, "buffered allowance used up");
    return;
  }
  ViewInfo info = *view;  // the handler below may destroy the object
  relay(m, *spec, info, origin);
  deliver(origin, m, info);
}

void NetService::relay(const CallMsg& m, const CallSpec& spec, const ViewInfo& view,
                       PeerId except) {
  std::vector<std::uint8_t> bytes = encode(m);
  if (isBuffered(m.target)) {
    buffered_.add(BufferedEntry{m.origin, view.group, m.view, m.name, bytes}, spec.replaceBuffered);
  }
  broadcast(bytes, except);
}

void NetService::deliver(PeerId sender, const CallMsg& m, const ViewInfo& view) {
  if (handlers_.call) handlers_.call(Call{sender, m.view, view.group, m.name, m.args});
}

void NetService::onInstantiate(PeerId from, InstantiateMsg& m) {
  PeerId owner = server_ ? from : m.owner;
  if (m.levelPrefix != levelPrefix_) return drop(from, describe(CallError::WrongPrefix));
  // A view id comes from its owner's own block, so no peer can take over another's ids.
  if (blockOwner(m.view) != owner || owner == localPeer_)
    return drop(from, "object id outside the owner's range");
  if (views_.count(m.view)) return drop(from, "object id taken");
  if (server_) {
    if (objectsOf(owner) >= config_.maxObjectsPerClient ||
        buffered_.countFrom(owner) >= config_.maxBufferedPerClient)
      return drop(from, "object allowance used up");
    m.owner = owner;
    std::vector<std::uint8_t> bytes = encode(m);
    buffered_.add(BufferedEntry{owner, m.group, m.view, "", bytes}, false);
    broadcast(bytes, owner);
  }
  createLocally(m);
}

void NetService::onDestroy(PeerId from, const DestroyMsg& m) {
  auto it = views_.find(m.view);
  if (it == views_.end()) return drop(from, describe(CallError::UnknownObject));
  if (server_) {
    if (it->second.owner != from) return drop(from, describe(CallError::NotOwner));
    buffered_.removeAllOf(m.view);
    broadcast(encode(DestroyMsg{from, m.view}), from);
  }
  removeView(m.view);
}

void NetService::onRemoveBuffered(PeerId from, const RemoveBufferedMsg& m) {
  // A client may only clear what is its own: its entries, or the calls on its objects.
  switch (m.scope) {
    case RemoveScope::Peer:
      buffered_.removeByOrigin(from);
      break;
    case RemoveScope::Group:
      if (m.value > 0xFF) return drop(from, "bad group");
      buffered_.removeByGroup(static_cast<std::uint8_t>(m.value), from);
      break;
    case RemoveScope::View: {
      auto it = views_.find(m.value);
      if (it == views_.end()) return drop(from, describe(CallError::UnknownObject));
      if (it->second.owner != from) return drop(from, describe(CallError::NotOwner));
      buffered_.removeCallsOf(m.value);
      break;
    }
  }
}

}  // namespace net
