#pragma once
// A linked GLSL program with its uniform locations looked up once and remembered.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fh::gl {

class GlProgram {
 public:
  // `defines` is inserted after the version line of both stages ("#define LIT\n...").
  static std::unique_ptr<GlProgram> Create(std::string_view vertex, std::string_view fragment, std::string_view defines,
                                           std::string* error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GlProgram() = default;
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace fh::gl
