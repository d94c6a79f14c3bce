// Gathering the frame's particles into per-kind batches.
#include "app/desktop/particle_batches.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/scene.h"

namespace app::desktop {

// Gathers the particles of a scene's enabled systems into one batch per kind, then orders each
// batch by depth. Collecting appends without clearing, so the caller supplies empty batches for a
// new frame, and sorting comes after it. Kinds are matched by exact name, and the index in the
// name table is the enum value, so both must keep the same order.
std::optional<ParticleKind> particleKindFromName(std::string_view kind) {
  for (int i = 0; i < kParticleKindCount; ++i) {
    if (kParticleKindNames[i] == kind) return static_cast<ParticleKind>(i);
  }
  return std::nullopt;
}

void collectParticles(engine::Scene& scene, ParticleBatches& out) {
  for (engine::fx::ParticleSystem* system : scene.findAll<engine::fx::ParticleSystem>()) {
    if (!system->enabled() || system->particleCount() == 0) continue;
    // An unrecognised name is drawn as Soft rather than dropped.
    const ParticleKind kind = particleKindFromName(system->kind).value_or(ParticleKind::Soft);
    auto& batch = out[static_cast<int>(kind)];
    const bool local = system->localSpace();
    const glm::mat4 toWorld = system->spaceToWorld();
    for (const engine::fx::Particle& p : system->particles()) {
      ParticleInstance i{};
      // The w of 1 lets the matrix's translation apply; size is copied unscaled.
      i.position = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
      i.size = p.size;
      i.color = {p.color.r, p.color.g, p.color.b, p.color.a};
      i.rotation = p.rotation;
      // A disc that spins turns edge-on and back; one that does not stays face-on.
      i.width = kind == ParticleKind::Disc && p.spin != 0.0f
                    ? std::max(0.08f, std::abs(std::cos(p.rotation)))
                    : 1.0f;
      batch.push_back(i);
    }
  }
}

void sortBackToFront(ParticleBatches& batches, const glm::mat4& viewProjection) {
  // Clip-space z grows with the distance along the view, for either projection.
  const glm::vec4 zRow(viewProjection[0][2], viewProjection[1][2], viewProjection[2][2],
                       viewProjection[3][2]);
  std::vector<std::pair<float, std::size_t>> order;
  std::vector<ParticleInstance> sorted;
  for (auto& batch : batches) {
    order.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
      // Only the z row is needed to compare depths, so there is no full transform or divide.
      order.push_back({glm::dot(zRow, glm::vec4(batch[i].position, 1.0f)), i});
    }
    // Farthest first, so nearer particles blend over those behind; equal depths keep their
    // collected order. Kinds are not ordered against each other.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    sorted.clear();
    for (const auto& o : order) sorted.push_back(batch[o.second]);
    // The old storage lands in sorted and is reused for the next batch.
    batch.swap(sorted);
  }
}

}  // namespace app::desktop
