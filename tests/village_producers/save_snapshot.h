// The whole save as text, to show that a failed action changed nothing (or only one key).
#pragma once

#include <map>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace producer_test {

/// Every key that holds a value, with its value as text.
inline std::map<std::string, std::string> snapshot(platform::PrefsStore& prefs) {
  std::map<std::string, std::string> out;
  prefs.forEachSorted([&](const std::string& name, platform::PrefType type) {
    switch (type) {
      case platform::PrefType::Int:
        out[name] = "i:" + std::to_string(prefs.getInt(name));
        break;
      case platform::PrefType::Float:
        out[name] = "f:" + std::to_string(prefs.getFloat(name));
        break;
      case platform::PrefType::String:
        out[name] = "s:" + prefs.getString(name);
        break;
      case platform::PrefType::None:
        break;
    }
  });
  return out;
}

}  // namespace producer_test
