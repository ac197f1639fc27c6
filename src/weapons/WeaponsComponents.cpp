/*
 * Ties component classes and their data members to text names in a ComponentRegistry. The one
 * function visible outside, at the end, passes the registry through five group functions; each
 * adds its types by name and chains field calls, pairing a string with a pointer to member, on the
 * builder that add returns. Weapons get their common fields from two templates that append to a
 * builder passed in, while the projectiles name a registered base type instead. The compiler
 * checks the member pointers but not the strings, so renaming a C++ member leaves its registered
 * name as it was until the string is edited too.
 */
#include "weapons/WeaponsComponents.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/render/TextureCodec.h"
#include "platform/scene/ComponentRegistry.h"
#include "weapons/BoltActionSniperScript.h"
#include "weapons/BulletDemo.h"
#include "weapons/BulletScript.h"
#include "weapons/CasingScript.h"
#include "weapons/DestroyAfterTime.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/FpsController.h"
#include "weapons/GasTankScript.h"
#include "weapons/Inspect.h"
#include "weapons/MissMarks.h"
#include "weapons/MouseLock.h"
#include "weapons/ProjectileScript.h"
#include "weapons/PumpShotgunScript.h"
#include "weapons/RocketLauncherScript.h"
#include "weapons/ScopeSway.h"
#include "weapons/ScopeZoom.h"
#include "weapons/SniperScript.h"
#include "weapons/TargetScript.h"
#include "weapons/TouchMove.h"
#include "weapons/TouchSteer.h"

