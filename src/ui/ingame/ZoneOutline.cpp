/*
 * Draws the box of the zone about to be struck as twelve thin images on the canvas. Each frame
 * lateUpdate asks the weapon for a zone and a camera; with both present, Show projects the eight
 * corners and lays one image along each edge, otherwise Hide switches them off. The images are
 * made once in awake and reused.
 */
#include "ui/ingame/ZoneOutline.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/HitZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "weapons/WeaponBasic.h"

namespace ws {

namespace {
// Corner i has x from bit 0, y from bit 1, z from bit 2; an edge joins corners one bit apart.
constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// A capsule with radius 0.2, height 1 and direction 2 gives (0.2, 0.2, 0.5). The larger of radius
// and half height counts, so a capsule shorter than its own width is treated as a sphere. A null
// or other collider gets 0.1 each way.
Vec3 halfSizeOf(const Collider* c) {
  if (auto* box = dynamic_cast<const BoxCollider*>(c)) return box->size * 0.5f;
  if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
    Vec3 half(cap->radius);
    half[std::clamp(cap->direction, 0, 2)] = std::max(cap->radius, cap->height * 0.5f);
    return half;
  }
  return Vec3(0.1f);
}
}  // namespace

std::array<Vec3, 8> ZoneOutline::Corners(const HitZone& zone) {
  const Collider* c = zone.getComponent<Collider>();
  const Vec3 centre = c ? c->center : Vec3(0);
  const Vec3 half = halfSizeOf(c);
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    // Corner 5 is binary 101, which gives the signs (1, -1, 1). kEdges relies on this numbering.
    const Vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    out[static_cast<size_t>(i)] = zone.transform().transformPoint(centre + sign * half);
  }
  return out;
}

void ZoneOutline::awake() {
  for (int i = 0; i < 12; ++i) {
    GameObject* edge = engine().createObject("Edge", &transform());
    RectTransform& rect = RectTransform::of(*edge);
    Image* line = edge->addComponent<Image>();
    line->color = color;
    line->raycastTarget = false;
    // The edges start switched off to agree with shown_, which is false at first; Hide trusts that
    // flag and returns early.
    edge->setActive(false);
    edges_.push_back(&rect);
  }
}

void ZoneOutline::lateUpdate() {
  WeaponBasic* weapon = GameManager::Get()->WeaponBasic.get();
  HitZone* zone = weapon ? weapon->strikeZone() : nullptr;
  Camera* camera = weapon ? weapon->strikeCamera() : nullptr;
  if (zone && camera && camera->gameObject().activeInHierarchy())
    Show(*zone, *camera);
  else
    Hide();
}

void ZoneOutline::Show(const HitZone& zone, const Camera& camera) {
  // The canvas lays its elements out in screen pixels, y up: a screen point is a world point.
  std::array<Vec3, 8> at;
  const std::array<Vec3, 8> corners = Corners(zone);
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec3 screen = camera.worldToScreenPoint(corners[i]);
    // One corner too near or behind the camera hides the whole outline, since its projection would
    // be meaningless.
    if (screen.z <= camera.nearClipPlane) return Hide();  // the bullet is inside or past it
    at[i] = transform().inverseTransformPoint(Vec3(screen.x, screen.y, 0));
  }
  for (size_t e = 0; e < edges_.size(); ++e) {
    RectTransform* edge = edges_[e].get();
    if (!edge) continue;
    const Vec3 a = at[static_cast<size_t>(kEdges[e][0])], b = at[static_cast<size_t>(kEdges[e][1])];
    const Vec3 d = b - a;
    // An edge from (0, 0) to (30, 40) with thickness 4 becomes 54 by 4, centred on (15, 20) and
    // turned by about 53 degrees. The extra thickness lets neighbouring edges overlap at the
    // corners.
    edge->sizeDelta = Vec2(glm::length(Vec2(d)) + thickness, thickness);
    edge->transform().setLocalPosition((a + b) * 0.5f);
    edge->transform().setLocalEulerAngles(Vec3(0, 0, glm::degrees(std::atan2(d.y, d.x))));
    if (!edge->gameObject().activeSelf()) edge->gameObject().setActive(true);
  }
  shown_ = true;
}

void ZoneOutline::Hide() {
  if (!shown_) return;
  for (const Ref<RectTransform>& edge : edges_)
    if (RectTransform* e = edge.get()) e->gameObject().setActive(false);
  shown_ = false;
}

}  // namespace ws
