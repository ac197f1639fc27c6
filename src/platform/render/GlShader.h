#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace ws {

class GlShader {
 public:
  // Throws std::runtime_error with the compiler's log when the sources do not build.
  GlShader(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void use() const;
  int uniform(const char* name);
  void set(const char* name, float v);
  void set(const char* name, int v);
  void set(const char* name, Vec2 v);
  void set(const char* name, Vec3 v);
  void set(const char* name, Vec4 v);
  void set(const char* name, const Mat4& m);
  void set(const char* name, const glm::mat3& m);

 private:
  std::string name_;
  uint32_t program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace ws
