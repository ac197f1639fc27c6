#pragma once
// The base of every weapon the player carries in a hunt: its ammunition, its effect objects
// and sounds, and the single shot of the scoped rifles. A finger release sends one physical
// bullet; when the aim ray found a collider the world freezes while the bullet flies to the
// hit point in front of its bullet camera (the bullet-camera shot), then time resumes and the
// bullet strikes. The bullet deals the damage, not the weapon.
//
// The wave manager puts the rig of the equipped weapon into the level, assigns `Gun` and calls
// Info(); the game manager enables the component when the hunt starts.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/Gun.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/RecordCodec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/tween/Ease.h"

namespace ws {

class Animator;
class AudioSource;
class BulletBasic;
class BulletScript;
class Camera;
class GameObject;
class HitZone;
class ParticleSystem;
class ShotPath;
struct Ray;
class Transform;

class WeaponBasic : public Component {
 public:
  struct spawnpoints {
    Ref<GameObject> casingSpawnPoint;
    Ref<GameObject> bulletSpawnPoint;
    Ref<GameObject> grenadeSpawnPoint;
    static constexpr auto recordFields() {
      return std::make_tuple(member("casingSpawnPoint", &spawnpoints::casingSpawnPoint),
                             member("bulletSpawnPoint", &spawnpoints::bulletSpawnPoint),
                             member("grenadeSpawnPoint", &spawnpoints::grenadeSpawnPoint));
    }
  };
  struct weaponAttachmentRenderers {
    Ref<GameObject> silencerRenderer;  // the silencer model, shown when `silencer` is set
    static constexpr auto recordFields() {
      return std::make_tuple(member("silencerRenderer", &weaponAttachmentRenderers::silencerRenderer));
    }
  };
  struct soundClips {
    std::shared_ptr<AudioClip> shootSound;
    std::shared_ptr<AudioClip> reloadSoundOutOfAmmo;
    std::shared_ptr<AudioClip> reloadSoundAmmoLeft;
    std::shared_ptr<AudioClip> aimSound;
    std::shared_ptr<AudioClip> reloadSound;
    static constexpr auto recordFields() {
      return std::make_tuple(member("shootSound", &soundClips::shootSound),
                             member("reloadSoundOutOfAmmo", &soundClips::reloadSoundOutOfAmmo),
                             member("reloadSoundAmmoLeft", &soundClips::reloadSoundAmmoLeft),
                             member("aimSound", &soundClips::aimSound),
                             member("reloadSound", &soundClips::reloadSound));
    }
  };
  struct templates {
    TemplateRef bulletTemplate;
    TemplateRef casingTemplate;
    TemplateRef grenadeTemplate;
    static constexpr auto recordFields() {
      return std::make_tuple(member("bulletTemplate", &templates::bulletTemplate),
                             member("casingTemplate", &templates::casingTemplate),
                             member("grenadeTemplate", &templates::grenadeTemplate));
    }
  };

  // Metres at which the rifles' sights meet the bullet's path in a Realistic hunt.
  static constexpr float kZeroRange = 100;
  // Metres a shot that flies straight is followed to find where it struck.
  static constexpr float kStraightShotRange = 1000;
  // Seconds a bullet-camera shot holds the bullet at the muzzle before it flies.
  static constexpr float kShotDelay = 0.2f;

  int32_t currentAmmo = 0;
  int32_t ammo = 0;
  int32_t bulletcount = 0;  // icons the HUD shows when it differs from `ammo`; 0: `ammo` icons
  float maxSwayAmount = 0.01f;
  bool IsAd = false;  // the out-of-ammunition offer was made with this weapon
  std::shared_ptr<ws::Gun> Gun;
  bool weaponSway = false;
  float swayAmount = 0.02f;
  float swaySmoothValue = 4;
  Vec3 initialSwayPosition{0};
  Ref<GameObject> muzzleParticles;
  TemplateRef bulletTrailer;
  Ref<Animator> anim;
  float bulletForce = 400;
  spawnpoints Spawnpoints;
  weaponAttachmentRenderers WeaponAttachmentRenderers;
  soundClips SoundClips;
  templates Templates;
  bool outOfAmmo = false;
  bool isReloading = false;
  bool isInspecting = false;
  bool isRunning = false;
  double lastFired = -1000;  // game time of the last shot (a double: hours in, a float steps in milliseconds)
  bool isAiming = false;
  bool isWalking = false;
  int32_t randomMuzzleflashValue = 0;
  float fireRate = 1;
  bool enableMuzzleFlash = false;
  bool enableSparks = false;
  Ref<ParticleSystem> sparkParticles;
  int32_t minSparkEmission = 1;
  int32_t maxSparkEmission = 7;
  Ref<AudioSource> mainAudioSource;
  Ref<AudioSource> shootAudioSource;
  bool silencer = false;
  bool randomMuzzleflash = false;
  Ref<GameObject> muzzleFlashLight;  // the muzzle's glow, switched on briefly per shot
  float lightDuration = 0.02f;

