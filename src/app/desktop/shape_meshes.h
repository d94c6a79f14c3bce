// The unit meshes of the shapes the game draws (box, sphere, cylinder, capsule, plane, cone,
// pyramid, wedge, ramp, torus) and how a Shape's size becomes the scale of its instance.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace app::desktop {

/// The kinds of shape, one instanced draw each.
enum class ShapeKind : int {
  Box,
  Sphere,
  Cylinder,
  Capsule,
  Plane,
  Cone,
  Pyramid,
  Wedge,
  Ramp,
  Torus
};
inline constexpr int kShapeKindCount = 10;
inline constexpr std::array<std::string_view, kShapeKindCount> kShapeKindNames = {
    "box", "sphere", "cylinder", "capsule", "plane", "cone", "pyramid", "wedge", "ramp", "torus"};

std::optional<ShapeKind> shapeKindFromName(std::string_view mesh);

/// One vertex: position, normal, and the direction the vertex shader moves it by the
/// instance's stretch: capsule caps move apart along Y (0, +-1, 0) so they stay round however
/// long the capsule; torus vertices move from the outer rim onto a tube of the instance's
/// thickness, so the tube stays round however thin the ring.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 stretch{0.0f};
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// How finely a mesh is cut: as the camera sees it, or coarser for the shadow map.
enum class MeshDetail { Seen, ShadowCaster };

/// A mesh of extent 1 centred on the origin (the plane lies in XZ facing +Y; the pyramid's
/// apex, the wedge's ridge (along X) and the ramp's high edge (at +Z) are at the top; the
/// torus lies in XZ). Round kinds have smooth normals, faceted ones a normal per face.
Mesh buildUnitMesh(ShapeKind kind, MeshDetail detail = MeshDetail::Seen);

/// How one shape of `size` is drawn from its unit mesh: the scale to apply and the stretch,
/// in unit-mesh units: how far capsule caps move apart, or the torus tube's radius.
struct ShapeScale {
  glm::vec3 scale{1.0f};
  float stretch = 0.0f;
};
ShapeScale shapeScale(ShapeKind kind, glm::vec3 size);

}  // namespace app::desktop