namespace ws {

namespace {

// The fields every weapon shares. The shotgun brings spawn points of its own (three muzzles).
template <class T>
void weaponFields(ComponentTypeBuilder<T>& b, bool ownSpawnpoints = false) {
  // The pointers name WeaponBasic whichever weapon the builder is for, so each weapon registers
  // the same base members under its own type name. The list adds 36 fields, or 37 with
  // Spawnpoints, and a field added here reaches all five weapon types at once.
  b.field("currentAmmo", &WeaponBasic::currentAmmo)
      .field("ammo", &WeaponBasic::ammo)
      .field("bulletcount", &WeaponBasic::bulletcount)
      .field("maxSwayAmount", &WeaponBasic::maxSwayAmount)
      .field("IsAd", &WeaponBasic::IsAd)
      .field("weaponSway", &WeaponBasic::weaponSway)
      .field("swayAmount", &WeaponBasic::swayAmount)
      .field("swaySmoothValue", &WeaponBasic::swaySmoothValue)
      .field("initialSwayPosition", &WeaponBasic::initialSwayPosition)
      .field("muzzleParticles", &WeaponBasic::muzzleParticles)
      .field("bulletTrailer", &WeaponBasic::bulletTrailer)
      .field("anim", &WeaponBasic::anim)
      .field("bulletForce", &WeaponBasic::bulletForce);
  // Skipped for a type that registers its own member under this name. Without the flag the shotgun
  // would give "Spawnpoints" twice, once for the base member and once for its own. This is an
  // ordinary run-time test, so the line still has to compile for every weapon type.
  if (!ownSpawnpoints) b.field("Spawnpoints", &WeaponBasic::Spawnpoints);
  // The chain starts again from the same builder because the condition above interrupts it; the
  // builder came in by reference, so these fields join the ones already added.
  b.field("WeaponAttachmentRenderers", &WeaponBasic::WeaponAttachmentRenderers)
      .field("SoundClips", &WeaponBasic::SoundClips)
      .field("Templates", &WeaponBasic::Templates)
      .field("outOfAmmo", &WeaponBasic::outOfAmmo)
      .field("isReloading", &WeaponBasic::isReloading)
      .field("isInspecting", &WeaponBasic::isInspecting)
      .field("isRunning", &WeaponBasic::isRunning)
      .field("lastFired", &WeaponBasic::lastFired)
      .field("isAiming", &WeaponBasic::isAiming)
      .field("isWalking", &WeaponBasic::isWalking)
      .field("randomMuzzleflashValue", &WeaponBasic::randomMuzzleflashValue)
      .field("fireRate", &WeaponBasic::fireRate)
      .field("enableMuzzleFlash", &WeaponBasic::enableMuzzleFlash)
      .field("enableSparks", &WeaponBasic::enableSparks)
      .field("sparkParticles", &WeaponBasic::sparkParticles)
      .field("minSparkEmission", &WeaponBasic::minSparkEmission)
      .field("maxSparkEmission", &WeaponBasic::maxSparkEmission)
      .field("mainAudioSource", &WeaponBasic::mainAudioSource)
      .field("shootAudioSource", &WeaponBasic::shootAudioSource)
      .field("silencer", &WeaponBasic::silencer)
      .field("randomMuzzleflash", &WeaponBasic::randomMuzzleflash)
      .field("muzzleFlashLight", &WeaponBasic::muzzleFlashLight)
      .field("lightDuration", &WeaponBasic::lightDuration);
}

// Adds the 15 fields that the two sniper scripts have under identical names. The members are
// looked up in the type argument itself, not in a common base, so a class fits this template only
// if it has all of them, spelled the same and accessible from here. A class lacking one fails to
// compile where the template is called.
template <class T>
void scopedRifleFields(ComponentTypeBuilder<T>& b) {
  // These pointers are resolved separately for each rifle, unlike those in weaponFields, so the
  // two classes may each declare their own copy of a member.
  b.field("gunCamera", &T::gunCamera)
      .field("fovSpeed", &T::fovSpeed)
      .field("defaultFov", &T::defaultFov)
      .field("aimFOV", &T::aimFOV)
      .field("weaponName", &T::weaponName)
      .field("storedWeaponName", &T::storedWeaponName)
      .field("autoReload", &T::autoReload)
      .field("autoReloadDelay", &T::autoReloadDelay)
      .field("grenadeSpawnDelay", &T::grenadeSpawnDelay)
      .field("scopeRenderMaterial", &T::scopeRenderMaterial)
      .field("fadeColor", &T::fadeColor)
      .field("defaultColor", &T::defaultColor)
      .field("minRandomValue", &T::minRandomValue)
      .field("maxRandomValue", &T::maxRandomValue)
      .field("soundHasPlayed", &T::soundHasPlayed);
}

// Registers WeaponBasic and the four weapons built on its fields. None of them names WeaponBasic
// through inherits; the shared fields are listed again for each type by weaponFields. A new weapon
// therefore needs that call as well as its own list.
void registerWeapons(ComponentRegistry& r) {
  // The builder is held in a variable because helpers and later statements go on adding to it. The
  // helpers deduce the weapon class from the builder's type, so the class is written only in the
  // add call.
  auto basic = r.add<WeaponBasic>("WeaponBasic");
  weaponFields(basic);

  auto sniper = r.add<SniperScript>("SniperScript");
  weaponFields(sniper);
  scopedRifleFields(sniper);
  // Only what the bolt-action rifle does not list is added here. The total for this type is 37
  // shared, 15 rifle and 4 own fields, 56 in all.
  sniper.field("hasBeenHolstered", &SniperScript::hasBeenHolstered)
      .field("holstered", &SniperScript::holstered)
      .field("showBulletInMagDelay", &SniperScript::showBulletInMagDelay)
      .field("bulletInMagRenderer", &SniperScript::bulletInMagRenderer);

  auto bolt = r.add<BoltActionSniperScript>("BoltActionSniperScript");
  weaponFields(bolt);
  scopedRifleFields(bolt);
  // The bolt-action rifle differs from the other sniper script by this one extra field and by
  // lacking that script's four, which makes 37 + 15 + 1 = 53 fields.
  bolt.field("isShooting", &BoltActionSniperScript::isShooting);

  auto shotgun = r.add<PumpShotgunScript>("PumpShotgunScript");
  // Passing true leaves out the base Spawnpoints, so weaponFields adds 36 fields here. The list
  // below must then supply that name itself, which its last entry does.
  weaponFields(shotgun, true);
  using S = PumpShotgunScript;
  // Written out in full because scopedRifleFields does not fit: 11 of its 15 names appear here,
  // but aimFOV, scopeRenderMaterial, fadeColor and defaultColor do not. Aiming has a field of view
  // per sight instead: each of the four scopes has a switch, a texture, a texture size and an
  // AimFOV, and the iron sights have their own. A further scope would need its own four entries.
  shotgun.field("gunCamera", &S::gunCamera)
      .field("fovSpeed", &S::fovSpeed)
      .field("defaultFov", &S::defaultFov)
      .field("weaponName", &S::weaponName)
      .field("storedWeaponName", &S::storedWeaponName)
      .field("scope1", &S::scope1)
      .field("scope1Texture", &S::scope1Texture)
      .field("scope1TextureSize", &S::scope1TextureSize)
      .field("scope1AimFOV", &S::scope1AimFOV)
      .field("scope2", &S::scope2)
      .field("scope2Texture", &S::scope2Texture)
      .field("scope2TextureSize", &S::scope2TextureSize)
      .field("scope2AimFOV", &S::scope2AimFOV)
      .field("scope3", &S::scope3)
      .field("scope3Texture", &S::scope3Texture)
      .field("scope3TextureSize", &S::scope3TextureSize)
      .field("scope3AimFOV", &S::scope3AimFOV)
      .field("scope4", &S::scope4)
      .field("scope4Texture", &S::scope4Texture)
      .field("scope4TextureSize", &S::scope4TextureSize)
      .field("scope4AimFOV", &S::scope4AimFOV)
      .field("ironSights", &S::ironSights)
      .field("alwaysShowIronSights", &S::alwaysShowIronSights)
      .field("ironSightsAimFOV", &S::ironSightsAimFOV)
      .field("sightRenderers", &S::sightRenderers)
      .field("autoReload", &S::autoReload)
      .field("autoReloadDelay", &S::autoReloadDelay)
      .field("isShooting", &S::isShooting)
      .field("hasBeenHolstered", &S::hasBeenHolstered)
      .field("holstered", &S::holstered)
      .field("grenadeSpawnDelay", &S::grenadeSpawnDelay)
      .field("minRandomValue", &S::minRandomValue)
      .field("maxRandomValue", &S::maxRandomValue)
      .field("soundHasPlayed", &S::soundHasPlayed)
      .field("Spawnpoints", &S::Spawnpoints);

  auto launcher = r.add<RocketLauncherScript>("RocketLauncherScript");
  weaponFields(launcher);
  using L = RocketLauncherScript;
  // The launcher spells its field aimFov, where the rifles have aimFOV. The names are separate
  // strings and separate members, so the launcher cannot go through scopedRifleFields and lists
  // its 12 fields itself.
  launcher.field("gunCamera", &L::gunCamera)
      .field("fovSpeed", &L::fovSpeed)
      .field("defaultFov", &L::defaultFov)
      .field("aimFov", &L::aimFov)
      .field("projectileRenderer", &L::projectileRenderer)
      .field("autoReloadDelay", &L::autoReloadDelay)
      .field("showProjectileDelay", &L::showProjectileDelay)
      .field("grenadeSpawnDelay", &L::grenadeSpawnDelay)
      .field("minRandomValue", &L::minRandomValue)
      .field("maxRandomValue", &L::maxRandomValue)
      .field("SkinnedMesh", &L::SkinnedMesh)
      .field("soundHasPlayed", &L::soundHasPlayed);
}

// Registers the bullets and projectiles with a base type, in contrast to the weapons.
void registerProjectiles(ComponentRegistry& r) {
  // The base goes in ahead of the two types that name it in inherits. Its single field, weapon, is
  // listed only here and not repeated in their lists.
  r.add<BulletBasic>("BulletBasic").field("weapon", &BulletBasic::weapon);

  // The names AudioSource and BulletDemo here are data members that share their spelling with
  // classes. Qualified by BulletScript they mean the member, while the BulletDemo added further
  // down is the class.
  r.add<BulletScript>("BulletScript")
      .inherits<BulletBasic>()
      .field("destroyAfter", &BulletScript::destroyAfter)
      .field("destroyOnImpact", &BulletScript::destroyOnImpact)
      .field("minDestroyTime", &BulletScript::minDestroyTime)
      .field("maxDestroyTime", &BulletScript::maxDestroyTime)
      .field("bloodImpactTemplates", &BulletScript::bloodImpactTemplates)
      .field("metalImpactTemplates", &BulletScript::metalImpactTemplates)
      .field("dirtImpactTemplates", &BulletScript::dirtImpactTemplates)
      .field("concreteImpactTemplates", &BulletScript::concreteImpactTemplates)
      .field("materialImpactTemplates", &BulletScript::materialImpactTemplates)
      .field("moveCamera", &BulletScript::moveCamera)
      .field("AudioSource", &BulletScript::AudioSource)
      .field("hit", &BulletScript::hit)
      .field("BulletDemo", &BulletScript::BulletDemo)
      .field("valueTime", &BulletScript::valueTime)
      .field("isTarget", &BulletScript::isTarget);

  // moveCamera, AudioSource and valueTime also appear in BulletScript's list. They are members
  // reached through each class, not part of the BulletBasic registration, so a change to one list
  // does not touch the other.
  r.add<ProjectileScript>("ProjectileScript")
      .inherits<BulletBasic>()
      .field("explodeSelf", &ProjectileScript::explodeSelf)
      .field("useConstantForce", &ProjectileScript::useConstantForce)
      .field("constantForceSpeed", &ProjectileScript::constantForceSpeed)
      .field("explodeAfter", &ProjectileScript::explodeAfter)
      .field("hasStartedExplode", &ProjectileScript::hasStartedExplode)
      .field("hasCollided", &ProjectileScript::hasCollided)
      .field("explosionTemplate", &ProjectileScript::explosionTemplate)
      .field("force", &ProjectileScript::force)
      .field("despawnTime", &ProjectileScript::despawnTime)
      .field("radius", &ProjectileScript::radius)
      .field("power", &ProjectileScript::power)
      .field("usesParticles", &ProjectileScript::usesParticles)
      .field("smokeParticles", &ProjectileScript::smokeParticles)
      .field("flameParticles", &ProjectileScript::flameParticles)
      .field("moveCamera", &ProjectileScript::moveCamera)
      .field("isUseFore", &ProjectileScript::isUseFore)
      .field("AudioSource", &ProjectileScript::AudioSource)
      .field("valueTime", &ProjectileScript::valueTime)
      .field("destroyDelay", &ProjectileScript::destroyDelay);

  // Stands apart from BulletBasic and has no inherits call. The start, exit and jump fields come
  // in two sets, the second marked with _2, and the leading underscores are part of the registered
  // names.
  r.add<BulletDemo>("BulletDemo")
      .field("targetBullet", &BulletDemo::targetBullet)
      .field("_startPos", &BulletDemo::_startPos)
      .field("_exitPos", &BulletDemo::_exitPos)
      .field("ismove", &BulletDemo::ismove)
      .field("fieldView", &BulletDemo::fieldView)
      .field("ParticleSystem", &BulletDemo::ParticleSystem)
      .field("index", &BulletDemo::index)
      .field("_jump", &BulletDemo::_jump)
      .field("_startPos_2", &BulletDemo::_startPos_2)
      .field("_exitPos_2", &BulletDemo::_exitPos_2)
      .field("_jump_2", &BulletDemo::_jump_2)
      .field("exitJump", &BulletDemo::exitJump)
      .field("Camera", &BulletDemo::Camera);
}

void registerProps(ComponentRegistry& r) {
  r.add<TargetScript>("TargetScript")
      .field("randomTime", &TargetScript::randomTime)
      .field("routineStarted", &TargetScript::routineStarted)
      .field("isHit", &TargetScript::isHit)
      .field("minTime", &TargetScript::minTime)
      .field("maxTime", &TargetScript::maxTime)
      .field("upSound", &TargetScript::upSound)
      .field("downSound", &TargetScript::downSound)
      .field("audioSource", &TargetScript::audioSource);

  r.add<ExplosiveBarrelScript>("ExplosiveBarrelScript")
      .field("explode", &ExplosiveBarrelScript::explode)
      .field("explosionTemplate", &ExplosiveBarrelScript::explosionTemplate)
      .field("explosionRadius", &ExplosiveBarrelScript::explosionRadius)
      .field("explosionForce", &ExplosiveBarrelScript::explosionForce)
      .field("destroyDelay", &ExplosiveBarrelScript::destroyDelay);

  // Four names, from explosionTemplate to destroyDelay, match the barrel's above, but each type
  // registers its own members and no base links them. Renaming one for both props means editing
  // both lists.
  r.add<GasTankScript>("GasTankScript")
      .field("isHit", &GasTankScript::isHit)
      .field("explosionTimer", &GasTankScript::explosionTimer)
      .field("leakParticles", &GasTankScript::leakParticles)
      .field("explosionTemplate", &GasTankScript::explosionTemplate)
      .field("explosionRadius", &GasTankScript::explosionRadius)
      .field("explosionForce", &GasTankScript::explosionForce)
      .field("destroyDelay", &GasTankScript::destroyDelay);
}

void registerEffects(ComponentRegistry& r) {
  r.add<DestroyAfterTime>("DestroyAfterTime")
      .field("lifetime", &DestroyAfterTime::lifetime)
      .field("realTime", &DestroyAfterTime::realTime);
  // The force limits are registered as independent values. Nothing here checks that a minimum
  // stays below its maximum.
  r.add<CasingScript>("CasingScript")
      .field("minimumXForce", &CasingScript::minimumXForce)
      .field("maximumXForce", &CasingScript::maximumXForce)
      .field("minimumYForce", &CasingScript::minimumYForce)
      .field("maximumYForce", &CasingScript::maximumYForce)
      .field("spin", &CasingScript::spin)
      .field("despawnTime", &CasingScript::despawnTime);
}

// Registers the player's controls together with the scope, miss-mark and inspection components.
// The eight types are independent of each other and none names a base.
void registerControls(ComponentRegistry& r) {
  r.add<TouchMove>("TouchMove")
      .field("axesToUse", &TouchMove::axesToUse)
      .field("controlStyle", &TouchMove::controlStyle)
      .field("horizontalAxisName", &TouchMove::horizontalAxisName)
      .field("verticalAxisName", &TouchMove::verticalAxisName)
      .field("Xsensitivity", &TouchMove::Xsensitivity)
      .field("Ysensitivity", &TouchMove::Ysensitivity)
      .field("speed", &TouchMove::speed)
      .field("m_UseX", &TouchMove::m_UseX)
      .field("m_UseY", &TouchMove::m_UseY)
      .field("ModileEnable", &TouchMove::ModileEnable);

  // speed and ModileEnable are listed for TouchMove too, again as separate members of each class.
  // The registered spelling follows the member exactly, so both must stay alike when either is
  // edited.
  r.add<TouchSteer>("TouchSteer")
      .field("speed", &TouchSteer::speed)
      .field("IsPressUp", &TouchSteer::IsPressUp)
      .field("ModileEnable", &TouchSteer::ModileEnable);

  using F = FpsController;
  // The string gives the full class name because the type argument is only a local alias. Four
  // minimum and maximum pairs follow, for the vertical and horizontal angles and for the X and Y
  // values, each limit being a field of its own.
  r.add<F>("FpsController")
      .field("arms", &F::arms)
      .field("armPosition", &F::armPosition)
      .field("walkingSound", &F::walkingSound)
      .field("runningSound", &F::runningSound)
      .field("walkingSpeed", &F::walkingSpeed)
      .field("runningSpeed", &F::runningSpeed)
      .field("movementSmoothness", &F::movementSmoothness)
      .field("jumpForce", &F::jumpForce)
      .field("mouseSensitivity", &F::mouseSensitivity)
      .field("rotationSmoothness", &F::rotationSmoothness)
      .field("minVerticalAngle", &F::minVerticalAngle)
      .field("maxVerticalAngle", &F::maxVerticalAngle)
      .field("minHorAngle", &F::minHorAngle)
      .field("maxHorAngle", &F::maxHorAngle)
      .field("input", &F::input)
      .field("IsMove", &F::IsMove)
      .field("playerCanvas", &F::playerCanvas)
      .field("_startAngle", &F::_startAngle)
      .field("recoverTime", &F::recoverTime)
      .field("rotSpeedScalar", &F::rotSpeedScalar)
      .field("minXValue", &F::minXValue)
      .field("maxXValue", &F::maxXValue)
      .field("minYValue", &F::minYValue)
      .field("maxYValue", &F::maxYValue);

  r.add<MissMarks>("MissMarks")
      .field("groundMark", &MissMarks::groundMark)
      .field("waterMark", &MissMarks::waterMark)
      .field("woodMark", &MissMarks::woodMark)
      .field("growFrom", &MissMarks::growFrom)
      .field("notice", &MissMarks::notice)
      .field("noticeSeconds", &MissMarks::noticeSeconds);
  r.add<ScopeSway>("ScopeSway")
      .field("swayDegrees", &ScopeSway::swayDegrees)
      .field("turnSway", &ScopeSway::turnSway)
      .field("fastTurn", &ScopeSway::fastTurn)
      .field("settleSeconds", &ScopeSway::settleSeconds)
      .field("driftSeconds", &ScopeSway::driftSeconds)
      .field("heldSway", &ScopeSway::heldSway)
      .field("windedSway", &ScopeSway::windedSway)
      .field("holdSeconds", &ScopeSway::holdSeconds)
      .field("windedSeconds", &ScopeSway::windedSeconds);
  r.add<ScopeZoom>("ScopeZoom").field("magnifications", &ScopeZoom::magnifications).field("sightFit", &ScopeZoom::sightFit);
  r.add<Inspect>("Inspect").field("_gunanimator", &Inspect::_gunanimator).field("waitTime", &Inspect::waitTime);
  // Registered with no fields: the add call alone gives the type its name, and the returned
  // builder is dropped.
  r.add<MouseLock>("MouseLock");
}

}  // namespace

// No group names a base type from another group, so the only order that links types, BulletBasic
// before its two derived types, lies inside registerProjectiles. Each type belongs to exactly one
// group, 22 in all, and a new component has to be added to one of them to be registered here.
// Nothing records that this has run, so a second call repeats every add on the registry it is
// given.
void registerWeaponsComponents(ComponentRegistry& registry) {
  registerWeapons(registry);
  registerProjectiles(registry);
  registerProps(registry);
  registerEffects(registry);
  registerControls(registry);
}

}  // namespace ws
