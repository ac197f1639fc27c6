#pragma once
// A GLSL program, built (compiled and linked) when first asked for, with its uniform locations
// looked up once. Building is the costly part with a software driver, so a renderer can keep
// the programs of a frame it has not drawn yet for later.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace ws {

class GlShader {
 public:
  // Keeps the sources; nothing is compiled yet.
  GlShader(std::string name, const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links the program unless done; throws std::runtime_error with the compiler's
  // log when the sources do not build.
  void build();
  bool built() const { return program_ != 0; }
  // Builds the program if need be and makes it current.
  void use();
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
  const char* vertexSource_;
  const char* fragmentSource_;
  uint32_t program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace ws
