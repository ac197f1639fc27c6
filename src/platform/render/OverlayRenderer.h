#pragma once
// Draws the interface's quads over the 3D view in their given order, one draw per run of
// quads that share a texture. Needs a live GL context.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/GlShader.h"
#include "platform/render/OverlayQuad.h"

namespace ws {

class OverlayRenderer {
 public:
  OverlayRenderer();
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  void draw(const OverlayList& quads, int width, int height);
  // Copies a picture (a render target of the same size) over the whole bound framebuffer as it
  // is, alpha and all. Does what a framebuffer blit does with the program the interface already
  // uses: a software driver builds a blit's own programs the first time, a cost the first
  // frame in a window would otherwise carry.
  void copy(const std::shared_ptr<Texture>& picture, int width, int height);
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
    Vec4 clip;
    float textured;  // 0: plain colour, so it can join a run of any texture
  };
  void drawQuads(const OverlayList& quads, int width, int height, bool blend);

  GlShader shader_;
  uint32_t vao_ = 0, vbo_ = 0, white_ = 0;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0;
};

}  // namespace ws
