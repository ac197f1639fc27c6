/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices and keeps enabled cameras listed in the RenderSystem. Conversions between world and
 * screen go through viewport space, where 0 to 1 spans the camera's rectangle and z is the
 * distance in front of the camera, carried along so that a point can be turned back. The aspect
 * follows from the target's size and the rectangle, so changing either changes the projection. The
 * codec at the end loads and saves the clear mode.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {
const char* const kClearNames[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
}

// The first camera tagged MainCamera wins, else the first in the list; null without an engine,
// render system or camera.
Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  RenderSystem* rs = Engine::get().findSystem<RenderSystem>();
  if (!rs) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : rs->cameras().items()) {
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::targetSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  if (RenderSystem* rs = engine().findSystem<RenderSystem>()) return {rs->width(), rs->height()};
  return {RenderSystem::kDefaultWidth, RenderSystem::kDefaultHeight};
}

Vec4 Camera::pixelRect() const {
  Vec2 s = targetSize();
  return {rect.x * s.x, rect.y * s.y, rect.z * s.x, rect.w * s.y};
}

float Camera::aspect() const {
  Vec4 r = pixelRect();
  // An empty rectangle counts as square, which avoids dividing by zero.
  return r.z > 0 && r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  // The object's scale is left out, so a scaled parent does not stretch the view.
  return glm::inverse(math::trs(transform().position(), transform().rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // The size is half the visible height: size 5 at aspect 2 shows 20 by 10 units.
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec4 view = viewMatrix() * Vec4(world, 1);
  Vec4 clip = projectionMatrix() * view;
  // Points behind the camera mirror through it, as they do in the usual engines.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // The depth comes from view space, not clip space, because viewportToWorldPoint needs it in
  // world units.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  float ndcX = v.x * 2 - 1, ndcY = v.y * 2 - 1;
  Vec3 local;
  if (orthographic) {
    local = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, v.z};
  } else {
    // At depth z the view reaches z * t above and below its axis: with a field of view of 90
    // degrees and depth 10, viewport y = 1 lies 10 units up.
    float t = std::tan(glm::radians(fieldOfView) / 2);
    local = {ndcX * v.z * t * aspect(), ndcY * v.z * t, v.z};
  }
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  Vec4 r = pixelRect();
  return {r.z > 0 ? (s.x - r.x) / r.z : 0, r.w > 0 ? (s.y - r.y) / r.w : 0, s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  Vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vec3 v) const {
  Vec3 nearPoint = viewportToWorldPoint({v.x, v.y, nearClipPlane});
  // A second point one unit deeper gives the direction for both projections: parallel rays when
  // orthographic, spreading ones in perspective.
  Vec3 farPoint = viewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::screenPointToRay(Vec3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

void Camera::render() { engine().system<RenderSystem>().renderCameraNow(*this); }

void Camera::onEnable() { engine().system<RenderSystem>().cameras().add(this); }

void Camera::onDisable() {
  if (auto* rs = engine().findSystem<RenderSystem>()) rs->cameras().remove(this);
}

void FieldCodec<CameraClearFlags>::read(const Json& j, CameraClearFlags& out, LoadContext& c, const std::string& p) {
  // Accepts the numbers 1 to 4 or a name; names sit one below their value, so SolidColor at index
  // 1 is 2.
  if (j.is_number_integer() && j.get<int>() >= 1 && j.get<int>() <= 4) {
    out = static_cast<CameraClearFlags>(j.get<int>());
    return;
  }
  if (j.is_string())
    for (int i = 0; i < 4; ++i)
      if (j.get<std::string>() == kClearNames[i]) {
        out = static_cast<CameraClearFlags>(i + 1);
        return;
      }
  c.fail(p, "a clear mode (Skybox, SolidColor, Depth or Nothing)");
}

Json FieldCodec<CameraClearFlags>::write(const CameraClearFlags& v) { return kClearNames[static_cast<int>(v) - 1]; }

}  // namespace ws
