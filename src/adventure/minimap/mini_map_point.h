// A marker only the minimap's camera sees, floating over an object.
#pragma once

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// At start, adds a flat square `Scale` in size 10 units above its object, in layer 8 (the
/// minimap's), attached to it, without collider.
class MiniMapPoint : public engine::Component {
 public:
  /// The layer of the markers: the map camera sees it, the game cameras leave it out.
  static constexpr int kLayer = 8;
  /// How far above its object the marker floats.
  static constexpr float kHeight = 10.0f;

  glm::vec3 Scale{1.0f, 1.0f, 1.0f};     ///< the marker's size
  engine::Color PointColor{1, 1, 1, 1};  ///< the marker's colour (no art ships)

  void start() override;

  static void reflect(engine::Reflect<MiniMapPoint>& r) {
    r.field("Scale", &MiniMapPoint::Scale).field("PointColor", &MiniMapPoint::PointColor);
  }
};

}  // namespace adventure
