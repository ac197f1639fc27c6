#pragma once
// The pump shotgun: three pellets from three muzzles at once. A shot at an animal follows
// pellet 0 with its bullet camera while all three fly to the crosshair's point in frozen time.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "weapons/ScopedWeapon.h"

namespace ws {

class SpriteRenderer;

class PumpShotgunScript : public ScopedWeapon {
 public:
  struct SightRenderers {
    Ref<GameObject> scope1Renderer;
    Ref<GameObject> scope1RenderMesh;
    Ref<SpriteRenderer> scope1SpriteRenderer;
    static constexpr auto recordFields() {
      return std::make_tuple(member("scope1Renderer", &SightRenderers::scope1Renderer),
                             member("scope1RenderMesh", &SightRenderers::scope1RenderMesh),
                             member("scope1SpriteRenderer", &SightRenderers::scope1SpriteRenderer));
    }
  };
  struct spawnpointss {
    Ref<GameObject> casingSpawnPoint;
    Ref<GameObject> grenadeSpawnPoint;
    std::vector<Ref<GameObject>> bulletSpawnPoint;  // entries 0, 1 and 2 are the pellet muzzles
    static constexpr auto recordFields() {
      return std::make_tuple(member("casingSpawnPoint", &spawnpointss::casingSpawnPoint),
                             member("grenadeSpawnPoint", &spawnpointss::grenadeSpawnPoint),
                             member("bulletSpawnPoint", &spawnpointss::bulletSpawnPoint));
    }
  };
  static constexpr int kPellets = 3;

  bool scope1 = false;
  std::shared_ptr<Texture> scope1Texture;
  float scope1TextureSize = 0.0045f;
  float scope1AimFOV = 10;
  bool scope2 = false, scope3 = false, scope4 = false;
  std::shared_ptr<Texture> scope2Texture, scope3Texture, scope4Texture;
  float scope2TextureSize = 0.01f;
  float scope3TextureSize = 0.006f;
  float scope4TextureSize = 0.0025f;
  float scope2AimFOV = 25;
  float scope3AimFOV = 20;
  float scope4AimFOV = 12;
  bool ironSights = false;
  bool alwaysShowIronSights = false;
  float ironSightsAimFOV = 16;
  SightRenderers sightRenderers;
  bool hasBeenHolstered = false;
  bool holstered = false;
  spawnpointss Spawnpoints;  // the shotgun's own: three pellet muzzles

  PumpShotgunScript();

  // Always a full load.
  void Reload(int count) override;

  void awake() override;
  void start() override;

 protected:
  float AimFov() const override { return scope1AimFOV; }
  void ShowSight(bool up) override;
  void Shoot(const RaycastHit& shot) override;
  // Along the pellets' falling, drifting path in a Realistic hunt, as the rifles aim.
  RaycastHit AimShot() override { return RifleShot(gunCamera.get()); }
  Routine AutoReload() override;

 private:
  void SendPellet(int index, const RaycastHit& shot);
};

}  // namespace ws
