/*
 * Simulates particles on the CPU and hands them out as billboards. update() passes the frame time
 * to advance(), which moves and ages particles, removes expired ones and then emits new ones;
 * simulate() drives the same advance() in steps of its own. playing_ says the cycle is running,
 * emitting_ that new particles may still appear, and paused_ halts advance() entirely. The system
 * is registered with RenderSystem while enabled.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {
constexpr float kMaxStep = 1.0f / 30.0f;
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::awake() {
  random_.seed(static_cast<uint32_t>(seed));
  // A system that play() started earlier keeps its cycle.
  if (playOnAwake && !playing_) {
    restartCycle();
    playing_ = emitting_ = true;
  }
}

template <class Fn>
void ParticleSystem::forEach(bool withChildren, Fn&& fn) {
  fn(*this);
  if (!withChildren) return;
  // The child search may return this system as well, and fn must not run on it twice.
  for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true))
    if (p != this) fn(*p);
}

void ParticleSystem::play(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) {
    // A paused system is still playing, so play() resumes its cycle where it stopped.
    if (!p.playing_) p.restartCycle();
    p.playing_ = p.emitting_ = true;
    p.paused_ = false;
  });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  forEach(withChildren, [clearParticles](ParticleSystem& p) {
    // Without clearParticles the remaining particles still move and age out, as advance() handles
    // them before it looks at playing_.
    p.playing_ = p.emitting_ = p.paused_ = false;
    if (clearParticles) p.particles_.clear();
  });
}

void ParticleSystem::pause(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) { p.paused_ = true; });
}

void ParticleSystem::clear(bool withChildren) {
  forEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::simulate(float t, bool withChildren, bool restart) {
  forEach(withChildren, [t, restart](ParticleSystem& p) {
    if (restart) {
      p.particles_.clear();
      p.restartCycle();
      p.playing_ = p.emitting_ = true;
    }
    // advance() does nothing while paused, so the flag is lifted for the loop and set again
    // afterwards, which leaves the result frozen until play().
    p.paused_ = false;
    float left = std::max(t, 0.0f);
    // Bounded work however long the jump: steps grow past a few hundred.
    float step = std::max(kMaxStep, left / 300.0f);
    while (left > 1e-6f) {
      float dt = std::min(step, left);
      p.advance(dt);
      left -= dt;
    }
    p.paused_ = true;
  });
}

void ParticleSystem::restartCycle() {
  time_ = 0;
  emitDebt_ = 0;
  cyclesBurst_ = 0;
}

void ParticleSystem::update() {
  if (paused_) return;
  const Time& clock = engine().time();
  float dt = useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  if (dt > 0) advance(dt);
}

void ParticleSystem::advance(float dt) {
  if (paused_) return;
  for (Particle& p : particles_) {
    p.velocity.y -= kGravity * gravityModifier * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // Expired particles go before emission, which frees room under maxParticles and keeps age /
  // lifetime below 1 for those that stay.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  time_ += dt;
  float active = time_ - startDelay;
  float cycle = std::max(duration, 0.01f);
  if (emitting_ && active >= 0) {
    if (!looping && active >= cycle) {
      emitting_ = false;
    } else {
      // One burst per cycle: with a duration of 1, an active time of 2.3 is cycle 2, and
      // cyclesBurst_ becomes 3 to block another burst until cycle 3.
      int cycleIndex = static_cast<int>(active / cycle);
      if (burstCount > 0 && cyclesBurst_ <= cycleIndex) {
        emit(burstCount);
        cyclesBurst_ = cycleIndex + 1;
      }
      // Fractions carry over between steps: a rate of 20 at 1/60 s adds about 0.33, so roughly
      // every third step emits one. The min() counts only the time past startDelay.
      emitDebt_ += rateOverTime * std::min(dt, active + 1e-6f);
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      emit(n);
    }
  }
  // A finished system plays on until its last particle is gone.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void ParticleSystem::emit(int count) {
  // Particles over the limit are dropped, not postponed; a negative count skips the loop.
  count = std::min(count, std::max(maxParticles, 0) - static_cast<int>(particles_.size()));
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) {
    // A direction inside the cone around +Z, spread evenly over the cap it cuts from the sphere.
    float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    // The area of a spherical cap grows with 1 - cos, so a uniform cosine spreads directions
    // evenly. At 90 degrees cosMax is 0 and the directions fill the half sphere around +Z.
    float cosA = 1 - random01() * (1 - cosMax);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    float spin = random01() * 6.2831853f;
    Vec3 dir(sinA * std::cos(spin), sinA * std::sin(spin), cosA);
    // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at half
    // the radius, so one eighth of the particles fall within it.
    Vec3 start = shapeRadius > 0 ? dir * (shapeRadius * std::cbrt(random01())) : Vec3(0);
    if (shapeArea.x > 0 || shapeArea.y > 0) {
      const float u = random01() - 0.5f, v = random01() - 0.5f;
      start += Vec3(u * shapeArea.x, v * shapeArea.y, 0);
    }
    Particle p{start, dir * startSpeed, 0, std::max(startLifetime, 0.001f)};
    // World-space particles are converted once at birth and no longer follow the transform; local
    // ones are converted in collectBillboards() each time. Velocity is only rotated, so scale does
    // not change its speed.
    if (worldSpace) {
      p.position = t.transformPoint(p.position);
      p.velocity = t.rotation() * p.velocity;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::collectBillboards(std::vector<Billboard>& out) const {
  if (particles_.empty()) return;
  Mat4 toWorld = worldSpace ? Mat4(1) : transform().localToWorld();
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    Billboard b;
    b.position = worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
    b.size = startSize * glm::mix(1.0f, endSizeScale, life);
    b.stretch = lengthScale;
    b.color = colorOverLifetime ? glm::mix(startColor, endColor, life) : startColor;
    out.push_back(b);
  }
}

void ParticleSystem::onEnable() {
  engine().system<RenderSystem>().particleSystems().add(this);
}

// Without playOnAwake, the particles and the cycle are kept while disabled.
void ParticleSystem::onDisable() {
  if (auto* rs = engine().findSystem<RenderSystem>()) rs->particleSystems().remove(this);
  // Shown again, a system that plays on awake starts over (the muzzle flash restarts this way);
  // code may still move it forward while hidden, and that is kept.
  if (playOnAwake) {
    particles_.clear();
    restartCycle();
    playing_ = emitting_ = true;
    paused_ = false;
  }
}

}  // namespace ws
