/*
 * Turns a pair of GLSL sources into a linked program on the first build() or use(), then passes
 * uniform values to it. The set() overloads write to whichever program is current, so use() must
 * come before them. Building, setting and destroying a built program all need the GL context to be
 * current.
 */
#include "platform/render/GlShader.h"

#include "platform/render/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <utility>

namespace ws {

namespace {
uint32_t compile(const std::string& name, GLenum kind, const char* source) {
  uint32_t s = glCreateShader(kind);
  // GL joins the two strings in order; the header goes first because a #version line must precede
  // all other code.
  const char* parts[] = {GlApi::kShaderHeader, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error("shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return s;
}
}  // namespace

GlShader::GlShader(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}

void GlShader::build() {
  if (program_) return;
  uint32_t vs = compile(name_, GL_VERTEX_SHADER, vertexSource_);
  uint32_t fs = 0;
  try {
    fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource_);
  } catch (...) {
    // The vertex shader already exists here and would leak if the fragment shader's error simply
    // passed through.
    glDeleteShader(vs);
    throw;
  }
  uint32_t program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion, so it lives until the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error("shader " + name_ + " does not link: " + log);
  }
  // Stored only after a successful link: a failed build leaves 0, and the next call tries again.
  program_ = program;
}

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

void GlShader::use() {
  build();
  glUseProgram(program_);
}

// Needs a built program. A name the program does not use gives -1, which is cached too and which
// glUniform calls silently ignore.
int GlShader::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  int loc = glGetUniformLocation(program_, name);
  uniforms_[name] = loc;
  return loc;
}

void GlShader::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlShader::set(const char* name, int v) { glUniform1i(uniform(name), v); }
void GlShader::set(const char* name, Vec2 v) { glUniform2fv(uniform(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, Vec3 v) { glUniform3fv(uniform(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, Vec4 v) { glUniform4fv(uniform(name), 1, glm::value_ptr(v)); }
void GlShader::set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlShader::set(const char* name, const Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace ws
