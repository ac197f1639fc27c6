/*
 * Draws what one camera sees into the framebuffer that is bound when draw() is called: meshes,
 * then the sky, then sprites, trails and particles. draw() sets the viewport, clears and builds
 * the view-projection matrix that the mesh and effect passes share. drawMeshes culls and sorts the
 * renderers, uploads their instances into one buffer and draws ranges of it; drawEffects gathers
 * world-space triangles into one vertex buffer, split into runs by mode, texture and blending.
 * Uploaded meshes stay cached between frames without keeping their source data alive. A GL context
 * must be current throughout, from construction to destruction.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {

// Six planes taken from a view-projection matrix, with normals pointing inwards. The test is
// conservative: a sphere near a corner may pass although it lies outside, which costs a draw but
// loses nothing visible.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    // glm stores columns first, so a row has to be gathered across the four columns.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int i = 0; i < 3; ++i) {
      planes[i * 2] = row(3) + row(i);
      planes[i * 2 + 1] = row(3) - row(i);
    }
    // Dividing by the normal's length turns dot + w into a true distance, which sphereVisible
    // needs to compare with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  // A centre outside a plane still counts while the sphere reaches in: at distance -1.5 a radius
  // of 2 passes, at -2.5 it fails.
  bool sphereVisible(Vec3 c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

struct Opaque {
  GpuMesh* mesh;
  int flags;  // bit 0 lit, bit 1 mirrored
  MeshInstance instance;
};

struct Sectioned {
  GpuMesh* mesh;
  int flags;
  MeshInstance instance;
  // Parallel arrays: firsts[i] and counts[i] describe the same section.
  std::vector<int> firsts, counts;  // visible sections
};

struct Transparent {
  GpuMesh* mesh;
  int flags;
  float distance;
  MeshInstance instance;
};

// The layer is a bit number: layer 3 tests bit value 8 of the mask. It must lie in 0 to 31 for the
// shift to be valid.
bool layerVisible(const Camera& camera, const Component& c) {
  return (camera.cullingMask & (1 << c.gameObject().layer())) != 0;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : meshShader_("mesh", ShaderSources::meshVertex, ShaderSources::meshFragment),
      skyShader_("sky", ShaderSources::skyVertex, ShaderSources::skyFragment),
      effectShader_("effect", ShaderSources::effectVertex, ShaderSources::effectFragment) {
  glGenBuffers(1, &instanceBuffer_);
  // Holds no attributes; drawSky binds it because a core profile context refuses to draw without a
  // vertex array.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &effectVao_);
  glGenBuffers(1, &effectBuffer_);
  glBindVertexArray(effectVao_);
  // glVertexAttribPointer records the buffer bound at that moment, so effectBuffer_ must be bound
  // before the attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  GLsizei stride = sizeof(EffectVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, color)));
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  meshes_.clear();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &effectBuffer_);
  glDeleteVertexArrays(1, &effectVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

// The cache is keyed by address, and a new mesh may be allocated where a dead one was. The expiry
// check catches that and replaces the old GPU copy instead of returning it for the wrong data.
GpuMesh* SceneRenderer::gpuMesh(const std::shared_ptr<const MeshData>& data) {
  auto it = meshes_.find(data.get());
  if (it != meshes_.end() && !it->second.data.expired()) return it->second.gpu.get();
  Cached& c = meshes_[data.get()];
  c.data = data;
  c.gpu = std::make_unique<GpuMesh>(*data);
  return c.gpu.get();
}

void SceneRenderer::buildShaders() {
  meshShader_.build();
  skyShader_.build();
  effectShader_.build();
}

// gpuMesh replaces a dead entry only when its address comes up again, so without this call the GPU
// copies of destroyed meshes would pile up.
void SceneRenderer::releaseUnusedMeshes() {
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.data.expired(); });
}

void SceneRenderer::draw(const Camera& camera, const SceneView& view) {
  drawCalls_ = 0;
  Vec4 r = camera.pixelRect();
  GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
  GLsizei w = static_cast<GLsizei>(std::lround(r.z)), h = static_cast<GLsizei>(std::lround(r.w));
  // An empty rectangle draws nothing and leaves the call count at zero; a negative size would be a
  // GL error.
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // A camera clears only its own rectangle; a full-size one needs no scissor (faster clears).
  Vec2 target = camera.targetSize();
  bool whole = x <= 0 && y <= 0 && static_cast<float>(w) >= target.x && static_cast<float>(h) >= target.y;
  // glClear ignores the viewport but obeys the scissor, so without this a split-screen camera
  // would wipe its neighbours.
  if (!whole) {
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
  }
  clear(camera);
  Mat4 viewProj = camera.projectionMatrix() * camera.viewMatrix();
  drawMeshes(camera, view, viewProj);
  if (camera.clearFlags == CameraClearFlags::Skybox) drawSky(camera, view);
  drawEffects(camera, view, viewProj);
  // The next camera may cover its whole target and then never touches the scissor, so it must not
  // inherit this one.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::clear(const Camera& camera) {
  // glClear leaves depth untouched while depth writing is off.
  glDepthMask(GL_TRUE);
  Vec4 bg = camera.backgroundColor;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // Colour is left alone here because draw() calls drawSky for this flag.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      // Keeps the colours already drawn but forgets their depth, so this camera's meshes land on
      // top of the earlier picture.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
}

void SceneRenderer::setMeshUniforms(const Camera& camera, const SceneView& view, const Mat4& viewProj) {
  meshShader_.use();
  meshShader_.set("uViewProj", viewProj);
  // The direction must not be zero, as normalising it would give NaN.
  meshShader_.set("uSunDir", glm::normalize(view.sunDirection));
  meshShader_.set("uSunColor", view.sunColor);
  meshShader_.set("uAmbient", Vec3(view.atmosphere.ambientColor));
  meshShader_.set("uEye", camera.transform().position());
  meshShader_.set("uFogColor", Vec3(view.atmosphere.fogColor));
  // Fog is switched off by sending zero density rather than by a separate flag.
  meshShader_.set("uFogDensity", view.atmosphere.fog ? view.atmosphere.fogDensity : 0.0f);
}

// Works in three steps: sort the visible renderers into lists, upload the instances of all lists
// together, then draw each list by its position in that buffer.
void SceneRenderer::drawMeshes(const Camera& camera, const SceneView& view, const Mat4& viewProj) {
  if (!view.renderers) return;
  Frustum frustum(viewProj);
  Vec3 eye = camera.transform().position();
  std::vector<Opaque> opaque;
  std::vector<Transparent> transparent;
  std::vector<Sectioned> sectioned;
  for (Renderer* rend : *view.renderers) {
    if (!layerVisible(camera, *rend)) continue;
    auto data = rend->mesh();
    if (!data || data->empty()) continue;
    Mat4 m = rend->worldMatrix();
    Vec3 center = Vec3(m * Vec4(data->boundsCenter(), 1));
    // The largest axis scale keeps the sphere around a stretched mesh: radius 2 under scale (1, 3,
    // 1) is tested as 6.
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    if (!frustum.sphereVisible(center, data->boundingRadius() * scale)) continue;
    // A negative determinant means the matrix mirrors the mesh, as scale (-1, 1, 1) does, which
    // reverses the winding of its triangles. A lit, mirrored mesh gets flags 3.
    int flags = (rend->drawLit() ? 1 : 0) | (glm::determinant(glm::mat3(m)) < 0 ? 2 : 0);
    MeshInstance inst{m, rend->drawColor()};
    GpuMesh* gpu = gpuMesh(data);
    // A transparent mesh is drawn whole even if it has sections, since it has to take its place in
    // the distance order.
    if (!data->sections().empty() && !rend->drawAlpha()) {
      Sectioned s{gpu, flags, inst, {}, {}};
      for (const MeshSection& sec : data->sections())
        if (frustum.sphereVisible(Vec3(m * Vec4(sec.center, 1)), sec.radius * scale)) {
          s.firsts.push_back(sec.first);
          s.counts.push_back(sec.count);
        }
      // The whole mesh's sphere can touch the view while none of its sections do.
      if (!s.firsts.empty()) sectioned.push_back(std::move(s));
    } else if (rend->drawAlpha()) {
      transparent.push_back({gpu, flags, glm::distance(center, eye), inst});
    } else {
      opaque.push_back({gpu, flags, inst});
    }
  }
  // Brings equal mesh and flags together so that they can share one instanced draw; the order
  // between different meshes has no meaning.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Opaque& a, const Opaque& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.flags < b.flags;
  });
  // Farthest first, because blending needs what lies behind to be drawn already.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
  // Filled only after sorting, since the draws below use list positions as buffer positions. With
  // 3 opaque, 2 transparent and 1 sectioned, the transparent ones start at 3 and the sectioned one
  // sits at 5.
  instances_.clear();
  for (const Opaque& o : opaque) instances_.push_back(o.instance);
  for (const Transparent& t : transparent) instances_.push_back(t.instance);
  for (const Sectioned& t : sectioned) instances_.push_back(t.instance);
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), instances_.data(),
               GL_STREAM_DRAW);
  setMeshUniforms(camera, view, viewProj);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  auto drawRun = [&](GpuMesh* mesh, int flags, int first, int count) {
    meshShader_.set("uLit", flags & 1);
    // Clockwise triangles face the front; a mirrored mesh needs the opposite, or culling would
    // remove its outside and show its inside.
    glFrontFace(flags & 2 ? GL_CCW : GL_CW);
    mesh->drawInstances(instanceBuffer_, first, count);
    ++drawCalls_;
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Each pass finds the longest run of equal mesh and flags: A, A, B becomes a draw of 2 from 0,
  // then 1 from 2.
  for (size_t i = 0; i < opaque.size();) {
    size_t j = i;
    while (j < opaque.size() && opaque[j].mesh == opaque[i].mesh && opaque[j].flags == opaque[i].flags) ++j;
    drawRun(opaque[i].mesh, opaque[i].flags, static_cast<int>(i), static_cast<int>(j - i));
    i = j;
  }
  // Big sectioned meshes (the ground) last: what stands on them hides part of them.
  int sectionBase = static_cast<int>(opaque.size() + transparent.size());
  for (size_t i = 0; i < sectioned.size(); ++i) {
    meshShader_.set("uLit", sectioned[i].flags & 1);
    glFrontFace(sectioned[i].flags & 2 ? GL_CCW : GL_CW);
    sectioned[i].mesh->drawSections(instanceBuffer_, sectionBase + static_cast<int>(i), sectioned[i].firsts,
                                    sectioned[i].counts);
    ++drawCalls_;
  }
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Still tested against opaque depth, but not written, so transparent surfaces do not cut holes
    // in each other.
    glDepthMask(GL_FALSE);
    int base = static_cast<int>(opaque.size());
    // One draw per instance, as grouping by mesh would break the distance order.
    for (size_t i = 0; i < transparent.size(); ++i)
      drawRun(transparent[i].mesh, transparent[i].flags, base + static_cast<int>(i), 1);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // drawSky does not set culling itself; left on, its triangle would be judged by the last mesh's
  // front face.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void SceneRenderer::drawSky(const Camera& camera, const SceneView& view) {
  // Half the vertical view angle as a slope; the horizontal one follows from the aspect. At 60
  // degrees and 16:9 this gives about 0.577 up and 1.026 across. An orthographic camera gets zero
  // for both.
  float up = camera.orthographic ? 0.0f : std::tan(glm::radians(camera.fieldOfView) / 2);
  skyShader_.use();
  skyShader_.set("uRotation", glm::mat3_cast(camera.transform().rotation()));
  skyShader_.set("uTanHalf", Vec2(up * camera.aspect(), up));
  skyShader_.set("uTop", Vec3(view.atmosphere.skyTopColor));
  skyShader_.set("uHorizon", Vec3(view.atmosphere.skyHorizonColor));
  skyShader_.set("uGround", Vec3(view.atmosphere.groundColor));
  glEnable(GL_DEPTH_TEST);
  // Lets a fragment at exactly the cleared depth pass, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void SceneRenderer::drawEffects(const Camera& camera, const SceneView& view, const Mat4& viewProj) {
  effectVertices_.clear();
  effectRuns_.clear();
  Vec3 eye = camera.transform().position();
  // Opens a run, or continues the last one if its state matches. Only neighbours merge, so states
  // A, B, A make three runs and the drawing order is kept. It must be called before vertices are
  // added, because they are counted on the last run.
  auto beginRun = [&](int mode, uint32_t texture, bool additive) {
    if (!effectRuns_.empty()) {
      EffectRun& last = effectRuns_.back();
      if (last.mode == mode && last.texture == texture && last.additive == additive) return;
    }
    effectRuns_.push_back({static_cast<int>(effectVertices_.size()), 0, mode, texture, additive});
  };
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color, Vec2 uv0, Vec2 uv1) {
    // a top-left, b top-right, c bottom-right, d bottom-left
    EffectVertex v[6] = {{a, {uv0.x, uv0.y}, color}, {b, {uv1.x, uv0.y}, color}, {c, {uv1.x, uv1.y}, color},
                         {a, {uv0.x, uv0.y}, color}, {c, {uv1.x, uv1.y}, color}, {d, {uv0.x, uv1.y}, color}};
    effectVertices_.insert(effectVertices_.end(), v, v + 6);
    effectRuns_.back().count += 6;
  };
  if (view.sprites)
    for (SpriteRenderer* s : *view.sprites) {
      if (!layerVisible(camera, *s)) continue;
      uint32_t tex = s->sprite ? s->sprite->glTexture() : 0;
      beginRun(tex ? 1 : 0, tex, false);
      Mat4 m = s->transform().localToWorld();
      Vec2 half = s->drawSize() * 0.5f;
      auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
      // Flipping swaps the two ends of the texture range and leaves the corners in place: flipX
      // makes u run from 1 to 0.
      Vec2 uv0(s->flipX ? 1 : 0, s->flipY ? 1 : 0), uv1(s->flipX ? 0 : 1, s->flipY ? 0 : 1);
      quad(at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y), at(-half.x, -half.y), s->color, uv0, uv1);
    }
  if (view.trails) {
    std::vector<Vec3> pos;
    std::vector<Vec4> col;
    for (TrailRenderer* t : *view.trails) {
      if (!layerVisible(camera, *t)) continue;
      pos.clear();
      col.clear();
      // The ribbon is drawn as separate triangles, so it must supply three positions for each, and
      // one colour per position.
      t->buildRibbon(eye, pos, col);
      if (pos.empty()) continue;
      beginRun(0, 0, false);
      for (size_t i = 0; i < pos.size(); ++i) effectVertices_.push_back({pos[i], Vec2(0.5f), col[i]});
      effectRuns_.back().count += static_cast<int>(pos.size());
    }
  }
  if (view.particles) {
    // Particle quads are spanned by the camera's own right and up axes, so they face it however it
    // turns.
    Quat rot = camera.transform().rotation();
    Vec3 right = rot * Vec3(1, 0, 0), up = rot * Vec3(0, 1, 0);
    std::vector<Billboard> boards;
    for (ParticleSystem* p : *view.particles) {
      if (!layerVisible(camera, *p) || p->particleCount() == 0) continue;
      boards.clear();
      p->collectBillboards(boards);
      beginRun(2, 0, p->additive);
      for (const Billboard& b : boards) {
        // Stretch lengthens only the upward axis: size 2 with stretch 3 gives a half width of 1
        // and a half height of 3.
        Vec3 rx = right * (b.size * 0.5f), uy = up * (b.size * b.stretch * 0.5f);
        quad(b.position - rx + uy, b.position + rx + uy, b.position + rx - uy, b.position - rx - uy, b.color, {0, 0}, {1, 1});
      }
    }
  }
  if (effectVertices_.empty()) return;
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVertices_.size() * sizeof(EffectVertex)),
               effectVertices_.data(), GL_STREAM_DRAW);
  effectShader_.use();
  effectShader_.set("uViewProj", viewProj);
  effectShader_.set("uTex", 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  for (const EffectRun& run : effectRuns_) {
    // A particle system can open a run and then supply no billboards.
    if (run.count == 0) continue;
    // Additive runs add their light to the colour and leave the target's alpha as it was.
    if (run.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    effectShader_.set("uMode", run.mode);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++drawCalls_;
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace ws
