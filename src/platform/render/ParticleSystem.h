#pragma once
// Sparks, smoke, dust and flashes ("ParticleSystem" in content), drawn as round camera-facing
// billboards. Particles leave from the object along its forward axis within a cone.
//   {"type": "ParticleSystem", "duration": 1, "looping": false, "playOnAwake": true,
//    "startDelay": 0, "startLifetime": 0.5, "startSpeed": 4, "startSize": 0.2,
//    "startColor": [1, 0.8, 0.3, 1], "colorOverLifetime": true, "endColor": [1, 0.2, 0, 0],
//    "endSizeScale": 0.2, "lengthScale": 1, "gravityModifier": 0.5, "rateOverTime": 0, "burstCount": 20,
//    "maxParticles": 200, "shapeAngle": 25, "shapeRadius": 0.05, "worldSpace": true,
//    "useUnscaledTime": false, "additive": true, "seed": 1}
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Billboard.h"
#include "platform/scene/Component.h"

namespace ws {

class ParticleSystem : public Component {
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Vec4 startColor{1};
  bool colorOverLifetime = false;
  Vec4 endColor{1, 1, 1, 0};
  float endSizeScale = 1;  // size at the end of life, as a share of the start size
  float lengthScale = 1;   // drawn this many times taller than wide (streaks)
  float gravityModifier = 0;
  float rateOverTime = 10;  // particles per second while emitting
  int burstCount = 0;       // particles at the start of each cycle
  int maxParticles = 1000;
  float shapeAngle = 25;  // half-angle of the emission cone, degrees (180: every way)
  float shapeRadius = 0;
  Vec2 shapeArea{0};  // when set, particles start anywhere on this rectangle across the axis (rain over a field)
  bool worldSpace = false;  // particles stay where they were emitted when the object moves
  bool useUnscaledTime = false;
  bool additive = false;
  int seed = 1;

  void play(bool withChildren = true);
  // Stops emitting; live particles fade out unless `clear`.
  void stop(bool withChildren = true, bool clear = false);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  // Advances the simulation by `t` seconds at once and leaves the system paused (play() goes
  // on from there). With `restart` it first goes back to its start.
  void simulate(float t, bool withChildren = true, bool restart = false);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds since the system (re)started, counting the start delay.
  float time() const { return time_; }

  void collectBillboards(std::vector<Billboard>& out) const;

  void awake() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime;
  };
  template <class Fn>
  void forEach(bool withChildren, Fn&& fn);
  void advance(float dt);
  void emit(int count);
  void restartCycle();
  float random01();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  int cyclesBurst_ = 0;  // cycles whose burst has gone out
};

}  // namespace ws