  // Loads the ammunition from `Gun`. Weapon 1004 holds one rocket per load and counts its
  // whole stock in `bulletcount`.
  void Info();
  // Tries one shot with this frame's aim ray result (`hit_.collider` may be null); run every
  // frame by the rifle controllers, firing is decided here.
  void Fire(const RaycastHit& hit_);
  // `bullet` is the new bullet count, 0 meaning a full load. The base does nothing.
  virtual void Reload(int bullet);

  // A bullet from the bullet template at the bullet spawn point, carrying the rig as its source.
  BulletBasic* getBullet();
  // A copy of the trail template at the bullet spawn point, at half scale.
  Transform* getBulletTrailer();
  // Restarts the muzzle flash.
  void InstanceMuzzleParsystem();
  // Switches the muzzle light on for `lightDuration` seconds of game time.
  Routine MuzzleFlashLight();

  // Seconds a bullet-camera shot's bullet takes to fly `distance` units: 1.5 s per 15 units,
  // within 1.5 to 4 s.
  static float TravelTime(float distance);
  // Where a Realistic shot from `camera`'s crosshair would strike: the first hit zone along the
  // bullet's falling, drifting path (along the straight ray for a weapon without ballistics),
  // with that path in `path` when it strikes one.
  std::optional<RaycastHit> ZoneShot(const Camera& camera, std::shared_ptr<const ShotPath>* path = nullptr) const;
  // How far a Realistic shot from `camera`'s crosshair passes from the crosshair's own point
  // `range` metres out: what a hunter holds over for the drop and off for the wind. Zero where
  // the shot flies straight (Classic, the rocket).
  Vec3 PathOffset(const Camera& camera, float range) const;
  // The share of the way a slowly approaching bullet has come after the share `t` of its flight
  // time: it leaves the muzzle gently, speeds up, and eases into a slow approach that covers the
  // last kApproachShare of the way in the last kApproachTime of the time.
  static constexpr float kApproachShare = 0.15f, kApproachTime = 0.4f;
  static float SlowApproach(float t);
  // The way a shot from `camera`'s crosshair goes, as points from the eye: the falling,
  // drifting path in a Realistic hunt, else the straight line.
  std::vector<Vec3> ShotLine(const Camera& camera) const;
  // Whether a Realistic shot of this weapon falls and drifts on its way (so holdover applies).
  virtual bool FallingShot() const { return Gun && Gun->muzzleVelocity > 0; }
  // The camera whose view centre is the crosshair (the hunter's eye): the rig's first camera.
  virtual Camera* sightCamera() const;
  // A bullet-camera shot is flying and has not yet given time back.
  bool shotRunning() const { return shotsInFlight_ > 0; }
  // The hit zone a Realistic bullet-camera shot in flight will strike, and the camera that
  // follows it; null outside such a shot.
  HitZone* strikeZone() const;
  Camera* strikeCamera() const;

  void lateUpdate() override;
  void onDestroy() override;

