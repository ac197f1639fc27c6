/*
 * Carries a shot from the waiting release to its strike or miss. Fire takes the release, BeginShot
 * checks the cool-down and spends the round; then either time freezes while a tween carries the
 * bullet to the hit point, or the bullet leaves at once under its own velocity. For a falling shot
 * RifleShot has to run before Fire, because it leaves the path in pendingPath_, which Fire passes
 * to the flight and then drops. shotsInFlight_ pairs each flight with its end: FlyToHitPoint
 * raises it, EndShot lowers it and gives time back, and onDestroy does so for a flight cut short.
 */
#include "weapons/WeaponBasic.h"

#include <algorithm>

#include "audio/AudioMgr.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/HuntMode.h"
#include "core/Damageable.h"
#include "core/HitZone.h"
#include "weapons/LevelWind.h"
#include "weapons/MissMarks.h"
#include "weapons/ShotPath.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "weapons/BulletScript.h"
#include "weapons/TouchMove.h"
#include "weapons/WeaponHud.h"

namespace ws {

namespace {
// The weapon that fires rockets: one per load, the whole stock counted apart.
constexpr int32_t kLauncherId = 1004;
}  // namespace

void WeaponBasic::Info() {
  weaponSway = false;
  // A rig is made before the hunt gives it its record; until then there is nothing to load.
  if (!Gun) return;
  // currentAmmo holds the whole stock for the launcher too. With a bullet count of 5, other
  // weapons get ammo 5 and bulletcount 0, while the launcher gets ammo 1, bulletcount 5 and
  // currentAmmo 5.
  ammo = currentAmmo = Gun->bullet;
  bulletcount = 0;
  if (Gun->ID == kLauncherId) {
    ammo = 1;
    bulletcount = Gun->bullet;
  }
}

void WeaponBasic::Reload(int) {}

// Between the limits the time grows by 0.1 s a unit: 30 units take 3 s. Anything up to 15 units
// takes 1.5 s, and anything from 40 units on takes 4 s.
float WeaponBasic::TravelTime(float distance) { return std::clamp(distance / 15.0f * 1.5f, 1.5f, 4.0f); }

bool WeaponBasic::HitAnimal(const RaycastHit& hit) {
  return hit.collider && hit.gameObject && hit.gameObject->compareTag(Constant::NpcTag);
}

void WeaponBasic::Fire(const RaycastHit& hit_) {
  // Order matters: BeginShot has side effects and may run only once the release is taken.
  // Returning here leaves pendingPath_ as it is, which does no harm because RifleShot clears it
  // whenever it is called.
  if (!TakeReleaseToFire() || !BeginShot(hit_, ShotSparks::Replay)) return;
  const bool animal = HitAnimal(hit_);

  BulletBasic* bullet = getBullet();
  if (hit_.collider) {
    // From here on the world stands still until EndShot, which the flight's completion calls, so
    // the shot's tweens have to run on unscaled time.
    engine().time().setTimeScale(0);
    SetMusicVolume(0.2f);
    if (WeaponHud* hud = WeaponHud::Current()) hud->ActiveHPShow(nullptr);
    auto* script = dynamic_cast<BulletScript*>(bullet);
    if (bullet)
      if (Rigidbody* body = bullet->getComponent<Rigidbody>()) body->isKinematic = false;
    // The camera has to be on before AimAtZone, which records the strike zone only for a bullet
    // whose camera is active.
    if (script && script->moveCamera) script->moveCamera->gameObject().setActive(true);
    GameManager::Get()->isShotMove = true;

    // A missing bullet or trail does not stop the flight: its reference is null, the tween still
    // runs its full time, and time is given back at the end.
    ShotFlight flight = FlightOf(bullet, getBulletTrailer(), hit_, Ease::InCubic);
    AimAtZone(flight, script, hit_);
    // The trail shows once the bullet has been in view for a moment.
    ShowAfter(flight.trail, 1.0f);
    FlyBulletToHitPoint(flight);
  } else {
    SendMiss(bullet);
    MarkMiss();
  }

  // The flight holds its own shared reference to the path, so dropping this one only keeps a later
  // shot from reusing it.
  pendingPath_.reset();
  // The offer needs a score within the limit, a shot that was not at an animal, and no earlier
  // offer with this weapon. If one of these fails, the last round leads to GameOver.
  OutOfAmmoDecision(BelowOfferLimit(kRifleOfferShare, false) && !animal && !IsAd, currentAmmo);
  SpawnAt(Templates.casingTemplate, Spawnpoints.casingSpawnPoint.get());
}

bool WeaponBasic::TakeReleaseToFire() {
  if (!ReleasePending() || outOfAmmo || isReloading || isInspecting || isRunning || currentAmmo < 1) return false;
  TakeRelease();
  return true;
}

bool WeaponBasic::BeginShot(const RaycastHit& hit, ShotSparks sparks) {
  const double now = engine().time().timeAsDouble();
  if (!(now - lastFired > 1.0f / fireRate)) return false;  // within the cool-down: the release is spent
  lastFired = now;
  // Cleared for each new shot, so that one without a hit zone does not report the zone and camera
  // of the shot before.
  strikeZone_ = nullptr;
  strikeCamera_ = nullptr;
  currentAmmo -= 1;
  logDebug("{}: shot fired, {} in the magazine", gameObject().name(), currentAmmo);
  if (WeaponHud* hud = WeaponHud::Current()) hud->ResetBulletShow(currentAmmo);
  PlayOn(shootAudioSource.get(), SoundClips.shootSound);

  if (!HitAnimal(hit)) PlayState("Fire");
  if (sparks == ShotSparks::RandomBurst) {
    EmitSparks(engine().random().range(minSparkEmission, maxSparkEmission));
  } else if (ParticleSystem* system = sparkParticles.get()) {
    system->play();
  }
  InstanceMuzzleParsystem();
  startRoutine(MuzzleFlashLight());
  return true;
}

void WeaponBasic::FlyToHitPoint(const ShotFlight& flight, std::function<void()> onArrive) {
  ++shotsInFlight_;
  Ref<GameObject> projectile = flight.projectile;
  Ref<GameObject> trail = flight.trail;
  // The tween runs from this local position to the ray's hit point, so the two must share one
  // space: a projectile under a moved parent would fly to the wrong place.
  const Vec3 start = projectile ? projectile->transform().localPosition() : Vec3(0);
  auto position = std::make_shared<Vec3>(start);
  std::shared_ptr<const ShotPath> path = flight.path;
  const Vec3 end = flight.hitPoint;
  const bool slow = flight.slowApproach;
  // The weapon is the tween's target: if the projectile goes early the shot still ends and
  // gives time back; if the weapon goes, onDestroy does.
  Tweens::to(
      this, [position] { return *position; },
      [position, projectile, trail, path, start, end, slow](Vec3 p) {
        *position = p;
        Vec3 at = p;
        const Vec3 chord = end - start;
        // The share of the way comes from projecting p onto the chord: with a chord of 10 units
        // and p 4 units along it, 40 / 100 = 0.4. A chord of zero length counts as finished, which
        // avoids dividing by zero.
        float done = glm::dot(chord, chord) > 0 ? glm::dot(p - start, chord) / glm::dot(chord, chord) : 1.0f;
        // At 60 % of the flight time the even tween stands at 0.6, which the curve turns into
        // 0.85: 8.5 units of a 10 unit chord.
        if (slow) {
          // The tween runs at an even pace; the approach's own curve says how far it has come.
          done = SlowApproach(done);
          at = start + chord * done;
        }
        // At a share of 0 the two pointAt(0) terms cancel and the bullet sits exactly at `start`;
        // at 1 the offset is gone and it sits on the curve.
        if (path) {
          // Along the curve, by the share of the way the straight tween has come; the muzzle's
          // offset from the sight fades out on the way.
          at = path->pointAt(done) + (1 - std::clamp(done, 0.0f, 1.0f)) * (start - path->pointAt(0));
          // Turning the bullet along the curve also sets its heading on arrival, which is the
          // direction FlyBulletToHitPoint sends it in.
          if (GameObject* b = projectile.get()) b->transform().setRotation(math::lookRotation(path->directionAt(done)));
        }
        if (GameObject* b = projectile.get()) b->transform().setLocalPosition(at);
        if (GameObject* t = trail.get()) t->transform().setLocalPosition(at);
      },
      flight.hitPoint, flight.travelTime)
      .setDelay(kShotDelay)
      .setEase(slow ? Ease::Linear : flight.ease)
      .setUpdate(true)
      .onComplete([this, trail, onArrive = std::move(onArrive)] {
        // EndShot comes before onArrive, so time already runs and shotsInFlight_ is already
        // lowered when the callback gives the bullet its velocity.
        if (GameObject* t = trail.get()) engine().destroy(t);
        EndShot();
        if (onArrive) onArrive();
      });
}

// EndShot does not clear the stored references, so the shotRunning test is what hides them once
// the last flight is over.
HitZone* WeaponBasic::strikeZone() const { return shotRunning() ? strikeZone_.get() : nullptr; }

Camera* WeaponBasic::strikeCamera() const { return shotRunning() ? strikeCamera_.get() : nullptr; }

void WeaponBasic::AimAtZone(ShotFlight& flight, BulletScript* bullet, const RaycastHit& hit) {
  HitZone* zone = HitZone::Of(hit);
  if (!zone) return;
  // The path may be null here, for a weapon without muzzle velocity; the flight then keeps to the
  // straight line but still uses the slow approach.
  flight.path = pendingPath_;
  flight.slowApproach = true;
  if (!bullet) return;
  bullet->zone = zone->zone;
  // The bullet the camera rides on is the one whose zone is outlined.
  if (bullet->moveCamera && bullet->moveCamera->gameObject().activeSelf()) {
    strikeZone_ = zone;
    strikeCamera_ = bullet->moveCamera.get();
  }
}

float WeaponBasic::SlowApproach(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // With the present constants split is 0.6, reach is 0.85 and the approach speed is 0.15 / 0.4 =
  // 0.375. So t = 0.8 gives 0.85 + 0.375 * 0.2 = 0.925, and t = 1 gives exactly the full way.
  const float split = 1 - kApproachTime, reach = 1 - kApproachShare;
  const float approachSpeed = kApproachShare / kApproachTime;
  if (t >= split) return reach + approachSpeed * (t - split);
  // A cubic from rest that meets the approach at its own speed, so the slowing has no jolt.
  const float s = t / split, endSlope = approachSpeed * split;
  // The first term climbs from 0 to reach and is flat at both ends; the second is 0 at both ends
  // and only adds the closing slope. For t = 0.3, s is 0.5 and the result is 0.425 - 0.028, about
  // 0.397.
  return reach * (3 * s * s - 2 * s * s * s) + endSlope * (s * s * s - s * s);
}

WeaponBasic::ShotFlight WeaponBasic::FlightOf(BulletBasic* projectile, Transform* trail, const RaycastHit& hit,
                                              Ease ease) const {
  ShotFlight flight;
  flight.projectile = projectile ? &projectile->gameObject() : nullptr;
  flight.trail = trail ? &trail->gameObject() : nullptr;
  flight.hitPoint = hit.point;
  // The distance is measured from the weapon, not from the projectile, so the time is the same
  // whether or not a bullet was made.
  flight.travelTime = TravelTime(math::distance(hit.point, transform().position()));
  flight.ease = ease;
  return flight;
}

void WeaponBasic::FlyBulletToHitPoint(const ShotFlight& flight) {
  const float force = bulletForce;
  // The callback holds a copy of the force and a checked reference to the bullet. It reads the
  // bullet's forward only on arrival, after the flight may have turned it.
  FlyToHitPoint(flight, [projectile = flight.projectile, force] {
    if (GameObject* b = projectile.get())
      if (Rigidbody* body = b->getComponent<Rigidbody>()) body->setVelocity(b->transform().forward() * force);
  });
}

void WeaponBasic::SendMiss(BulletBasic* bullet) {
  engine().time().setTimeScale(1);
  if (bullet)
    if (Rigidbody* body = bullet->getComponent<Rigidbody>())
      body->setVelocity(bullet->transform().forward() * bulletForce);
  PlayShootMiss();
}

void WeaponBasic::MarkMiss() {
  MissMarks* marks = gameObject().getComponentInParent<MissMarks>();
  const Camera* camera = sightCamera();
  if (marks && camera) marks->Show(ShotLine(*camera));
}

std::vector<Vec3> WeaponBasic::ShotLine(const Camera& camera) const {
  const Ray ray = camera.viewportPointToRay(Vec3(0.5f, 0.5f, 0));
  // PathAlong reads Gun without a check, so FallingShot has to come first: the base version is
  // false without a Gun, and an override must keep to that.
  if (FallingShot() && HuntMode::IsRealistic(engine())) return PathAlong(ray).points();
  return {ray.origin, ray.origin + ray.direction * kStraightShotRange};
}

void WeaponBasic::ShowAfter(const Ref<GameObject>& go, float seconds) {
  // Nothing reads the counted value; the tween serves as a timer, and its completion does the
  // work. In Fire the trail is due after 1 s, before the shortest flight ends at 0.2 + 1.5 = 1.7
  // s.
  auto countdown = std::make_shared<float>(1.0f);
  Tweens::to(
      this, [countdown] { return *countdown; }, [countdown](float v) { *countdown = v; }, 0.0f, seconds)
      .setUpdate(true)
      .onComplete([go] {
        if (GameObject* g = go.get()) g->setActive(true);
      });
}

void WeaponBasic::EndShot() {
  if (shotsInFlight_ > 0) --shotsInFlight_;
  // The bullet camera hands the view back with the finger lifted: a sight still up would play
  // its lowering, a shrinking lens in a black mask, over the view coming back.
  if (!FingerDown()) LowerSightAtOnce();
  engine().time().setTimeScale(1);
  // The manager is looked up and tested for null because EndShot also runs from onDestroy, when
  // the manager may already be gone.
  if (GameManager* gm = engine().findObjectOfType<GameManager>()) gm->isShotMove = false;
  SetMusicVolume(0.5f);
}

void WeaponBasic::OutOfAmmoDecision(bool offerAllowed, int32_t left) {
  if (offerAllowed) {
    // With rounds left neither branch does anything. IsAd is set even when there is no HUD to show
    // the panel, so the offer still counts as made.
    if (left == 0) {
      IsAd = true;
      if (WeaponHud* hud = WeaponHud::Current()) hud->OpenBulletAdPanel();
    }
  } else if (left == 0) {
    GameManager::Get()->GameOver();
  }
}

bool WeaponBasic::BelowOfferLimit(float targetFactor, bool strictlyBelow) {
  GameManager* gm = GameManager::Get();
  const float limit = static_cast<float>(gm->LevelmaxScore) * targetFactor;
  const float score = static_cast<float>(gm->score);
  // The two comparisons differ only at the limit itself: with a target of 1000 and a factor of
  // 0.5, a score of 500 passes the loose test and fails the strict one.
  return strictlyBelow ? limit > score : limit >= score;
}

GameObject* WeaponBasic::SpawnAt(const TemplateRef& tpl, const GameObject* at) {
  if (!tpl || !at) return nullptr;
  return engine().instantiate(*tpl.tpl, at->transform().position(), at->transform().rotation());
}

BulletBasic* WeaponBasic::getBullet() { return SpawnBullet(Spawnpoints.bulletSpawnPoint.get()); }

BulletBasic* WeaponBasic::SpawnBullet(const GameObject* muzzle) {
  GameObject* made = SpawnAt(Templates.bulletTemplate, muzzle);
  if (!made) {
    logError("{}: no bullet: the weapon needs Templates.bulletTemplate and Spawnpoints.bulletSpawnPoint",
             gameObject().name());
    return nullptr;
  }
  BulletBasic* bullet = made->getComponent<BulletBasic>();
  if (!bullet) {
    logError("{}: the bullet template {} has no bullet component", gameObject().name(), Templates.bulletTemplate.path);
    return nullptr;
  }
  GameManager* gm = GameManager::Get();
  // Source and damage come from the game manager's current weapon and gun, not from this
  // component's own Gun. Without a gun there, Arm is skipped and the bullet keeps the values it
  // was made with.
  bullet->weapon = gm->weapon;
  if (gm->Gun) bullet->Arm(static_cast<float>(gm->Gun->damage), gm->attributeDamage_Lv());
  return bullet;
}

Transform* WeaponBasic::MakeTrailer(const Transform& muzzle) {
  if (!bulletTrailer) return nullptr;
  GameObject* trail = engine().instantiate(*bulletTrailer.tpl, muzzle.position(), muzzle.rotation());
  trail->transform().setLocalScale(Vec3(0.5f));
  return &trail->transform();
}

Transform* WeaponBasic::getBulletTrailer() {
  GameObject* muzzle = Spawnpoints.bulletSpawnPoint.get();
  return muzzle ? MakeTrailer(muzzle->transform()) : nullptr;
}

void WeaponBasic::InstanceMuzzleParsystem() {
  GameObject* flash = muzzleParticles.get();
  if (!flash) return;
  // Switching off first makes the switch-on a real change even when the flash is still active from
  // the shot before.
  flash->setActive(false);
  flash->setActive(true);
}

Routine WeaponBasic::MuzzleFlashLight() {
  // The light is tested again after the wait because it can be destroyed while the routine is
  // suspended.
  Ref<GameObject> light = muzzleFlashLight;
  if (light) light->setActive(true);
  co_await Wait::seconds(lightDuration);
  if (light) light->setActive(false);
}

void WeaponBasic::PlayOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  if (!source) return;
  source->clip = clip;
  source->play();
}

