// Draws the 3D scene: the sky, then every running Shape lit by the scene's light with
// shadows, seen from the main camera, one instanced draw per shape kind.
#pragma once

#include <array>
#include <memory>

#include "app/desktop/scene_batches.h"

namespace engine {
class Scene;
}

namespace app::desktop {

class GlProgram;

class SceneRenderer {
 public:
  /// Needs a current OpenGL 3.3 core context; throws when the shaders do not build.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears the frame to the camera's background and draws the scene into a viewport of
  /// the given pixel size. Returns the number of draw calls made.
  int draw(engine::Scene& scene, int viewportWidth, int viewportHeight);
  /// The batches of the last draw (instance counts for the statistics).
  const SceneBatches& lastBatches() const { return batches_; }

 private:
  struct KindBuffers {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
    int indexCount = 0;
    std::size_t instanceCapacity = 0;
  };
  void uploadInstances();
  int drawBatches(bool shadowPass);
  glm::mat4 lightViewProjection() const;

  std::array<KindBuffers, kShapeKindCount> kinds_;
  std::unique_ptr<GlProgram> lit_, depth_, sky_;
  unsigned skyVao_ = 0;
  unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
  SceneBatches batches_;
};

}  // namespace app::desktop
