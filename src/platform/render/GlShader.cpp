#include "platform/render/GlShader.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace ws {

namespace {
uint32_t compile(const std::string& name, GLenum kind, const char* source) {
  uint32_t s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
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

GlShader::GlShader(const std::string& name, const char* vertexSource, const char* fragmentSource) : name_(name) {
  uint32_t vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  uint32_t fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    program_ = 0;
    throw std::runtime_error("shader " + name + " does not link: " + log);
  }
}

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

void GlShader::use() const { glUseProgram(program_); }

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
