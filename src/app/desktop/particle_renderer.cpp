// The particle pass: per-kind instance buffers and the shader that shapes each quad.
#include "app/desktop/particle_renderer.h"

#include <algorithm>
#include <cstddef>

#include "app/desktop/gl.h"
#include "app/desktop/gl_program.h"

namespace app::desktop {

namespace {

// Draws each kind's batch as one instanced triangle strip of four shared corners. The constructor
// builds the program, the corner buffer and, per kind, a vertex array tied to its own instance
// buffer; draw() refills those buffers and issues the draws, and the destructor frees them. The
// vertex shader spreads the corners along the camera's right and up axes, and the fragment shader
// shapes the quad by uKind, so batch index, kinds_ index and uKind must stay the same number. All
// three steps need the GL context current.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iRotationWidth;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
out float vRotation;
void main() {
  vUv = aCorner * 2.0;
  vColor = iColor;
  vRotation = iRotationWidth.x;
  vec2 c = vec2(aCorner.x * iRotationWidth.y, aCorner.y) * iPositionSize.w;
  vec3 world = iPositionSize.xyz + uRight * c.x + uUp * c.y;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uKind: 0 soft puff, 1 spark, 2 disc. The shapes are drawn from the quad's coordinates
// (-1..1), so no texture is needed.
const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vRotation;
uniform int uKind;
out vec4 fragColor;
void main() {
  float r2 = dot(vUv, vUv);
  if (r2 > 1.0) discard;
  vec3 colour = vColor.rgb;
  float alpha;
  if (uKind == 0) {
    // A puff: dense in the middle, fading to nothing at the rim.
    float f = 1.0 - r2;
    alpha = f * f;
  } else if (uKind == 1) {
    // A spark: a hot core and four thin rays, turned by the particle's rotation.
    float c = cos(vRotation), s = sin(vRotation);
    vec2 p = vec2(c * vUv.x - s * vUv.y, s * vUv.x + c * vUv.y);
    float rays = max(exp(-abs(p.x) * 14.0) * (1.0 - abs(p.y)),
                     exp(-abs(p.y) * 14.0) * (1.0 - abs(p.x)));
    float core = exp(-r2 * 9.0);
    alpha = clamp(core + rays, 0.0, 1.0);
    colour = mix(colour, vec3(1.0), core * 0.7);
  } else {
    // A disc: solid with a soft edge, a darker rim and a highlight to the upper left.
    float r = sqrt(r2);
    alpha = 1.0 - smoothstep(0.86, 1.0, r);
    float rim = smoothstep(0.62, 0.78, r);
    float shine = exp(-dot(vUv - vec2(-0.35, 0.35), vUv - vec2(-0.35, 0.35)) * 7.0);
    colour = colour * mix(1.0, 0.7, rim) + vec3(shine * 0.55);
  }
  fragColor = vec4(colour, alpha * vColor.a);
}
)";

}  // namespace

ParticleRenderer::ParticleRenderer() {
  // Built before any buffer: if it throws, the destructor does not run, and at this point there is
  // no GL name to leak.
  program_ = std::make_unique<GlProgram>(kParticleVertex, kParticleFragment, "particles");
  // Half-unit corners make `size` the full side: at size 2 the last corner lies 1 unit right and 1
  // up. The order lower left, lower right, upper left, upper right is what a strip needs for two
  // triangles.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  for (KindBuffers& k : kinds_) {
    glGenVertexArrays(1, &k.vao);
    glBindVertexArray(k.vao);
    // An attribute pointer records the buffer bound at the time of the call, and the previous
    // round left an instance buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &k.instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, k.instanceBuffer);
    glEnableVertexAttribArray(1);
    // Four floats read from `position` run on into `size`, so those two fields must stay adjacent;
    // the same holds for `rotation` and `width` below.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, position)));
    // A divisor of 1 moves on once per particle; attribute 0 keeps 0 and moves on per corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, rotation)));
    glVertexAttribDivisor(3, 1);
  }
  glBindVertexArray(0);
}

// Defined here because GlProgram is only declared in the header, and the unique_ptr needs the full
// type to delete it.
ParticleRenderer::~ParticleRenderer() {
  for (KindBuffers& k : kinds_) {
    glDeleteBuffers(1, &k.instanceBuffer);
    glDeleteVertexArrays(1, &k.vao);
  }
  glDeleteBuffers(1, &cornerBuffer_);
}

int ParticleRenderer::draw(const ParticleBatches& batches, const glm::mat4& viewProjection,
                           const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
  int calls = 0;
  // Blended over what is drawn: they test against the shapes' depth but write none, so a
  // particle never hides another behind it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // This blend depends on order, so each batch must arrive sorted; the kinds themselves are drawn
  // in enum order.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  program_->use();
  program_->set("uViewProjection", viewProjection);
  program_->set("uRight", cameraRight);
  program_->set("uUp", cameraUp);
  for (int k = 0; k < kParticleKindCount; ++k) {
    const auto& instances = batches[k];
    if (instances.empty()) continue;
    KindBuffers& b = kinds_[k];
    glBindBuffer(GL_ARRAY_BUFFER, b.instanceBuffer);
    if (instances.size() > b.capacity) {
      // Capacity counts instances and at least doubles: from 100, a batch of 130 gives 200. The
      // buffer keeps its name, so the vertex array's pointers stay valid.
      b.capacity = std::max(instances.size(), b.capacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity * sizeof(ParticleInstance)),
                   nullptr, GL_STREAM_DRAW);
    }
    // Particles move every frame: their buffer is written every frame.
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(instances.size() * sizeof(ParticleInstance)),
                    instances.data());
    program_->set("uKind", k);
    glBindVertexArray(b.vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    ++calls;
  }
  glBindVertexArray(0);
  // A depth clear obeys this mask, so left off it would keep the next clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  return calls;
}

}  // namespace app::desktop
