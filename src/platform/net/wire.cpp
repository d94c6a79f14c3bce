// Encoder and length-checked decoder of the co-op protocol's messages.
#include "platform/net/wire.h"

#include <cmath>

#include "platform/net/byte_io.h"

namespace net {

// Returns string literals, so the pointer stays valid for the whole run and the caller must not
// free it. The switch has no default, which lets a compiler warn when a new DecodeError lacks a
// text.
const char* describe(DecodeError e) {
  switch (e) {
    case DecodeError::None:
      return "none";
    case DecodeError::Short:
      return "short packet";
    case DecodeError::BadHeader:
      return "bad header or version";
    case DecodeError::BadKind:
      return "unknown message kind";
    case DecodeError::BadTarget:
      return "unknown call target";
    case DecodeError::TooManyArgs:
      return "too many arguments";
    case DecodeError::BadArgType:
      return "unknown argument type";
    case DecodeError::BadValue:
      return "bad value";
    case DecodeError::Trailing:
      return "trailing bytes";
    case DecodeError::TooLong:
      return "packet too long";
  }
  // Reached only by a value that matches no enumerator, such as one cast from a stray integer.
  return "?";
}

namespace {

void writeVec(ByteWriter& w, glm::vec3 v) {
  w.f32(v.x);
  w.f32(v.y);
  w.f32(v.z);
}
// Puts w first, then x, y, z. readQuat takes them back in the same order, so the two must change
// together.
void writeQuat(ByteWriter& w, glm::quat q) {
  w.f32(q.w);
  w.f32(q.x);
  w.f32(q.y);
  w.f32(q.z);
}

// Layout: one count byte, then for each argument a type byte and its value. {true, 7} becomes
// count 2, type 2 with byte 1, then type 0 with the int. readArgs is the inverse.
void writeArgs(ByteWriter& w, const Args& args) {
  w.u8(static_cast<std::uint8_t>(args.size()));
  for (const Arg& a : args) {
    // The variant index itself is the type byte, so reordering Arg or ArgType changes the wire
    // format. typeOf casts the same index, so each std::get below matches the alternative held.
    w.u8(static_cast<std::uint8_t>(a.index()));
    switch (typeOf(a)) {
      case ArgType::Int:
        w.i32(std::get<int>(a));
        break;
      case ArgType::Float:
        w.f32(std::get<float>(a));
        break;
      case ArgType::Bool:
        w.u8(std::get<bool>(a) ? 1 : 0);
        break;
      case ArgType::String:
        w.str16(std::get<std::string>(a));
        break;
      case ArgType::Vector:
        writeVec(w, std::get<glm::vec3>(a));
        break;
      case ArgType::Rotation:
        writeQuat(w, std::get<glm::quat>(a));
        break;
    }
  }
}

/// Reads a float and fails the decode on NaN or infinity: no peer has a reason to send
/// one, and a NaN position would spread through every copy of the object.
bool readFinite(ByteReader& r, float& out) {
  out = r.f32();
  return std::isfinite(out);
}

// The && chain reads x, y, z in order and stops at the first value that is not finite: a NaN in y
// leaves z unread. After false the reader may stand inside the value, so the caller has to give up
// the whole message.
bool readVec(ByteReader& r, glm::vec3& v) {
  return readFinite(r, v.x) && readFinite(r, v.y) && readFinite(r, v.z);
}
bool readQuat(ByteReader& r, glm::quat& q) {
  return readFinite(r, q.w) && readFinite(r, q.x) && readFinite(r, q.y) && readFinite(r, q.z);
}

// Appends the decoded arguments to `args`. On an error the arguments read so far stay in it, so
// callers discard the vector instead of using a partial list.
DecodeError readArgs(ByteReader& r, Args& args) {
  std::uint8_t count = r.u8();
  if (!r.ok()) return DecodeError::Short;
  if (count > kMaxArgs) return DecodeError::TooManyArgs;
  args.reserve(count);  // at most kMaxArgs
  for (std::uint8_t i = 0; i < count; ++i) {
    std::uint8_t type = r.u8();
    if (!r.ok()) return DecodeError::Short;
    if (type > kLastArgType) return DecodeError::BadArgType;
    bool good = true;
    switch (static_cast<ArgType>(type)) {
      case ArgType::Int:
        // Needs no check of `good`, since every bit pattern is a valid int.
        args.emplace_back(static_cast<int>(r.i32()));
        break;
      case ArgType::Float: {
        float f;
        good = readFinite(r, f);
        args.emplace_back(f);
        break;
      }
      case ArgType::Bool: {
        std::uint8_t b = r.u8();
        // Only 0 and 1 are accepted. A byte of 2 appends false, but the BadValue return below ends
        // the decode before it is used.
        good = b <= 1;
        args.emplace_back(b == 1);
        break;
      }
      case ArgType::String: {
        std::uint16_t len = r.u16();
        // The limit is tested only if the length itself could be read; a cut-off length is
        // reported as Short below.
        if (r.ok() && len > kMaxStringArg) return DecodeError::BadValue;
        args.emplace_back(r.bytes(len));
        break;
      }
      case ArgType::Vector: {
        glm::vec3 v;
        good = readVec(r, v);
        args.emplace_back(v);
        break;
      }
      case ArgType::Rotation: {
        glm::quat q;
        good = readQuat(r, q);
        args.emplace_back(q);
        break;
      }
    }
    // Tested before `good`, so an argument cut off by the end of the packet is reported as Short
    // and not as BadValue.
    if (!r.ok()) return DecodeError::Short;
    if (!good) return DecodeError::BadValue;
  }
  return DecodeError::None;
}

// The length counts bytes, not characters. Used for call names and prefab names alike.
bool validName(const std::string& s) {
  return !s.empty() && s.size() <= kMaxName;
}

}  // namespace

// Writes magic, version and a kind byte, then the fields of the message held. decode reads the
// fields in exactly this order, so a change in one branch needs the same change in its case there.
std::vector<std::uint8_t> encode(const Message& message) {
  std::vector<std::uint8_t> out;
  out.reserve(64);
  ByteWriter w(out);
  w.u8(kMagic);
  w.u8(kProtocolVersion);
  std::visit(
      [&](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, HelloMsg>) {
          w.u8(static_cast<std::uint8_t>(Kind::Hello));
          w.u16(m.you);
          w.i32(m.levelPrefix);
        } else if constexpr (std::is_same_v<T, CallMsg>) {
          w.u8(static_cast<std::uint8_t>(Kind::Call));
          w.u16(m.origin);
          w.u8(static_cast<std::uint8_t>(m.target));
          w.u16(m.to);
          w.i32(m.levelPrefix);
          w.u32(m.view);
          w.str8(m.name);
          writeArgs(w, m.args);
        } else if constexpr (std::is_same_v<T, InstantiateMsg>) {
          w.u8(static_cast<std::uint8_t>(Kind::Instantiate));
          w.u16(m.owner);
          w.i32(m.levelPrefix);
          w.u32(m.view);
          w.u8(m.group);
          w.str8(m.prefab);
          writeVec(w, m.position);
          writeQuat(w, m.rotation);
        } else if constexpr (std::is_same_v<T, DestroyMsg>) {
          w.u8(static_cast<std::uint8_t>(Kind::Destroy));
          w.u16(m.origin);
          w.u32(m.view);
        } else {
          // Any alternative not named above lands here and compiles only if it has `scope` and
          // `value`, so a new message type needs its own branch.
          w.u8(static_cast<std::uint8_t>(Kind::RemoveBuffered));
          w.u8(static_cast<std::uint8_t>(m.scope));
          w.u32(m.value);
        }
      },
      message);
  return out;
}

