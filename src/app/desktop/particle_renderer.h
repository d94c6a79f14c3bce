// Draws the frame's particles: camera-facing quads, one instanced draw per particle kind,
// blended over the shapes with the depth test on and depth writes off.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "app/desktop/particle_batches.h"

namespace app::desktop {

class GlProgram;

class ParticleRenderer {
 public:
  /// Needs a current OpenGL 3.3 core context; throws when the shader does not build.
  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  /// Draws the batches (sorted back to front by the caller) seen with `viewProjection`, the
  /// quads facing the camera whose right and up axes are given. Returns the draw calls made.
  int draw(const ParticleBatches& batches, const glm::mat4& viewProjection,
           const glm::vec3& cameraRight, const glm::vec3& cameraUp);

 private:
  struct KindBuffers {
    unsigned vao = 0, instanceBuffer = 0;
    std::size_t capacity = 0;
  };
  std::unique_ptr<GlProgram> program_;
  unsigned cornerBuffer_ = 0;
  std::array<KindBuffers, kParticleKindCount> kinds_;
};

}  // namespace app::desktop
