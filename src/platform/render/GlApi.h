#pragma once
// The GL entry points: OpenGL 3.3 core through libepoxy on a desktop, OpenGL ES 3.0 (WebGL2) in
// a browser. The renderer uses only what both have, and asks GlApi for the few differences.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace ws {

struct GlApi {
#ifdef __EMSCRIPTEN__
  static constexpr bool kEmbedded = true;
  // Every shader is written once, without its version line; this one goes in front of it.
  static constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  static constexpr bool kEmbedded = false;
  static constexpr const char* kShaderHeader = "#version 330 core\n";
#endif
};

}  // namespace ws
