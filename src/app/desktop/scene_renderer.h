// Draws the 3D scene: the sky, then every running Shape lit by the scene's light with
// shadows, seen from the main camera, one instanced draw per shape kind, then the live
// particles blended over them, one instanced draw per particle kind; then the cameras that
// draw into a rectangle of their own (the minimap) over it.
#pragma once

#include <array>
#include <memory>

#include "app/desktop/draw_lists.h"
#include "app/desktop/render_settings.h"
#include "app/desktop/scene_batches.h"

namespace engine {
class Scene;
class Camera;
}  // namespace engine

namespace app::desktop {

class GlProgram;
class ParticleRenderer;

class SceneRenderer {
 public:
  /// Needs a current OpenGL 3.3 core context; throws when the shaders do not build.
  explicit SceneRenderer(const RenderSettings& settings = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears the frame to the camera's background and draws the scene into a viewport of
  /// the given pixel size. Returns the number of draw calls made.
  int draw(engine::Scene& scene, int viewportWidth, int viewportHeight);
  /// The batches of the last draw (instance counts for the statistics).
  const SceneBatches& lastBatches() const { return batches_; }
  /// How it draws; changes apply from the next draw.
  RenderSettings& settings() { return settings_; }
  /// The shapes the last draw sent to the lit pass.
  std::size_t lastSeenShapes() const { return lists_.seenCount(); }

 private:
  struct MeshBuffers {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };
  /// A kind's meshes (as seen, and as a shadow caster) and its instances.
  struct KindBuffers {
    MeshBuffers seen, shadow;
    unsigned instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    /// What the instance buffer holds: it is only written again when the shapes change.
    std::vector<ShapeInstance> uploaded;
  };
  static void uploadMesh(const Mesh& mesh, unsigned instanceBuffer, MeshBuffers& out);
  void uploadInstances();
  int drawBatches(bool shadowPass);
  /// The shadow pass (when `withShadows`) and the lit pass of the shapes (fogged far away when
  /// `withFog`) into the viewport `view` (x, y, width, height in pixels); returns the draw
  /// calls made.
  int drawShapes(const engine::Camera& camera, const glm::mat4& viewProjection, glm::ivec4 view,
                 bool withShadows, bool withFog);
  /// The cameras with a rectangle of their own (a minimap), over the main picture in rising
  /// depth, each seeing only its layers; returns the draw calls made.
  int drawCornerCameras(engine::Scene& scene, const engine::Camera& main, int width, int height);
  glm::mat4 lightViewProjection() const;

  RenderSettings settings_;
  std::array<KindBuffers, kShapeKindCount> kinds_;
  std::unique_ptr<GlProgram> lit_, depth_, sky_;
  std::unique_ptr<ParticleRenderer> particles_;
  unsigned skyVao_ = 0;
  unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
  SceneBatches batches_;
  DrawLists lists_;
  SceneBatches cornerBatches_;  ///< the corner cameras' shapes (kept apart from the main ones)
  DrawLists cornerLists_;
};

}  // namespace app::desktop
