// A linked GLSL program and its uniforms by name.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace app::desktop {

/// Compiles and links a vertex and a fragment shader; throws std::runtime_error with the
/// driver's log when either fails.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const;
  void set(const char* uniform, const glm::mat4& m) const;
  void set(const char* uniform, const glm::vec3& v) const;
  void set(const char* uniform, float f) const;
  void set(const char* uniform, int i) const;

 private:
  unsigned id_ = 0;
};

}  // namespace app::desktop
