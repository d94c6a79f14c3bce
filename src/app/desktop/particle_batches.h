// The frame's particles as the GPU gets them: every live particle of every running
// ParticleSystem as one instance in the batch of its kind.
#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace app::desktop {

/// How a particle looks, one instanced draw each: a soft round puff (smoke, dust, glow), a
/// bright four-pointed spark, or a solid disc with a highlight (coins, drops).
enum class ParticleKind : int { Soft, Spark, Disc };
inline constexpr int kParticleKindCount = 3;
inline constexpr std::array<std::string_view, kParticleKindCount> kParticleKindNames = {
    "soft", "spark", "disc"};

std::optional<ParticleKind> particleKindFromName(std::string_view kind);

/// One particle as the GPU gets it (the layout of the instance buffer): a camera-facing
/// quad of `size` at `position`.
struct ParticleInstance {
  glm::vec3 position;  ///< world space
  float size;          ///< the quad's side in world units
  glm::vec4 color;
  float rotation;  ///< radians: sparks turn in the view plane by it
  float width;     ///< share of the quad's width drawn: a spinning disc flips (|cos|)
  float pad[2];
};

using ParticleBatches = std::array<std::vector<ParticleInstance>, kParticleKindCount>;

/// Appends the live particles of enabled ParticleSystems on active objects, in scene order,
/// to the batch of their kind (an unknown kind is drawn soft).
void collectParticles(engine::Scene& scene, ParticleBatches& out);

/// Orders each batch back to front along the view, so blended particles cover those behind.
void sortBackToFront(ParticleBatches& batches, const glm::mat4& viewProjection);

}  // namespace app::desktop