void WeaponBasic::LowerSightAtOnce() {
  if (InState({"Aim"})) PlayState("Idle");
}

void WeaponBasic::PlayState(const char* state) {
  if (Animator* a = anim.get()) a->play(state, 0, 0);
}

bool WeaponBasic::InState(std::initializer_list<const char*> states) const {
  return InState(std::span<const char* const>(states.begin(), states.size()));
}

bool WeaponBasic::InState(std::span<const char* const> states) const {
  Animator* a = anim.get();
  if (!a) return false;
  const std::string& now = a->currentStateName(0);
  // `now` is a std::string, so this compares the text of the names and not their addresses.
  return std::any_of(states.begin(), states.end(), [&now](const char* s) { return now == s; });
}

void WeaponBasic::PlayShootMiss() {
  if (!AudioMgr::_instance) return;
  GameObject* rig = GameManager::Get()->weapon.get();
  AudioMgr::_instance->PlayAudio(rig ? rig->transform().position() : transform().position(), "shootmiss", 0.3f, false);
}

void WeaponBasic::SetMusicVolume(float volume) {
  if (AudioMgr::_instance)
    if (AudioSource* music = AudioMgr::_instance->_bgAudio.get()) music->volume = volume;
}

RaycastHit WeaponBasic::ShotRay(const Camera* camera) const {
  if (!camera) return {};
  const Ray ray = camera->viewportPointToRay(Vec3(0.5f, 0.5f, 0));
  std::optional<RaycastHit> hit = engine().system<PhysicsWorld>().raycast(
      ray.origin, ray.direction, PhysicsWorld::kInfinity, layerBit(Constant::Npclayer));
  // An empty hit has a null collider, which is how callers tell a miss; Fire then takes its
  // SendMiss branch.
  if (!hit) return {};
  // A Realistic hunt's zone (a head lowered out of the animal's box) is the animal to aim at.
  if (HitZone* zone = HitZone::Of(*hit))
    if (Damageable* owner = zone->animal()) hit->gameObject = &owner->gameObject();
  // Only gameObject is redirected, for the tag test in HitAnimal and for the display. The collider
  // and the point remain those of the ray's own hit.
  return *hit;
}