// Returns a message only if the header matches, every field passes its check and the packet ends
// exactly after the last field. `error` may be null; otherwise it receives None on success or the
// reason for the refusal.
std::optional<Message> decode(const std::uint8_t* data, std::size_t size, DecodeError* error) {
  DecodeError dummy;
  DecodeError& err = error ? *error : dummy;
  err = DecodeError::None;
  if (size > kMaxPacketSize) {
    err = DecodeError::TooLong;
    return std::nullopt;
  }
  ByteReader r(data, size);
  std::uint8_t magic = r.u8(), version = r.u8(), kind = r.u8();
  if (!r.ok()) {
    err = DecodeError::Short;
    return std::nullopt;
  }
  // Comes before the kind is looked at, because another version may number or lay out its messages
  // differently.
  if (magic != kMagic || version != kProtocolVersion) {
    err = DecodeError::BadHeader;
    return std::nullopt;
  }
  std::optional<Message> result;
  switch (static_cast<Kind>(kind)) {
    case Kind::Hello: {
      HelloMsg m;
      m.you = r.u16();
      m.levelPrefix = r.i32();
      result = m;
      break;
    }
    case Kind::Call: {
      CallMsg m;
      m.origin = r.u16();
      std::uint8_t target = r.u8();
      m.to = r.u16();
      m.levelPrefix = r.i32();
      m.view = r.u32();
      m.name = r.str8(kMaxName);
      // Leaves the switch for the shared check below, which reports Short; otherwise a cut-off
      // name would be judged as a bad one.
      if (!r.ok()) break;
      if (target > kLastTarget) {
        err = DecodeError::BadTarget;
        return std::nullopt;
      }
      m.target = static_cast<Target>(target);
      if (!validName(m.name)) {
        err = DecodeError::BadValue;
        return std::nullopt;
      }
      DecodeError argErr = readArgs(r, m.args);
      if (argErr != DecodeError::None) {
        err = argErr;
        return std::nullopt;
      }
      result = std::move(m);
      break;
    }
    case Kind::Instantiate: {
      InstantiateMsg m;
      m.owner = r.u16();
      m.levelPrefix = r.i32();
      m.view = r.u32();
      m.group = r.u8();
      m.prefab = r.str8(kMaxName);
      bool finite = readVec(r, m.position) && readQuat(r, m.rotation);
      // A short packet takes precedence over a bad value here too. When a float was not finite,
      // the fields after it are unread, but BadValue returns before the trailing check could
      // matter.
      if (!r.ok()) break;
      if (!finite || !validName(m.prefab)) {
        err = DecodeError::BadValue;
        return std::nullopt;
      }
      result = std::move(m);
      break;
    }
    case Kind::Destroy: {
      DestroyMsg m;
      m.origin = r.u16();
      m.view = r.u32();
      result = m;
      break;
    }
    case Kind::RemoveBuffered: {
      RemoveBufferedMsg m;
      std::uint8_t scope = r.u8();
      m.value = r.u32();
      // View is the highest scope accepted, so a scope added after it must move this bound.
      if (r.ok() && scope > static_cast<std::uint8_t>(RemoveScope::View)) {
        err = DecodeError::BadValue;
        return std::nullopt;
      }
      m.scope = static_cast<RemoveScope>(scope);
      result = m;
      break;
    }
    default:
      err = DecodeError::BadKind;
      return std::nullopt;
  }
  // The cases read their fields without testing each one; a read past the end in any of them is
  // caught here, before `result` can be returned.
  if (!r.ok()) {
    err = DecodeError::Short;
    return std::nullopt;
  }
  if (!r.atEnd()) {
    err = DecodeError::Trailing;
    return std::nullopt;
  }
  return result;
}

// Writes the argument list alone, without magic, version or kind, in the layout a CallMsg uses.
void encodeArgs(const Args& args, std::vector<std::uint8_t>& out) {
  ByteWriter w(out);
  writeArgs(w, args);
}

std::optional<Args> decodeArgs(const std::uint8_t* data, std::size_t size, DecodeError* error) {
  DecodeError dummy;
  DecodeError& err = error ? *error : dummy;
  ByteReader r(data, size);
  Args args;
  err = readArgs(r, args);
  // The buffer must hold one argument list and nothing more. An earlier error is kept, not
  // overwritten by Trailing.
  if (err == DecodeError::None && !r.atEnd()) err = DecodeError::Trailing;
  if (err != DecodeError::None) return std::nullopt;
  return args;
}

}  // namespace net
