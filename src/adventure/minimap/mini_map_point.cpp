// The minimap marker.
#include "adventure/minimap/mini_map_point.h"

#include "engine/engine.h"
#include "engine/shape.h"

namespace adventure {

QUILL_COMPONENT(MiniMapPoint);

void MiniMapPoint::start() {
  engine::GameObject& point = scene().createObject("MiniMap Point", &gameObject());
  point.layer = kLayer;
  point.transform().setPosition(transform().position() + glm::vec3(0.0f, kHeight, 0.0f));
  point.transform().setLocalScale(Scale);
  auto& square = point.addComponent<engine::Shape>();
  square.mesh = "box";
  square.size = {1.0f, 0.02f, 1.0f};  // flat: seen from above it is a square
  square.color = PointColor;
}

}  // namespace adventure
