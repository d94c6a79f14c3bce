// The wire format of the co-op protocol: versioned little-endian messages, one per ENet
// packet, and their encoder and length-checked decoder.
//
// Every packet starts with 'Q', the protocol version and the message kind. Arguments are a
// count and, per argument, a type byte and its value (int and float 4 bytes, bool 1 byte 0/1,
// string a 2-byte length and UTF-8 bytes, vector 3 floats, rotation 4 floats w x y z).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/net_types.h"

namespace net {

inline constexpr std::uint8_t kMagic = 'Q';
inline constexpr std::uint8_t kProtocolVersion = 1;
/// No packet of the protocol is longer; ENet refuses longer ones before we see them.
inline constexpr std::size_t kMaxPacketSize = 8192;
inline constexpr std::size_t kMaxArgs = 16;
/// The longest string argument the decoder accepts at all (calls set tighter limits).
inline constexpr std::size_t kMaxStringArg = 4096;
inline constexpr std::size_t kMaxName = 64;

enum class Kind : std::uint8_t {
  Hello = 1,           ///< server -> new client: its player id and the level prefix
  Call = 2,            ///< a remote call
  Instantiate = 3,     ///< a networked object is created
  Destroy = 4,         ///< a networked object is destroyed everywhere
  RemoveBuffered = 5,  ///< client -> server: drop buffered calls of the sender's own
};

struct HelloMsg {
  PeerId you = kNoPeer;
  std::int32_t levelPrefix = 0;
};

struct CallMsg {
  PeerId origin = kNoPeer;  ///< filled by the server when relaying; ignored from clients
  Target target = Target::All;
  PeerId to = kNoPeer;  ///< Target::One only
  std::int32_t levelPrefix = 0;
  ViewId view = 0;
  std::string name;
  Args args;
};

struct InstantiateMsg {
  PeerId owner = kNoPeer;  ///< the server sets it to the sender when relaying
  std::int32_t levelPrefix = 0;
  ViewId view = 0;
  std::uint8_t group = 0;
  std::string prefab;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
};

struct DestroyMsg {
  PeerId origin = kNoPeer;
  ViewId view = 0;
};

enum class RemoveScope : std::uint8_t { Peer = 0, Group = 1, View = 2 };
struct RemoveBufferedMsg {
  RemoveScope scope = RemoveScope::Peer;
  std::uint32_t value = 0;  ///< the group or the view (Peer: unused, always the sender)
};

using Message = std::variant<HelloMsg, CallMsg, InstantiateMsg, DestroyMsg, RemoveBufferedMsg>;

/// Why a packet did not decode (one log line per kind and peer).
enum class DecodeError : std::uint8_t {
  None = 0,
  Short,        ///< ends before its fields do
  BadHeader,    ///< not 'Q' or another version
  BadKind,      ///< unknown message kind
  BadTarget,    ///< unknown call target
  TooManyArgs,  ///< more than kMaxArgs
  BadArgType,   ///< unknown argument type
  BadValue,     ///< a bool not 0/1, a float not finite, a name empty or too long
  Trailing,     ///< bytes after the last field
  TooLong,      ///< over kMaxPacketSize
};
const char* describe(DecodeError e);

/// Encodes one message; the result always decodes back to the same message.
std::vector<std::uint8_t> encode(const Message& message);
/// Decodes one packet. Never reads past `size` and allocates at most `size` bytes of text.
std::optional<Message> decode(const std::uint8_t* data, std::size_t size, DecodeError* error);

/// Encodes the arguments alone (count, then typed values).
void encodeArgs(const Args& args, std::vector<std::uint8_t>& out);
/// Decodes arguments from `reader`-style bytes; the whole span must be used.
std::optional<Args> decodeArgs(const std::uint8_t* data, std::size_t size, DecodeError* error);

}  // namespace net
