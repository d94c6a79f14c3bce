// The one dispatch table every remote call is checked against: its name, its arguments and
// who may send it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/net_types.h"

namespace net {

/// Who may send a call.
enum class Sender : std::uint8_t {
  Any,            ///< every peer
  Owner,          ///< only the owner of the object it is addressed to
  Server,         ///< only the server
  OwnerOrServer,  ///< the server, or the owner of the object it is addressed to
};

/// One argument's type and, for strings, the longest accepted value in bytes.
struct ArgSpec {
  ArgType type;
  std::size_t maxBytes = 0;
};

/// One call of the catalogue.
struct CallSpec {
  std::string name;
  std::vector<ArgSpec> args;
  Sender sender = Sender::Any;
  /// A buffered copy replaces the earlier buffered copy of the same call on the same object
  /// (a repeated announcement keeps one entry instead of piling up).
  bool replaceBuffered = false;
};

/// Why a call was refused (counted per peer, logged once per kind).
enum class CallError : std::uint8_t {
  None = 0,
  UnknownName,
  ArgCount,
  ArgType,
  ArgSize,
  NotOwner,
  NotServer,
  WrongPrefix,
  UnknownObject,
  BadTarget,
};
const char* describe(CallError e);

/// The catalogue of calls a session accepts.
class CallTable {
 public:
  CallTable() = default;
  explicit CallTable(std::vector<CallSpec> calls);
  void add(CallSpec spec);
  /// The call's entry, or nullptr when the name is unknown.
  const CallSpec* find(std::string_view name) const;
  /// Checks argument count, types and string sizes against the entry.
  static CallError checkArgs(const CallSpec& spec, const Args& args);

 private:
  std::unordered_map<std::string, CallSpec> calls_;
};

}  // namespace net
