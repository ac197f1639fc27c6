#pragma once
// The hunt's interface on its own: a headless, fixed-step engine with the game's content and
// tables, a profile in a data folder of the test's own, the game manager, a stand-in weapon and
// the hunt canvas from content. Pointer taps go through the interface's event system as a
// player's would. The ad manager on the local ads service is added by tests that need it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/services/AdsLocalSdk.h"
#include "platform/services/AdsSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/AdMgr.h"
#include "ui/ingame/GameUI.h"
#include "weapons/WeaponBasic.h"

namespace ws::test {

// A weapon that only counts: its loads are what the display reads.
class CountingWeapon : public WeaponBasic {
 public:
  std::vector<int> reloads;
  void Reload(int bullet) override {
    reloads.push_back(bullet);
    currentAmmo = ammo;
  }
};

class InGameWorld : public GameWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  InGameWorld() : GameWorld("wildscope-ingame") {}

  void compose(Engine& e) override { GameSetup::prepare(e, {dataDir.string(), "-", true, 1}); }

  void SetUp() override {
    GameWorld::SetUp();
    GameTables::Create();
    engine->system<InputSystem>().setReadDesktop(false);
    engine->system<UiSystem>();
    engine->system<UiEventSystem>();
    gm = GameManager::Get();
    profile = &SaveManager::Get()->PlayerInfo;
    weapon = nullptr;
    canvas = nullptr;
    hud = nullptr;
    ads = nullptr;
  }

  // The stand-in weapon of the hunt, loaded with `ammo` bullets (`bulletcount` icons if not 0).
  CountingWeapon* arm(int ammo, int bulletcount = 0, int gunId = 1000) {
    GameObject* rig = engine->createObject("Rig");
    weapon = rig->addComponent<CountingWeapon>();
    weapon->setEnabled(false);
    weapon->ammo = ammo;
    weapon->currentAmmo = ammo;
    weapon->bulletcount = bulletcount;
    weapon->Gun = GameTables::FindGun(gunId);
    gm->WeaponBasic = weapon;
    return weapon;
  }

  // The hunt as it starts: level `levelId` with its target, a weapon, the canvas shown.
  GameUI* startHunt(int target = 40, int ammo = 5, int bulletcount = 0) {
    gm->ClearData();
    gm->LevelmaxScore = target;
    if (!weapon) arm(ammo, bulletcount);
    canvas = engine->instantiate(*engine->resources().loadTemplate("Ui/HuntCanvas"));
    hud = canvas->getComponent<GameUI>();
    frames(1);
    return hud;
  }

  // The ad manager, initialised with a rewarded ad and an interstitial loaded.
  AdMgr* adsReady() {
    ads = engine->createObject("AdMgr")->addComponent<AdMgr>();
    seconds(2.6f);
    EXPECT_TRUE(ads->RewardedAd_All && ads->RewardedAd_All->isLoaded());
    EXPECT_TRUE(ads->interstitial && ads->interstitial->isLoaded());
    return ads;
  }
  AdsLocalSdk& adsService() { return static_cast<AdsLocalSdk&>(engine->system<AdsSystem>().sdk()); }
  // Lets the ad now showing run to its end (the page counts down on real time).
  void watchAd() { seconds(5.2f); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // The object at `path` below `root` (the canvas when not given).
  GameObject* at(const std::string& path, GameObject* root = nullptr) const {
    Transform* t = (root ? root : canvas)->transform().find(path);
    if (!t) ADD_FAILURE() << "nothing at " << path;
    return t ? &t->gameObject() : nullptr;
  }
  std::string textAt(const std::string& path, GameObject* root = nullptr) const {
    GameObject* go = at(path, root);
    Text* t = go ? go->getComponent<Text>() : nullptr;
    return t ? t->text : std::string("<no text>");
  }
  bool shown(const std::string& path, GameObject* root = nullptr) const {
    GameObject* go = at(path, root);
    return go && go->activeInHierarchy();
  }

  // The centre of an element on the screen, from the latest layout.
  Vec2 screenCentre(GameObject& go) {
    engine->system<UiSystem>().layout();
    Vec3 c[4];
    RectTransform::of(go).worldCorners(c);
    return Vec2(c[0] + c[2]) * 0.5f;
  }
  // A finger's tap on the middle of `go`: down one frame, up the next.
  void tap(GameObject* go) {
    ASSERT_NE(go, nullptr);
    UiPointer p;
    p.position = screenCentre(*go);
    p.hovers = false;
    p.down = true;
    engine->system<UiEventSystem>().feedPointer(p);
    frames(1);
    p.down = false;
    engine->system<UiEventSystem>().feedPointer(p);
    frames(1);
  }
  void tap(const std::string& path, GameObject* root = nullptr) { tap(at(path, root)); }

  static int logLines(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }

  GameManager* gm = nullptr;
  PlayerInfo* profile = nullptr;
  CountingWeapon* weapon = nullptr;
  GameObject* canvas = nullptr;
  GameUI* hud = nullptr;
  AdMgr* ads = nullptr;
};

}  // namespace ws::test
