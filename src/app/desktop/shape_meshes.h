// The unit meshes of the shapes the game draws (box, sphere, cylinder, capsule, plane, cone)
// and how a Shape's size becomes the scale of its instance.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace app::desktop {

/// The kinds of shape, one instanced draw each.
enum class ShapeKind : int { Box, Sphere, Cylinder, Capsule, Plane, Cone };
inline constexpr int kShapeKindCount = 6;
inline constexpr std::array<std::string_view, kShapeKindCount> kShapeKindNames = {
    "box", "sphere", "cylinder", "capsule", "plane", "cone"};

std::optional<ShapeKind> shapeKindFromName(std::string_view mesh);

/// One vertex: position, normal, and for capsules which cap it belongs to (-1, 0, +1); the
/// vertex shader moves cap vertices apart so the caps stay round however long the capsule.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  float cap = 0.0f;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// How finely a mesh is cut: as the camera sees it, or coarser for the shadow map.
enum class MeshDetail { Seen, ShadowCaster };

/// A mesh of extent 1 centred on the origin (the plane lies in XZ facing +Y).
Mesh buildUnitMesh(ShapeKind kind, MeshDetail detail = MeshDetail::Seen);

/// How one shape of `size` is drawn from its unit mesh: the scale to apply and the distance
/// (in unit-mesh units) by which capsule caps move apart.
struct ShapeScale {
  glm::vec3 scale{1.0f};
  float capStretch = 0.0f;
};
ShapeScale shapeScale(ShapeKind kind, glm::vec3 size);

}  // namespace app::desktop
