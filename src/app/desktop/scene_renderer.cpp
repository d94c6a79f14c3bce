// The 3D pass: a shadow map from the directional light, then the lit shapes.
#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "app/desktop/gl.h"
#include "app/desktop/gl_program.h"
#include "app/desktop/particle_renderer.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace app::desktop {

namespace {

// Draws a scene with OpenGL: the constructor builds the shader programs, the meshes and instance
// buffer of each shape kind and the shadow map, and later draws reuse them. A draw gathers the
// scene into batches_, has buildDrawLists fill lists_ for the camera, then drawShapes uploads the
// lists and runs the shadow and lit passes. The upload, batch and light-matrix helpers read those
// two members instead of taking arguments, so both must be filled first. Corner cameras go down
// the same path with a second pair of members swapped in.
constexpr int kShadowMapSize = 2048;

// The attribute locations must match those set in uploadMesh; the model matrix takes four, one per
// column. The stretch is added before the model matrix, so the object's scale and rotation apply
// to it too. For the normal, a scale of 2 along x gives a squared column length of 4, so an x
// component of 1 becomes 2 * 1/4 = 1/2, which is the inverse scale wanted. The 1e-8 floor keeps a
// shape flattened to zero scale from dividing by zero.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aStretch;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iStretch;
layout(location = 9) in float iGroundPattern;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vLightSpace;
out float vGroundPattern;
void main() {
  vGroundPattern = iGroundPattern;
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition + aStretch * iStretch, 1.0);
  vWorld = world.xyz;
  // The inverse transpose of a rotation times a scale, without inverting per vertex.
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vColor = iColor;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Shadow only dims the directional term, so shaded places keep their ambient light. It averages 3
// x 3 comparisons: with six of nine lit, the factor is about 0.67. Points outside the map count as
// lit, and the 0.0015 taken off the depth keeps a surface from shadowing itself. Fog replaces at
// most 65% of the colour: halfway between start and end it mixes in 0.325.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vLightSpace;
in float vGroundPattern;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float lit() {
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (uShadows == 0 || p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) ||
      any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0015));
  return sum / 9.0;
}

/// The village lawn: mown tiles of two shades and a slow variation, so the ground reads as
/// ground and shows distance.
vec3 lawn(vec3 base) {
  vec2 cell = floor(vWorld.xz / 4.0);
  float tile = mod(cell.x + cell.y, 2.0);
  float slow = sin(vWorld.x * 0.21) * sin(vWorld.z * 0.17) +
               0.6 * sin(vWorld.x * 0.053 + 1.3) * sin(vWorld.z * 0.071 + 0.4);
  return base * mix(0.975, 1.025, tile) * (1.0 + 0.05 * slow);
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;  // planes are seen from both sides
  float diffuse = max(dot(n, uTowardsLight), 0.0);
  // Sky light from above, a little less from the ground below.
  vec3 ambient = uAmbient * mix(0.7, 1.15, 0.5 + 0.5 * n.y);
  vec3 base = vGroundPattern > 0.5 ? lawn(vColor.rgb) : vColor.rgb;
  vec3 colour = base * (ambient + uLightColor * diffuse * lit());
  float fog = clamp((length(toEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
  fragColor = vec4(mix(colour, uFogColor, fog * 0.65), vColor.a);
}
)";

// The sky: a full-screen triangle whose colour follows the height of each pixel's view ray,
// pale at the horizon and the camera's background colour overhead.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes and takes the direction between the two points.
// Rays below the horizon are clamped to the horizon colour. That colour, 45% of the way to white,
// is the same mix drawShapes passes as the fog colour, so change both together or distant shapes
// will no longer fade into the sky.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  vec4 nearP = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farP = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  vec3 horizon = mix(uZenith, vec3(1.0), 0.45);
  float up = clamp(dir.y, 0.0, 1.0);
  fragColor = vec4(mix(horizon, uZenith, pow(up, 0.6)), 1.0);
}
)";

// Positions must be computed just as in the lit vertex shader, or shadows come loose from their
// shapes. The locations keep their numbers, with gaps, because the meshes of both passes are set
// up by the same uploadMesh.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aStretch;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 8) in float iStretch;
uniform mat4 uLightViewProjection;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uLightViewProjection *
                (model * vec4(aPosition + aStretch * iStretch, 1.0));
}
)";

// Depth is written without any fragment code, and the shadow framebuffer has no colour attachment
// to write to.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

