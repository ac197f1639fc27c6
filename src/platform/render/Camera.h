#pragma once
// A view of the world ("Camera" in content):
//   {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//    "depth": 0, "clearFlags": "Skybox", "backgroundColor": [0, 0, 0, 1],
//    "rect": [0, 0, 1, 1], "targetTexture": {"renderTexture": [512, 512]}, "cullingMask": -1}
// Cameras draw in order of depth (lower first); those with a target texture draw before the
// screen's. Screen points are pixels with the origin at the bottom left of the screen (or of
// the target texture) and z the distance in front of the camera; viewport points are the same
// in [0, 1] across the camera's rectangle.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Ray.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace ws {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Vec4 rect{0, 0, 1, 1};  // x, y, width, height of the viewport, normalised, from the bottom left
  std::shared_ptr<Texture> targetTexture;
  int cullingMask = -1;  // bit i draws layer i
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height

  // The enabled camera tagged "MainCamera", else the first enabled one; nullptr when none.
  static Camera* main();

  // Size of what this camera draws into (its target texture, else the screen), in pixels.
  Vec2 targetSize() const;
  // The viewport in pixels: x, y, width, height.
  Vec4 pixelRect() const;
  float aspect() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  // From the near plane through the point, unit direction.
  Ray viewportPointToRay(Vec3 viewport) const;
  Ray screenPointToRay(Vec3 screen) const;

  // Draws once into its target texture (or the screen's frame) outside the frame loop.
  void render();

  void onEnable() override;
  void onDisable() override;
};

template <>
struct FieldCodec<CameraClearFlags> {
  static void read(const Json& j, CameraClearFlags& out, LoadContext& c, const std::string& p);
  static Json write(const CameraClearFlags& v);
  static void copy(const CameraClearFlags& from, CameraClearFlags& to, const CloneContext&) { to = from; }
};

}  // namespace ws
