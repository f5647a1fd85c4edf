/*
 * Turns GLSL sources into a linked program and finds its uniforms. Build compiles the vertex
 * stage, then the fragment stage, and links them; a failure at one of these steps frees what was
 * made and names the stage in `error`. Uniform asks the driver once per name and answers from a
 * map after that, so it is for use after a successful Build.
 */
#include "engine/render/gles_program.h"

#include <algorithm>
#include <vector>

namespace engine::render::gles {
namespace {

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Gives 0 on failure with the driver's text in `log`; a shader that compiled is the caller's to
// delete.
GLuint Compile(GLenum type, const char* source, std::string& log) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // One zeroed byte at least, so the text is terminated even when the driver reports a length of
  // 0.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  log = OneLine(text.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

Program::~Program() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool Program::Build(const char* vertexSource, const char* fragmentSource, const std::string& name,
                    std::string& error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (vs == 0) {
    error = name + " vertex shader: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (fs == 0) {
    glDeleteShader(vs);
    error = name + " fragment shader: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  GLint length = 0;
  glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(id_, length, nullptr, text.data());
  error = name + " program: " + OneLine(text.data());
  glDeleteProgram(id_);
  // Back to 0, or the destructor would delete the same name again.
  id_ = 0;
  return false;
}

GLint Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine::render::gles