SceneRenderer::SceneRenderer(const RenderSettings& settings) : settings_(settings) {
  lit_ = std::make_unique<GlProgram>(kLitVertex, kLitFragment, "lit shapes");
  depth_ = std::make_unique<GlProgram>(kDepthVertex, kDepthFragment, "shadow depth");
  sky_ = std::make_unique<GlProgram>(kSkyVertex, kSkyFragment, "sky");
  particles_ = std::make_unique<ParticleRenderer>();
  // The sky's corners come from gl_VertexID, but a core profile still refuses to draw without a
  // vertex array bound, so this one stays empty.
  glGenVertexArrays(1, &skyVao_);

  for (int k = 0; k < kShapeKindCount; ++k) {
    KindBuffers& b = kinds_[k];
    // The instance buffer must exist before uploadMesh runs, since both vertex arrays record its
    // name.
    glGenBuffers(1, &b.instanceBuffer);
    const auto kind = static_cast<ShapeKind>(k);
    uploadMesh(buildUnitMesh(kind, MeshDetail::Seen), b.instanceBuffer, b.seen);
    uploadMesh(buildUnitMesh(kind, MeshDetail::ShadowCaster), b.instanceBuffer, b.shadow);
  }
  glBindVertexArray(0);

  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Only storage is allocated here; the texels are undefined until a shadow pass clears and fills
  // them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  // With comparison on, linear filtering blends comparison results rather than depths. The
  // minifying filter has to be set in any case: its default expects mipmaps, which this texture
  // lacks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The shader reads this through a sampler2DShadow, which gives undefined results unless
  // comparison is on. LEQUAL yields 1, meaning lit, when the point is no farther from the light
  // than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // These settings belong to the bound framebuffer, so they must be made while the shadow one is
  // bound. Without them it would name a colour attachment it does not have and be incomplete in
  // OpenGL 3.3.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The GL context must still be current here, and also while the members are destroyed after this
// body, as the programs and the particle renderer go then.
SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &skyVao_);
  for (KindBuffers& b : kinds_) {
    for (MeshBuffers* m : {&b.seen, &b.shadow}) {
      glDeleteBuffers(1, &m->vertexBuffer);
      glDeleteBuffers(1, &m->indexBuffer);
      glDeleteVertexArrays(1, &m->vao);
    }
    glDeleteBuffers(1, &b.instanceBuffer);
  }
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowTexture_);
}

// Records a mesh and its instance layout in one vertex array, so drawing later needs only that
// array bound. Each glVertexAttribPointer captures the array buffer bound at that moment: first
// the mesh's own vertices, then the shared instances.
void SceneRenderer::uploadMesh(const Mesh& mesh, unsigned instanceBuffer, MeshBuffers& b) {
  b.indexCount = static_cast<int>(mesh.indices.size());
  glGenVertexArrays(1, &b.vao);
  glBindVertexArray(b.vao);
  glGenBuffers(1, &b.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, stretch)));
  glGenBuffers(1, &b.indexBuffer);
  // The index buffer binding is part of the vertex array's state, so it is made while the array is
  // bound and must not be undone before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  // Both meshes of a kind read the kind's one instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto istride = static_cast<GLsizei>(sizeof(ShapeInstance));
  // An attribute holds at most four floats, so the matrix is passed column by column: column 2
  // goes to location 5, two vec4s past the start of the model.
  for (int col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(3 + col);
    glVertexAttribPointer(
        3 + col, 4, GL_FLOAT, GL_FALSE, istride,
        reinterpret_cast<void*>(offsetof(ShapeInstance, model) + sizeof(glm::vec4) * col));
    // A divisor of 1 advances the attribute once per instance; at the default 0 it would advance
    // with every vertex.
    glVertexAttribDivisor(3 + col, 1);
  }
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, istride,
                        reinterpret_cast<void*>(offsetof(ShapeInstance, color)));
  glVertexAttribDivisor(7, 1);
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, istride,
                        reinterpret_cast<void*>(offsetof(ShapeInstance, stretch)));
  glVertexAttribDivisor(8, 1);
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, istride,
                        reinterpret_cast<void*>(offsetof(ShapeInstance, groundPattern)));
  glVertexAttribDivisor(9, 1);
  glBindVertexArray(0);
}