RaycastHit WeaponBasic::RifleShot(const Camera* camera) {
  pendingPath_.reset();
  // Until a release waits, the plain aim ray is enough and no path is computed. pendingPath_
  // therefore stays null on frames that cannot fire.
  if (!camera || !ReleasePending() || !HuntMode::IsRealistic(engine())) return ShotRay(camera);
  std::optional<RaycastHit> hit = ZoneShot(*camera, &pendingPath_);
  return hit ? *hit : RaycastHit{};
}

ShotPath WeaponBasic::PathAlong(const Ray& sight) const {
  ShotPath::Params params;
  params.muzzleVelocity = Gun->muzzleVelocity;
  params.ballisticCoefficient = Gun->ballisticCoefficient;
  params.gravity = engine().system<PhysicsWorld>().gravity();
  params.wind = LevelWind::Current(engine());
  // The path starts at the eye and not at the muzzle, with the bore adjusted for kZeroRange. That
  // is why FlyToHitPoint has to blend out the muzzle's offset.
  return ShotPath::Fly(sight.origin, ShotPath::ZeroedBore(sight.direction, kZeroRange, params), params);
}

std::optional<RaycastHit> WeaponBasic::ZoneShot(const Camera& camera, std::shared_ptr<const ShotPath>* path) const {
  const Ray ray = camera.viewportPointToRay(Vec3(0.5f, 0.5f, 0));
  PhysicsWorld& physics = engine().system<PhysicsWorld>();
  // Without ballistics the zone is sought along the straight ray and `path` is left untouched, so
  // a caller has to clear it beforehand, as RifleShot does.
  if (!Gun || Gun->muzzleVelocity <= 0) return HitZone::Raycast(physics, ray.origin, ray.direction, PhysicsWorld::kInfinity);
  auto flown = std::make_shared<ShotPath>(PathAlong(ray));
  std::optional<RaycastHit> hit = flown->FirstZoneHit(physics);
  // The path is handed out only together with a hit; after a miss the caller's pointer keeps its
  // old value.
  if (hit && path) *path = std::move(flown);
  return hit;
}

