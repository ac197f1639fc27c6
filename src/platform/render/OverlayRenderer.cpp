/*
 * Turns a list of screen quads into one vertex buffer and as few draw calls as their order allows.
 * The constructor sets up the shader, the vertex layout and a 1x1 white texture; draw and copy
 * then both go through drawQuads, which groups the quads into runs by texture, uploads all
 * vertices at once and issues one call per run. Output goes to whichever framebuffer the caller
 * has bound.
 */
#include "platform/render/OverlayRenderer.h"

#include "platform/render/GlApi.h"

#include <cstddef>

#include "platform/render/ShaderSources.h"
#include "platform/render/Texture.h"

namespace ws {

OverlayRenderer::OverlayRenderer() : shader_("overlay", ShaderSources::overlayVertex, ShaderSources::overlayFragment) {
  shader_.build();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The attribute pointers below record the buffer bound here, so drawQuads can refill vbo_ each
  // time without setting the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, clip)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, textured)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

OverlayRenderer::~OverlayRenderer() {
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void OverlayRenderer::draw(const OverlayList& quads, int width, int height) { drawQuads(quads, width, height, true); }

void OverlayRenderer::copy(const std::shared_ptr<Texture>& picture, int width, int height) {
  OverlayList whole(1);
  whole[0].max = Vec2(width, height);
  whole[0].texture = picture;
  drawQuads(whole, width, height, false);
}

void OverlayRenderer::drawQuads(const OverlayList& quads, int width, int height, bool blend) {
  // Reset before the early return, so an empty list reports zero calls rather than the previous
  // count.
  drawCalls_ = 0;
  if (quads.empty() || width <= 0 || height <= 0) return;
  vertices_.clear();
  struct Run {
    uint32_t texture;
    int first, count;
  };
  std::vector<Run> runs;
  // A run that starts with plain quads holds white_ until a textured quad gives it a real texture.
  // Plain, A, plain, B makes two runs: A with 18 vertices, then B with 6.
  for (const OverlayQuad& q : quads) {
    uint32_t tex = q.texture ? q.texture->glTexture() : 0;
    // Plain quads draw with whatever texture is bound, so they never break a run.
    if (runs.empty() || (tex && runs.back().texture != tex && runs.back().texture != white_))
      runs.push_back({tex ? tex : white_, static_cast<int>(vertices_.size()), 0});
    else if (tex && runs.back().texture == white_)
      runs.back().texture = tex;
    Vec2 p[4];
    if (q.rotated) {
      for (int i = 0; i < 4; ++i) p[i] = q.corners[i];
    } else {
      p[0] = q.min;
      p[1] = {q.max.x, q.min.y};
      p[2] = q.max;
      p[3] = {q.min.x, q.max.y};
    }
    // Pictures a camera drew have their first row at the bottom.
    bool flip = q.texture && q.texture->isRenderTarget();
    // Flipping mirrors v about the middle: a range of 0 to 0.25 becomes 1 to 0.75.
    float v0 = flip ? 1 - q.uvMin.y : q.uvMin.y, v1 = flip ? 1 - q.uvMax.y : q.uvMax.y;
    Vec2 uv[4] = {{q.uvMin.x, v0}, {q.uvMax.x, v0}, {q.uvMax.x, v1}, {q.uvMin.x, v1}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({p[i], uv[i], q.color, q.clip, tex ? 1.0f : 0.0f});
    runs.back().count += 6;
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // Without culling, rotated or mirrored corners draw whichever way they wind.
  glDisable(GL_CULL_FACE);
  if (blend) {
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one, so drawing over an opaque target keeps it opaque: 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  shader_.use();
  shader_.set("uScreen", Vec2(width, height));
  shader_.set("uTex", 0);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace ws
