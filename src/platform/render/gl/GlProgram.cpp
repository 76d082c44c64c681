/*
 * Turns shader source held in memory into a linked GL program. Create compiles the vertex stage,
 * then the fragment stage, and links them; a failing step frees what was made so far, passes the
 * driver's log to the caller and yields null. Uniform then serves locations from a map filled on
 * demand.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace fh::gl {
namespace {

constexpr std::string_view kVersion = "#version 330 core\n";

// Returns 0 on failure. GLSL wants the version directive ahead of other code, so the defines go
// between it and the body.
GLuint Compile(GLenum stage, std::string_view body, std::string_view defines, std::string* error) {
  std::string source(kVersion);
  source += defines;
  source += body;
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the log terminated even if the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(std::string_view vertex, std::string_view fragment,
                                             std::string_view defines, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return nullptr;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  std::unique_ptr<GlProgram> program(new GlProgram());
  program->id_ = glCreateProgram();
  glAttachShader(program->id_, vs);
  glAttachShader(program->id_, fs);
  glLinkProgram(program->id_);
  // Deleting an attached shader just flags it; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program->id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program->id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program->id_, length, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    // Leaving here destroys `program`, whose destructor deletes the GL object.
    return nullptr;
  }
  // Every program reads the per-camera block at binding 0.
  const GLuint block = glGetUniformBlockIndex(program->id_, "Frame");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(program->id_, block, 0);
  return program;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  // A name that is not an active uniform is stored as -1, which glUniform calls ignore, so it is
  // not queried again.
  locations_.emplace(name, location);
  return location;
}

}  // namespace fh::gl
