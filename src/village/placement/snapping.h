// Snapping settings of the free placement mode, kept for scene data (nothing snaps).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

/// Which sides of a building may snap to a neighbour.
struct SnapSides {
  bool left = false, right = false, top = false, bottom = false, front = false, back = false;
};

/// Scene data writes the sides as an object: {"left": true, "top": false, ...}.
void readField(const nlohmann::json& j, SnapSides& out, engine::LoadContext& ctx);
/// Writes every side, in the form readField takes.
void writeField(const SnapSides& v, nlohmann::json& out);

class Snapping : public engine::Component {
 public:
  bool snappingEnabled = false;
  float snapRadius = 2.0f;
  float snapMagin = 0.0f;
  SnapSides snapSides;

  static void reflect(engine::Reflect<Snapping>& r) {
    r.field("snappingEnabled", &Snapping::snappingEnabled)
        .field("snapRadius", &Snapping::snapRadius)
        .field("snapMagin", &Snapping::snapMagin)
        .field("snapSides", &Snapping::snapSides);
  }
};

}  // namespace village
