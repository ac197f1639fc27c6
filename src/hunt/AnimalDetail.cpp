#include "hunt/AnimalDetail.h"

#include <cmath>

#include "hunt/AINPC.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {

constexpr float kNear = 20;              // m: closer than this, full detail whatever the view
constexpr float kAimDegrees = 3;         // off a camera's line of sight: the crosshair, the bullet's flight
constexpr float kAimSlack = 1;           // m beside that line, for the animal's own size
constexpr float kBodyHeight = 1.5f;      // m, a mid-sized animal
constexpr float kSmallShare = 0.08f;     // of half the view's height: below it, an animal is small
constexpr float kViewSlack = 2;          // m outside the view's edge still counted in view
constexpr float kMiddleHeight = 1;       // m above its feet

struct Detail {
  int poseInterval;
  int avoidanceQuality;
  bool smoothPath;
};

Detail detailOf(AnimalDetail::Level level) {
  switch (level) {
    case AnimalDetail::Level::Full: return {1, NavMeshAgent::kDefaultAvoidance, true};
    case AnimalDetail::Level::Small: return {2, 0, false};
    default: return {6, 0, false};
  }
}

void set(AINPC& animal, Detail d) {
  if (Animator* a = animal.animator()) a->setPoseInterval(d.poseInterval);
  if (NavMeshAgent* agent = animal.agent.get()) {
    agent->avoidanceQuality = d.avoidanceQuality;
    agent->smoothPath = d.smoothPath;
  }
}

}  // namespace

std::vector<AnimalDetail::View> AnimalDetail::views(Engine& engine) {
  std::vector<View> out;
  RenderSystem* render = engine.findSystem<RenderSystem>();
  if (!render) return out;
  for (Camera* c : render->cameras().items()) {
    if (c->orthographic) continue;
    const float tanHalfHeight = std::tan(glm::radians(c->fieldOfView) * 0.5f);
    const Transform& t = c->transform();
    out.push_back({t.position(), t.forward(), tanHalfHeight, tanHalfHeight * c->aspect()});
  }
  return out;
}

AnimalDetail::Level AnimalDetail::levelAt(Vec3 point, const std::vector<View>& views) {
  const float tanAim = std::tan(glm::radians(kAimDegrees));
  Level best = Level::Unseen;
  for (const View& v : views) {
    const Vec3 to = point - v.position;
    const float distance = glm::length(to);
    if (distance < kNear) return Level::Full;
    const float ahead = glm::dot(to, v.forward);
    if (ahead <= 0) continue;
    const float aside = glm::length(to - v.forward * ahead);
    if (aside <= ahead * tanAim + kAimSlack) return Level::Full;
    const float tanDiagonal = std::sqrt(v.tanHalfHeight * v.tanHalfHeight + v.tanHalfWidth * v.tanHalfWidth);
    if (aside > ahead * tanDiagonal + kViewSlack) continue;
    if (kBodyHeight / (ahead * v.tanHalfHeight) >= kSmallShare) return Level::Full;
    best = Level::Small;
  }
  return best;
}

void AnimalDetail::apply(Engine& engine, const std::vector<Ref<AINPC>>& animals) {
  const std::vector<View> seen = views(engine);
  turn_ = (turn_ + 1) % kTurns;
  for (size_t i = static_cast<size_t>(turn_); i < animals.size(); i += kTurns)
    if (AINPC* animal = animals[i].get())
      set(*animal, detailOf(levelAt(animal->transform().position() + Vec3(0, kMiddleHeight, 0), seen)));
}

void AnimalDetail::restore(AINPC& animal) { set(animal, detailOf(Level::Full)); }

}  // namespace ws
