// The store reads of one quiet village frame, component by component: what a port that looks
// every key up by its name would pay for, frame after frame.
//
// The store has no read counter and its getters are inline, so the reads cannot be counted as
// they happen. Instead each village component's per-frame reads are listed here as its update
// makes them in a quiet frame (nothing selected, nothing running, every building complete),
// and the list is multiplied out over the components that actually run in the loaded scene.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"

namespace bench_village {

/// One key as a naive port would name it: the prefix, and the number appended in decimal
/// (none for a plain key such as "moeda").
struct NamedRead {
  std::string_view prefix;
  int number = -1;  ///< -1: no number
};

/// The reads of one frame, and which running components made how many of them.
struct FrameReads {
  std::vector<NamedRead> reads;
  /// Running components by type name, with the reads per frame each one makes.
  struct TypeCount {
    int components = 0;
    int readsEach = 0;
  };
  std::map<std::string, TypeCount> byType;
  /// Running component types with no entry in the census (engine parts: shapes, texts...).
  std::map<std::string, int> uncounted;
};

/// The reads every running component of the scene makes in one quiet frame.
FrameReads censusOf(const engine::Scene& scene);

}  // namespace bench_village
