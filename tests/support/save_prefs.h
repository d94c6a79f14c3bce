// A save's keys as `quillmoor prefs` reads and writes them, for tests that drive the real
// binary: a key set before a run, read back after it, or compared as a list; and a new village
// past its tutorial to start from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/quillmoor_process.h"

namespace testing_support {

/// What a key missing from the save reads as.
inline const std::string kMissingKey = "<missing>";

/// `quillmoor prefs set KEY TYPE VALUE` on the save folder; a refusal fails the test.
inline void setPref(const std::string& save, const std::string& key, const std::string& type,
                    const std::string& value) {
  const e2e::Result r = e2e::quillmoor({"prefs", "--save-dir", save, "set", key, type, value});
  ASSERT_EQ(r.status, 0) << "prefs set " << key << ": " << r.err;
}
/// An int key, the type most tests seed.
inline void setPref(const std::string& save, const std::string& key, int value) {
  setPref(save, key, "int", std::to_string(value));
}

/// `quillmoor prefs get KEY` without its line end, or kMissingKey when the save has no such
/// key (exit status 1); any other failure fails the test.
inline std::string getPref(const std::string& save, const std::string& key) {
  const e2e::Result r = e2e::quillmoor({"prefs", "--save-dir", save, "get", key});
  if (r.status == 1) return kMissingKey;
  EXPECT_EQ(r.status, 0) << "prefs get " << key << ": " << r.err;
  std::string v = r.out;
  while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
  return v;
}

/// `quillmoor prefs dump`: every key of the save, sorted.
inline std::string dumpPrefs(const std::string& save) {
  const e2e::Result r = e2e::quillmoor({"prefs", "--save-dir", save, "dump"});
  EXPECT_EQ(r.status, 0) << "prefs dump: " << r.err;
  return r.out;
}

/// Every key of the list reads its value (each failure names its key).
inline void expectPrefs(const std::string& save,
                        const std::vector<std::pair<std::string, std::string>>& keys) {
  for (const auto& [key, value] : keys) EXPECT_EQ(getPref(save, key), value) << key;
}

/// A new village past its tutorial (nothing covers the HUD): the first scene played headless
/// into the village (9 s), then the tutorial's step set to its end.
inline void newVillagePastTutorial(const std::string& save) {
  const e2e::Result r = e2e::quillmoor({"run", "--headless", "--save-dir", save, "--seconds", "9"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  setPref(save, "tutorial1", 30);
}

}  // namespace testing_support