Camera* WeaponBasic::sightCamera() const { return gameObject().getComponentInChildren<Camera>(); }

Vec3 WeaponBasic::PathOffset(const Camera& camera, float range) const {
  if (!FallingShot() || !HuntMode::IsRealistic(engine())) return Vec3(0);
  const Ray ray = camera.viewportPointToRay(Vec3(0.5f, 0.5f, 0));
  // The result points from the crosshair's point to the bullet's: a bullet passing 0.3 m under the
  // crosshair gives a vector of length 0.3 pointing down.
  return PathAlong(ray).pointAtRange(range) - (ray.origin + ray.direction * range);
}

bool WeaponBasic::FingerDown() { return TouchMove::_instance && TouchMove::_instance->IsPress; }

// This only reads the flag, and TakeRelease clears it. A release that TakeReleaseToFire refuses is
// thus still set afterwards.
bool WeaponBasic::ReleasePending() { return TouchMove::_instance && TouchMove::_instance->IsPressUp; }

void WeaponBasic::TakeRelease() {
  if (TouchMove::_instance) TouchMove::_instance->IsPressUp = false;
}

void WeaponBasic::ShowAimedAnimal(const Camera* camera) const {
  WeaponHud* hud = WeaponHud::Current();
  if (!hud) return;
  RaycastHit aimed = ShotRay(camera);
  // A miss or a null camera passes null on, so the display also hears that no animal is aimed at.
  hud->ActiveHPShow(aimed.collider ? aimed.gameObject : nullptr);
}