 protected:
  // The shared steps of the bullet-camera shot (frozen time, the travel tween on unscaled time).
  // `onArrive` runs when the bullet reaches `hitPoint`; the shot's time is given back after it.
  struct ShotFlight {
    Ref<GameObject> projectile;
    Ref<GameObject> trail;
    Vec3 hitPoint{0};
    float travelTime = 1.5f;
    Ease ease = Ease::InCubic;
    std::shared_ptr<const ShotPath> path;  // the curve to follow; none: the straight line
    // A Realistic strike on a hit zone: the flight eases into a slow approach (SlowApproach)
    // in place of `ease`.
    bool slowApproach = false;
  };
  void FlyToHitPoint(const ShotFlight& flight, std::function<void()> onArrive);
  // The flight of `projectile` (and `trail`) from where it is to the hit point, over the time a
  // shot of that length takes.
  ShotFlight FlightOf(BulletBasic* projectile, Transform* trail, const RaycastHit& hit, Ease ease) const;
  // A bullet's flight: at the hit point it goes on along its heading at `bulletForce` to strike.
  void FlyBulletToHitPoint(const ShotFlight& flight);
  // A shot that meets nothing: time runs on, the bullet leaves at `bulletForce` along the
  // muzzle's heading, and the miss sounds.
  void SendMiss(BulletBasic* bullet);
  // Shows where a rifle shot that met no animal struck (the rig's MissMarks).
  void MarkMiss();
  // Shows `go` after a countdown of `seconds` on real time (a shot's trail).
  void ShowAfter(const Ref<GameObject>& go, float seconds);
  // Time scale 1, `isShotMove` false, music at 0.5: how every bullet-camera shot ends.
  void EndShot();
  // A sight still raised goes back to the hip pose at once rather than through its lowering.
  void LowerSightAtOnce();
  // Makes a trail at `muzzle`'s position and rotation, at half scale, or returns null.
  Transform* MakeTrailer(const Transform& muzzle);
  // Creates `tpl` at `at`'s position and rotation (nothing when either is missing).
  GameObject* SpawnAt(const TemplateRef& tpl, const GameObject* at);
  // Plays a clip on an audio source by setting its clip and playing it.
  static void PlayOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip);
  // Plays an animation state on layer 0 from its start.
  void PlayState(const char* state);
  // The weapon's animation state on layer 0 is one of `states`.
  bool InState(std::initializer_list<const char*> states) const;
  bool InState(std::span<const char* const> states) const;
  static bool HitAnimal(const RaycastHit& hit);
  // "shootmiss" at the current weapon rig, volume 0.3.
  void PlayShootMiss();
  void SetMusicVolume(float volume);
  // The out-of-ammunition offer stands while the score is at most this share of the level's
  // target: one and a half times it for a rifle...
  static constexpr float kRifleOfferShare = 1.0f / 0.6666667f;
  // ...and below half of it for the shotgun and the launcher.
  static constexpr float kSpreadOfferShare = 0.5f;
  // Hunt score against the level's target, for the out-of-ammunition decisions.
  static bool BelowOfferLimit(float targetFactor, bool strictlyBelow);
  // The out-of-ammunition decision after a shot: offer bullets once, else end the level.
  void OutOfAmmoDecision(bool offerAllowed, int32_t left);

  // The frame loop that every controller shares.
  // The aim ray from the centre of `camera`'s view against the animal layer, without length
  // limit; no collider when it meets none (or there is no camera).
  RaycastHit ShotRay(const Camera* camera) const;
  // The rifles' shot of this frame: the aim ray, or in a Realistic hunt, once a release waits
  // to fire, the hit zone that the bullet meets along its falling, drifting path (a miss when
  // it meets none); Fire then sends the bullet along that path.
  RaycastHit RifleShot(const Camera* camera);
  // The finger is down on the touch surface.
  static bool FingerDown();
  // A lifted finger waits to fire.
  static bool ReleasePending();
  static void TakeRelease();
  // Takes a waiting release when the weapon can fire it: not empty, reloading, inspecting or
  // running, with a round in the magazine. False leaves the release waiting.
  bool TakeReleaseToFire();
  // How a shot throws its sparks: the spark system replayed as it is set up, or a burst of a
  // random count from minSparkEmission to maxSparkEmission.
  enum class ShotSparks { Replay, RandomBurst };
  // The start of every shot after the cool-down: one round off with the display told, the shot
  // sound, the "Fire" animation unless the shot is at an animal, sparks, the muzzle flash and its
  // light. False (nothing done, the release spent) within the cool-down.
  bool BeginShot(const RaycastHit& hit, ShotSparks sparks);
  bool AimBlocked() const { return isReloading || isRunning || isInspecting; }
  // Tells the display which animal the crosshair is on (or that it is on none).
  void ShowAimedAnimal(const Camera* camera) const;
  void EaseFov(Camera* camera, float target, float speed) const;
  void SetAimParameter(const char* parameter, bool on);
  void PlayAimSoundOnce(bool& soundHasPlayed);
  static bool ShotMoveRunning();
  // `count` sparks at once.
  void EmitSparks(int count);
  // A bullet from the bullet template at `muzzle`, carrying the rig as its source.
  BulletBasic* SpawnBullet(const GameObject* muzzle);
  // A Realistic strike on a hit zone (`hit` from RifleShot): the bullet carries the zone, the
  // flight follows the path RifleShot found and eases into its slow approach, and a bullet with
  // its camera shown becomes the shot whose zone is outlined. Nothing for any other hit.
  void AimAtZone(ShotFlight& flight, BulletScript* bullet, const RaycastHit& hit);
  void Show(const Ref<GameObject>& go, bool shown);

 private:
  // The bullet's falling, drifting path from the sight line `sight` (the weapon has ballistics).
  ShotPath PathAlong(const Ray& sight) const;
  int shotsInFlight_ = 0;
  std::shared_ptr<const ShotPath> pendingPath_;  // the Realistic path RifleShot found a hit on
  Ref<HitZone> strikeZone_;
  Ref<Camera> strikeCamera_;
};

}  // namespace ws
