// Triangles of the simple shapes objects are drawn with, for static mesh colliders.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

/// The triangles (three corners each, in the object's local units) of a Shape mesh: "box",
/// "sphere", "cylinder", "capsule", "plane" or "cone" of extent `size` centred on `offset`.
/// An unknown mesh gives a box.
std::vector<glm::vec3> shapeTriangles(const std::string& mesh, const glm::vec3& size,
                                      const glm::vec3& offset);

}  // namespace engine
