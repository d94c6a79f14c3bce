// The frames the crash helper writes, and the check that a save holds one of them whole.
#pragma once

#include <bit>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace prefs_crash {

inline constexpr int kKeysPerType = 100;

/// The keys one frame writes, interned once.
struct FrameKeys {
  explicit FrameKeys(platform::PrefsStore& s) : frame(s.key("frame")), stamp(s.key("stamp")) {
    for (int i = 0; i < kKeysPerType; ++i) {
      counts[i] = s.key("count", i);
      positions[i] = s.key("pos", i);
    }
  }
  platform::PrefKey frame, stamp;
  platform::PrefKey counts[kKeysPerType];
  platform::PrefKey positions[kKeysPerType];
};

inline float positionOf(int frame, int i) {
  return static_cast<float>(frame) * 0.5f + 0.1f * i;
}
inline std::string stampOf(int frame) {
  return "frame " + std::to_string(frame) + " of the run";
}

inline void writeFrame(platform::PrefsStore& s, const FrameKeys& k, int frame) {
  s.setInt(k.frame, frame);
  for (int i = 0; i < kKeysPerType; ++i) {
    s.setInt(k.counts[i], frame * 1000 + i);
    s.setFloat(k.positions[i], positionOf(frame, i));
  }
  s.setString(k.stamp, stampOf(frame));
}

/// Empty when every key agrees with "frame"; otherwise the first key that does not.
inline std::string inconsistency(platform::PrefsStore& s, const FrameKeys& k) {
  const int frame = s.getInt(k.frame);
  for (int i = 0; i < kKeysPerType; ++i) {
    if (s.getInt(k.counts[i]) != frame * 1000 + i) return s.keyName(k.counts[i]);
    if (std::bit_cast<unsigned>(s.getFloat(k.positions[i])) !=
        std::bit_cast<unsigned>(positionOf(frame, i))) {
      return s.keyName(k.positions[i]);
    }
  }
  if (s.getString(k.stamp) != stampOf(frame)) return "stamp";
  return {};
}

}  // namespace prefs_crash
