// Shader compilation with readable errors.
#include "app/desktop/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "app/desktop/gl.h"

namespace app::desktop {

namespace {

// Turns GLSL source into a linked program and sets its uniforms. The constructor compiles both
// stages through one helper, links them and throws on failure, so an object that exists holds a
// linked program. The setters look a name up in this program but write to whichever program is
// bound, so use() has to come before them.
GLuint compile(GLenum type, const char* source, const std::string& name) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log);
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource,
                     const std::string& name) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  } catch (...) {
    // Nothing owns the vertex shader yet, so it is released by hand before the error travels on.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting an attached shader only flags it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // The destructor does not run when the constructor throws, so the program is released here.
    glDeleteProgram(id_);
    throw std::runtime_error(name + " program: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

void GlProgram::use() const {
  glUseProgram(id_);
}

void GlProgram::set(const char* uniform, const glm::mat4& m) const {
  // A name that is not an active uniform gives location -1, which GL ignores without an error.
  glUniformMatrix4fv(glGetUniformLocation(id_, uniform), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::set(const char* uniform, const glm::vec3& v) const {
  glUniform3fv(glGetUniformLocation(id_, uniform), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* uniform, float f) const {
  glUniform1f(glGetUniformLocation(id_, uniform), f);
}
void GlProgram::set(const char* uniform, int i) const {
  glUniform1i(glGetUniformLocation(id_, uniform), i);
}

}  // namespace app::desktop