void WeaponBasic::EaseFov(Camera* camera, float target, float speed) const {
  // Each call covers a share of what remains, not a fixed step: at speed 10 and a frame of 0.02 s,
  // a view of 60 heading for 20 goes to 52, then on to 45.6.
  if (camera) camera->fieldOfView = math::lerp(camera->fieldOfView, target, speed * engine().time().deltaTime());
}

void WeaponBasic::SetAimParameter(const char* parameter, bool on) {
  if (Animator* a = anim.get()) a->setBool(parameter, on);
}

void WeaponBasic::PlayAimSoundOnce(bool& soundHasPlayed) {
  // The flag belongs to the caller, who has to reset it before the sound can play again.
  if (soundHasPlayed) return;
  PlayOn(mainAudioSource.get(), SoundClips.aimSound);
  soundHasPlayed = true;
}

bool WeaponBasic::ShotMoveRunning() { return GameManager::Get()->isShotMove; }

void WeaponBasic::EmitSparks(int count) {
  ParticleSystem* sparks = sparkParticles.get();
  if (!sparks) return;
  // A burst of its own: the system starts a new cycle that opens with `count` particles.
  sparks->stop(true, false);
  sparks->burstCount = count;
  sparks->play();
}

void WeaponBasic::Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.get()) g->setActive(shown);
}

void WeaponBasic::lateUpdate() {
  if (!weaponSway) return;
  InputSystem& input = engine().system<InputSystem>();
  // The sign is reversed so the weapon trails behind the movement. With the default amounts an
  // input of 0.3 gives -0.006, and an input of 1 gives -0.02, which is held at -0.01.
  const float x = std::clamp(-input.getAxis("Mouse X") * swayAmount, -maxSwayAmount, maxSwayAmount);
  const float y = std::clamp(-input.getAxis("Mouse Y") * swayAmount, -maxSwayAmount, maxSwayAmount);
  const Vec3 target = Vec3(x, y, 0) + initialSwayPosition;
  transform().setLocalPosition(
      math::lerp(transform().localPosition(), target, engine().time().deltaTime() * swaySmoothValue));
}

void WeaponBasic::onDestroy() {
  // A rig that goes in the middle of a bullet-camera shot (the level is left) must not leave
  // the world frozen: its tweens stop with it, so the shot ends here.
  if (shotsInFlight_ > 0) {
    // EndShot lowers the count by one, so setting it to 1 brings it to zero in a single call,
    // however many flights were open.
    shotsInFlight_ = 1;
    EndShot();
  }
}

}  // namespace ws
