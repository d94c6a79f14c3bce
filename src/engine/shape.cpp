// Shapes the renderer knows how to draw.
#include "engine/shape.h"

#include <array>

namespace engine {

bool Shape::knownMesh(const std::string& mesh) {
  static const std::array<const char*, 10> kMeshes = {
      "box", "sphere", "cylinder", "capsule", "plane", "cone", "pyramid", "wedge", "ramp", "torus"};
  for (const char* m : kMeshes) {
    if (mesh == m) return true;
  }
  return false;
}

}  // namespace engine