// Brings each kind's instance buffer in line with lists_, comparing bytes with the copy of what
// was last sent. The main and corner views share these buffers, so this must run again whenever
// lists_ changes hands. An empty list leaves the buffer alone, as nothing is drawn from it.
void SceneRenderer::uploadInstances() {
  for (int k = 0; k < kShapeKindCount; ++k) {
    const auto& instances = lists_.byKind[k];
    KindBuffers& b = kinds_[k];
    // A village at rest draws the same shapes frame after frame.
    if (instances.empty() || (instances.size() == b.uploaded.size() &&
                              std::memcmp(instances.data(), b.uploaded.data(),
                                          instances.size() * sizeof(ShapeInstance)) == 0)) {
      continue;
    }
    b.uploaded = instances;
    glBindBuffer(GL_ARRAY_BUFFER, b.instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(ShapeInstance));
    if (instances.size() > b.instanceCapacity) {
      // Growth at least doubles, so a slowly growing scene rarely reallocates: from a capacity of
      // 100, 101 instances give 200, while 500 give 500. The buffer keeps its name, so the vertex
      // arrays that refer to it stay valid.
      b.instanceCapacity = std::max(instances.size(), b.instanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(b.instanceCapacity * sizeof(ShapeInstance)), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  }
}

// Expects the pass's program, framebuffer and viewport to be set and the instances uploaded.
// Drawing starts at instance 0, so the lit pass takes the first seen[k] entries of the list: the
// seen shapes have to stand at its front.
int SceneRenderer::drawBatches(bool shadowPass) {
  int calls = 0;
  for (int k = 0; k < kShapeKindCount; ++k) {
    // The shadow pass draws every caster, the lit pass what the camera sees.
    const std::size_t count = shadowPass ? lists_.byKind[k].size() : lists_.seen[k];
    if (count == 0) continue;
    // The ground receives shadows but casts none worth drawing.
    if (shadowPass && static_cast<ShapeKind>(k) == ShapeKind::Plane) continue;
    const MeshBuffers& mesh = shadowPass ? kinds_[k].shadow : kinds_[k].seen;
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

glm::mat4 SceneRenderer::lightViewProjection() const {
  // An orthographic box looking along the light, fitted to the casters' bounds as the light
  // sees them, so the map's texels are spent on the village and not on the space around it.
  const glm::vec3 lo = batches_.castersMin, hi = batches_.castersMax;
  const glm::vec3 centre = (lo + hi) * 0.5f;
  // Half the diagonal is the radius of a sphere around the bounds. The minimum of 1 keeps the eye
  // apart from the centre when the bounds are a single point.
  const float radius = std::max(1.0f, glm::length(hi - lo) * 0.5f);
  const glm::vec3 dir = batches_.light.towardsLight;
  // A light almost straight overhead would be parallel to the usual up vector and leave the view
  // without a sideways axis, so z serves as up there.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // For bounds of 6 x 2 x 3 the diagonal is 7 and the radius 3.5, so the eye sits 7 from the
  // centre and every corner lies between 3.5 and 10.5 ahead of it. This holds while towardsLight
  // has unit length.
  const glm::mat4 view = glm::lookAtLH(centre + dir * radius * 2.0f, centre, up);
  glm::vec3 boxMin(std::numeric_limits<float>::max()), boxMax(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose low or high per axis: i = 5 takes high x, low y and high z.
    glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    glm::vec3 p(view * glm::vec4(corner, 1.0f));
    boxMin = glm::min(boxMin, p);
    boxMax = glm::max(boxMax, p);
  }
  // A little margin keeps the edge texels off the outermost caster.
  const float margin = 0.5f;
  // The NO form maps depth to -1..1, OpenGL's default clip range, which the lit shader's * 0.5 +
  // 0.5 turns into the map's 0..1.
  const glm::mat4 proj =
      glm::orthoLH_NO(boxMin.x - margin, boxMax.x + margin, boxMin.y - margin, boxMax.y + margin,
                      std::max(0.01f, boxMin.z - margin), boxMax.z + margin);
  return proj * view;
}

int SceneRenderer::draw(engine::Scene& scene, int width, int height) {
  engine::Camera* camera = engine::Camera::main(scene);
  engine::Color bg = camera ? camera->backgroundColor : engine::Color{0.1f, 0.1f, 0.12f, 1.0f};
  glViewport(0, 0, width, height);
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a main camera the frame is still cleared, but the batches keep what an earlier draw
  // left in them.
  if (!camera) return 0;

  int calls = 0;
  const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
  // An orthographic camera's rays are all parallel, so the sky would be one flat colour; the clear
  // already gives that.
  if (!camera->orthographic) {
    sky_->use();
    sky_->set("uInverseViewProjection", glm::inverse(viewProjection));
    sky_->set("uZenith", glm::vec3(bg.r, bg.g, bg.b));
    // The sky lies exactly on the far plane and would fail a GL_LESS test against the cleared
    // depth. With the test off it also writes no depth, so the shapes drawn next cover it.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++calls;
  }

  collectBatches(scene, batches_, camera->cullingMask);
  buildDrawLists(batches_, viewProjection, settings_.skipUnseen, lists_);
  if (lists_.seenCount() > 0) {
    calls += drawShapes(*camera, viewProjection, {0, 0, width, height}, settings_.shadows, true);
  }
  // Particles after the opaque pass: blended, tested against the shapes' depth.
  sortBackToFront(batches_.particles, viewProjection);
  calls += particles_->draw(batches_.particles, viewProjection, camera->transform().right(),
                            camera->transform().up());
  calls += drawCornerCameras(scene, *camera, width, height);
  return calls;
}

int SceneRenderer::drawCornerCameras(engine::Scene& scene, const engine::Camera& main, int width,
                                     int height) {
  std::vector<engine::Camera*> corner;
  for (engine::Camera* c : scene.findAll<engine::Camera>()) {
    // A rectangle without width or height means the camera has no picture of its own.
    if (c != &main && c->enabled() && c->pixelRect.z > 0.0f && c->pixelRect.w > 0.0f) {
      corner.push_back(c);
    }
  }
  if (corner.empty()) return 0;
  // The sort is stable so that cameras of equal depth keep the order findAll gave them and do not
  // swap places between frames.
  std::stable_sort(
      corner.begin(), corner.end(),
      [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
  // The main picture's batches stay what lastBatches() reports.
  std::swap(batches_, cornerBatches_);
  std::swap(lists_, cornerLists_);
  // The rectangles are in the engine's screen pixels; the drawable may be larger (HiDPI).
  const engine::Engine& e = scene.engine();
  // With a drawable 2560 wide and an engine screen of 1280 the factor is 2, so a rectangle at x =
  // 100 starts at pixel 200. An engine size of zero falls back to 1 instead of dividing by it.
  const float sx = e.screenWidth() > 0 ? static_cast<float>(width) / e.screenWidth() : 1.0f;
  const float sy = e.screenHeight() > 0 ? static_cast<float>(height) / e.screenHeight() : 1.0f;
  int calls = 0;
  for (engine::Camera* c : corner) {
    const glm::vec4 r = c->pixelRect;
    const glm::ivec4 view(static_cast<int>(r.x * sx), static_cast<int>(r.y * sy),
                          static_cast<int>(r.z * sx), static_cast<int>(r.w * sy));
    // glClear ignores the viewport; without the scissor each corner camera would wipe the whole
    // frame. Clearing depth too keeps the main picture's shapes from hiding the map's.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.z, view.w);
    glViewport(view.x, view.y, view.z, view.w);
    const engine::Color bg = c->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::mat4 viewProjection = c->projectionMatrix() * c->viewMatrix();
    collectBatches(scene, batches_, c->cullingMask);
    buildDrawLists(batches_, viewProjection, settings_.skipUnseen, lists_);
    // A map needs no shadows nor fog: it is seen from straight above.
    if (lists_.seenCount() > 0) calls += drawShapes(*c, viewProjection, view, false, false);
    glDisable(GL_SCISSOR_TEST);
  }
  glViewport(0, 0, width, height);
  // Undoes the swap above, so every way out past that swap has to come through here.
  std::swap(batches_, cornerBatches_);
  std::swap(lists_, cornerLists_);
  return calls;
}

int SceneRenderer::drawShapes(const engine::Camera& camera, const glm::mat4& viewProjection,
                              glm::ivec4 view, bool withShadows, bool withFog) {
  int calls = 0;
  const engine::Color bg = camera.backgroundColor;
  // Both passes read the same buffers, so one upload ahead of them is enough.
  uploadInstances();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);  // planes are one quad, seen from either side

  // Without casters there are no bounds to fit the light's box to, so the pass is skipped and the
  // shader told to treat everything as lit.
  const bool shadows = withShadows && batches_.hasCasters;
  const glm::mat4 lightVp = shadows ? lightViewProjection() : glm::mat4(1.0f);
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // An enabled scissor would limit this clear as well, so a view drawn with the scissor on must
    // ask for no shadows.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on surfaces steep to it, so that lit faces do
    // not speckle themselves with shadow.
    glPolygonOffset(2.0f, 4.0f);
    depth_->use();
    depth_->set("uLightViewProjection", lightVp);
    calls += drawBatches(true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(view.x, view.y, view.z, view.w);
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  lit_->use();
  lit_->set("uViewProjection", viewProjection);
  lit_->set("uLightViewProjection", lightVp);
  lit_->set("uTowardsLight", batches_.light.towardsLight);
  lit_->set("uLightColor", batches_.light.color);
  lit_->set("uAmbient", batches_.light.ambient);
  lit_->set("uEye", camera.transform().position());
  lit_->set("uFogColor", glm::mix(glm::vec3(bg.r, bg.g, bg.b), glm::vec3(1.0f), 0.45f));
  // Fog starts well behind what the camera looks at, so only the far edge fades. A map seen
  // from above has no far edge: no fog.
  lit_->set("uFogStart", withFog ? camera.farClip * 0.15f : camera.farClip * 2.0f);
  // With a far clip of 100 the fog runs from 15 to 50; without fog it would only start at 200.
  lit_->set("uFogEnd", withFog ? camera.farClip * 0.5f : camera.farClip * 3.0f);
  lit_->set("uShadows", shadows ? 1 : 0);
  lit_->set("uShadowMap", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  calls += drawBatches(false);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Depth testing and blending are handed back switched off, so whatever is drawn next has to
  // enable what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace app::desktop
