// The dispatch table's look-up and argument checks.
#include "platform/net/call_table.h"

namespace net {

// Stores call specs by name and checks a call's arguments against the spec found for it. A caller
// looks the name up first, then passes the entry to the static argument check, which reports the
// first mismatch as a CallError that can be turned into log text here.
const char* describe(CallError e) {
  switch (e) {
    case CallError::None:
      return "none";
    case CallError::UnknownName:
      return "unknown call";
    case CallError::ArgCount:
      return "wrong argument count";
    case CallError::ArgType:
      return "wrong argument type";
    case CallError::ArgSize:
      return "argument too long";
    case CallError::NotOwner:
      return "sender does not own the object";
    case CallError::NotServer:
      return "server-only call from a client";
    case CallError::WrongPrefix:
      return "other level prefix";
    case CallError::UnknownObject:
      return "unknown object";
    case CallError::BadTarget:
      return "bad target";
  }
  return "?";
}

CallTable::CallTable(std::vector<CallSpec> calls) {
  for (CallSpec& c : calls) add(std::move(c));
}

void CallTable::add(CallSpec spec) {
  std::string key = spec.name;
  // A spec with a name already in the table overwrites the earlier one.
  calls_[key] = std::move(spec);
}

const CallSpec* CallTable::find(std::string_view name) const {
  auto it = calls_.find(std::string(name));
  // The pointer refers into the map and stays valid when other calls are added.
  return it == calls_.end() ? nullptr : &it->second;
}

CallError CallTable::checkArgs(const CallSpec& spec, const Args& args) {
  // The counts must agree first, because the loop indexes both lists with the same i.
  if (args.size() != spec.args.size()) return CallError::ArgCount;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (typeOf(args[i]) != spec.args[i].type) return CallError::ArgType;
    // The type was matched just above, so std::get finds a string. A limit of 512 accepts 512
    // bytes and refuses 513.
    if (spec.args[i].type == ArgType::String &&
        std::get<std::string>(args[i]).size() > spec.args[i].maxBytes)
      return CallError::ArgSize;
  }
  return CallError::None;
}

}  // namespace net
