#pragma once
// A linked GLSL program and its uniform locations. Needs a current GLES 3.0 context.

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace engine::render::gles {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; false with the driver's log folded onto one line in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, const std::string& name,
             std::string& error);
  void Use() const { glUseProgram(id_); }
  // -1 for a uniform the driver optimised away; setting it is then a harmless no-op.
  [[nodiscard]] GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::render::gles
