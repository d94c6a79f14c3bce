// The vocabulary of the networking service: peers, networked objects, call targets, arguments.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <variant>
#include <vector>

namespace net {

/// A player of the session: 0 is the server, clients get 1, 2, ... in the order they join.
using PeerId = std::uint16_t;
inline constexpr PeerId kServerPeer = 0;
inline constexpr PeerId kNoPeer = 0xFFFF;

/// A networked object's id, the same on every peer; it is also the engine object's id
/// (all view ids lie in the engine's network range).
using ViewId = std::uint32_t;
/// The engine's first network object id (engine::kFirstNetworkId).
inline constexpr ViewId kFirstViewId = 0x40000000u;
/// Each player hands out view ids from a block of its own, so ids never collide across
/// peers. Block 0 holds the fixed ids of scene objects every peer has (registerView).
inline constexpr ViewId kViewBlockSize = 1u << 20;
/// The highest player id whose block still fits below 2^32.
inline constexpr PeerId kMaxPlayerId =
    static_cast<PeerId>((0xFFFFFFFFull - kFirstViewId) / kViewBlockSize - 2);

/// The first view id of a player's block.
constexpr ViewId firstViewOf(PeerId player) {
  return kFirstViewId + (static_cast<ViewId>(player) + 1) * kViewBlockSize;
}
/// The player whose block holds `view`, or kNoPeer for fixed scene ids and ids outside.
constexpr PeerId blockOwner(ViewId view) {
  if (view < kFirstViewId + kViewBlockSize) return kNoPeer;
  return static_cast<PeerId>((view - kFirstViewId) / kViewBlockSize - 1);
}

/// Who receives a remote call.
enum class Target : std::uint8_t {
  All = 0,             ///< every peer, the sender included (it runs at once locally)
  Others = 1,          ///< every peer but the sender
  One = 2,             ///< one peer
  AllBuffered = 3,     ///< All, and kept by the server for peers that join later
  OthersBuffered = 4,  ///< Others, and kept by the server for peers that join later
};
inline constexpr std::uint8_t kLastTarget = 4;
constexpr bool isBuffered(Target t) {
  return t == Target::AllBuffered || t == Target::OthersBuffered;
}

/// The type of one argument (its index in Arg).
enum class ArgType : std::uint8_t {
  Int = 0,
  Float = 1,
  Bool = 2,
  String = 3,
  Vector = 4,
  Rotation = 5
};
inline constexpr std::uint8_t kLastArgType = 5;

/// One argument of a remote call; the alternatives are in ArgType's order.
using Arg = std::variant<int, float, bool, std::string, glm::vec3, glm::quat>;
using Args = std::vector<Arg>;

constexpr ArgType typeOf(const Arg& a) {
  return static_cast<ArgType>(a.index());
}

/// Why a connection ended (the ENet disconnect data).
enum class DisconnectReason : std::uint32_t {
  None = 0,        ///< a plain disconnect or a lost connection
  Full = 1,        ///< the server has no free connection
  BadVersion = 2,  ///< the peer speaks another protocol version
  Flood = 3,       ///< the peer sent more than its queue holds
  NoIds = 4,       ///< the session ran out of player ids
};

}  // namespace net
