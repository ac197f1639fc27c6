#pragma once
// Draws the world as one camera sees it into the bound framebuffer: opaque meshes batched by
// shape, the sky behind them, then see-through meshes far to near, sprites, trails and
// particles. Needs a live GL context.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/GlShader.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/SceneView.h"

namespace ws {

class Camera;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Builds the programs of the world's drawing now (otherwise each is built when first drawn
  // with); throws std::runtime_error when one does not build.
  void buildShaders();
  bool shadersBuilt() const { return meshShader_.built() && skyShader_.built() && effectShader_.built(); }
  void draw(const Camera& camera, const SceneView& view);
  // Draw calls of the last draw(), for the benchmark's report.
  int drawCalls() const { return drawCalls_; }
  // Drops GPU meshes whose geometry nobody uses any more.
  void releaseUnusedMeshes();

 private:
  struct EffectVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };
  struct EffectRun {
    int first, count;
    int mode;  // as the effect shader's uMode
    uint32_t texture;
    bool additive;
  };
  struct Cached {
    std::weak_ptr<const MeshData> data;
    std::unique_ptr<GpuMesh> gpu;
  };

  GpuMesh* gpuMesh(const std::shared_ptr<const MeshData>& data);
  void clear(const Camera& camera);
  void drawMeshes(const Camera& camera, const SceneView& view, const Mat4& viewProj);
  void drawSky(const Camera& camera, const SceneView& view);
  void drawEffects(const Camera& camera, const SceneView& view, const Mat4& viewProj);
  void setMeshUniforms(const Camera& camera, const SceneView& view, const Mat4& viewProj);

  GlShader meshShader_, skyShader_, effectShader_;
  uint32_t instanceBuffer_ = 0, effectVao_ = 0, effectBuffer_ = 0, emptyVao_ = 0;
  std::unordered_map<const MeshData*, Cached> meshes_;
  std::vector<MeshInstance> instances_;
  std::vector<EffectVertex> effectVertices_;
  std::vector<EffectRun> effectRuns_;
  int drawCalls_ = 0;
};

}  // namespace ws
