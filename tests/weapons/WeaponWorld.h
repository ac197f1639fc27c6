#pragma once
// A small hunting ground for weapon tests, headless and fixed-step: flat ground, the game
// manager and profile in a data folder of the test's own, the audio manager with a few quiet
// clips, and a weapon rig from the game's content standing at the origin looking along +Z. A
// recording display stands in for the rig's own heads-up display and notes what the weapons
// tell it. The finger is driven through the
// input system's scripted input, as a player's would be.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "audio/AudioMgr.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "app/GameSetup.h"
#include "hunt/AINPC.h"
#include "hunt/HuntComponents.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "weapons/BulletBasic.h"
#include "weapons/FpsController.h"
#include "weapons/Inspect.h"
#include "weapons/TouchMove.h"
#include "weapons/WeaponBasic.h"
#include "weapons/WeaponHud.h"
#include "weapons/WeaponsComponents.h"

namespace ws::test {

// Notes every call a weapon makes on the display.
class RecordingHud : public Component, public WeaponHud {
 public:
  std::vector<int> bulletShows;
  std::vector<std::string> aimed;  // object names, "" for none
  int adPanels = 0;

  void ResetBulletShow(int index) override { bulletShows.push_back(index); }
  void ActiveHPShow(GameObject* obj) override { aimed.push_back(obj ? obj->name() : ""); }
  void OpenBulletAdPanel() override { ++adPanels; }

  void awake() override { Attach(this); }
  void onDestroy() override { Detach(this); }
};

class WeaponWorld : public GameWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  WeaponWorld() : GameWorld("wildscope-weapons") {}

  void compose(Engine& e) override {
    GameSetup::prepare(e, {dataDir.string(), "-", true, 1});
    ComponentRegistry& r = e.registry();
    if (!r.find("AINPC")) registerHuntComponents(r);
    if (!r.find("WeaponBasic")) registerWeaponsComponents(r);
  }

  void SetUp() override {
    GameWorld::SetUp();
    GameTables::Create();
    engine->system<InputSystem>().setReadDesktop(false);
    engine->system<UiSystem>();
    engine->system<UiEventSystem>();
    physics = &engine->system<PhysicsWorld>();

    gm = GameManager::Get();
    // Level 1 of the damage attribute deals the table damage as it stands.
    SaveManager::Get()->PlayerInfo.attributeDamage_Lv = 1;
    hud = engine->createObject("Hud")->addComponent<RecordingHud>();
    audio = engine->createObject("AudioMgr")->addComponent<AudioMgr>();
    for (const char* clip : {"shootmiss", "Hit_Flesh_1", "Hit_Flesh_2", "Hit_Flesh_3", "Buy", "UIClick"})
      audio->audioList.push_back(quietClip(clip, 3));
    ground = engine->createObject("Ground");
    ground->setTag("Dirt");
    ground->transform().setPosition(Vec3(0, -0.5f, 0));
    ground->addComponent<BoxCollider>()->size = Vec3(400, 1, 400);
    frames(1);
  }

  static std::shared_ptr<AudioClip> quietClip(const std::string& name, float seconds) {
    const int rate = 8000;
    return std::make_shared<AudioClip>(name, 1, rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 0));
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(kFrame);
  }
  // Steps until `done` holds (at most `limit` frames); returns the frames stepped.
  template <class F>
  int framesUntil(F done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit) {
      engine->step(kFrame);
      ++n;
    }
    return n;
  }

  // Puts the rig of weapon `gunId` at the origin the way a hunting ground does, and starts the
  // hunt (the canvas shows, the controller and weapon wake, the idle gesture stops).
  WeaponBasic* loadRig(int gunId, bool startHunt = true) {
    std::shared_ptr<Template> tpl = engine->resources().loadTemplate("Weapons/" + std::to_string(gunId));
    rig = engine->instantiate(*tpl);
    weapon = rig->getComponentInChildren<WeaponBasic>(true);
    fps = rig->getComponent<FpsController>();
    inspect = rig->getComponent<Inspect>();
    if (!weapon || !fps || !inspect) {
      ADD_FAILURE() << "rig " << gunId << " lacks its weapon, controller or Inspect";
      return nullptr;
    }
    weapon->Gun = GameTables::FindGun(gunId);
    weapon->Info();
    gm->Gun = weapon->Gun;
    gm->WeaponBasic = weapon;
    fps->m_start();
    gm->Player_Canvas = fps->playerCanvas.get();
    gm->fpsController = fps;
    gm->Inspect = inspect;
    camera = weapon->gameObject().getComponentInChildren<Camera>(true);
    frames(1);
    if (startHunt) {
      gm->ClearData();
      gm->LevelmaxScore = 40;
      gm->PlayGame();
      // The weapon is drawn as the hunt starts; the player's finger comes after.
      framesUntil([this] { return state() == "Idle"; }, 120);
      // The rig's own display has come up with its canvas; these tests listen in its place.
      WeaponHud::Attach(hud);
    }
    return weapon;
  }

  // An animal standing `distance` units ahead of the camera, on the animal layer.
  AINPC* animalAhead(float distance, const std::string& name = "Deer", float sideways = 0) {
    return animalAt(camera->transform().position() + Vec3(sideways, 0, distance), name);
  }
  // An animal of the game's kind: tagged, on the animal layer, a box to be hit; hard to kill.
  AINPC* animalAt(Vec3 position, const std::string& name = "Deer") {
    GameObject* go = engine->createObject(name);
    go->setTag(Constant::NpcTag);
    go->setLayer(Constant::Npclayer);
    go->transform().setPosition(position);
    go->addComponent<BoxCollider>()->size = Vec3(1, 1.2f, 1.6f);
    AINPC* npc = go->addComponent<AINPC>();
    npc->currHP = 1000;
    return npc;
  }
  // A projectile from the game's content at `from`, flying along `direction` at `speed`.
  GameObject* launch(const std::string& path, Vec3 from, Vec3 direction, float speed) {
    GameObject* go = engine->instantiate(*engine->resources().loadTemplate(path), from, math::lookRotation(direction));
    if (Rigidbody* body = go->getComponent<Rigidbody>()) body->setVelocity(glm::normalize(direction) * speed);
    // Loaded as the weapon loads what it fires.
    if (auto* shot = go->getComponent<BulletBasic>(); shot && gm->Gun)
      shot->Arm(static_cast<float>(gm->Gun->damage), gm->attributeDamage_Lv());
    return go;
  }
  GameObject* rootNamed(const std::string& name) const {
    for (GameObject* go : engine->allObjects())
      if (!go->transform().parent() && go->name() == name && !go->isDestroyPending()) return go;
    return nullptr;
  }
  int objectsStartingWith(const std::string& prefix) const {
    int n = 0;
    for (GameObject* go : engine->allObjects())
      n += !go->transform().parent() && go->name().rfind(prefix, 0) == 0 && !go->isDestroyPending();
    return n;
  }

  ScriptedInput& finger() { return engine->system<InputSystem>().scripted(); }
  static Vec2 centre() { return Vec2(640, 360); }
  // Press at the centre, hold for `holdFrames`, lift; the frames are stepped.
  void pressAndRelease(int holdFrames = 10) {
    finger().press(centre()).wait(holdFrames).release();
    framesUntil([this] { return finger().idle(); }, holdFrames + 10);
  }
  void press() {
    finger().press(centre());
    framesUntil([this] { return finger().idle(); }, 10);
  }
  void release() {
    finger().release();
    framesUntil([this] { return finger().idle(); }, 10);
  }

  // Presses, holds and lifts the finger, then steps until the shot has left the muzzle.
  void shoot(int holdFrames = 5) {
    pressAndRelease(holdFrames);
    frames(1);
  }
  float musicVolume() const { return audio->_bgAudio ? audio->_bgAudio->volume : -1; }
  float timeScale() const { return engine->time().timeScale(); }

  int playing(const std::string& clip) const {
    int n = 0;
    for (const auto& s : audio->playaudioList) n += s && s->gameObject().name() == clip;
    return n;
  }
  // Shots, casings and effects are made at the top of the scene; the interface's icons are not.
  int objectsNamed(const std::string& name) const {
    int n = 0;
    for (GameObject* go : engine->allObjects())
      n += !go->transform().parent() && go->name() == name && !go->isDestroyPending();
    return n;
  }
  std::string state() const { return weapon->anim ? weapon->anim->currentStateName(0) : ""; }
  TouchMove* touch() const { return TouchMove::_instance; }

  PhysicsWorld* physics = nullptr;
  GameManager* gm = nullptr;
  RecordingHud* hud = nullptr;
  AudioMgr* audio = nullptr;
  GameObject* ground = nullptr;
  GameObject* rig = nullptr;
  WeaponBasic* weapon = nullptr;
  FpsController* fps = nullptr;
  Inspect* inspect = nullptr;
  Camera* camera = nullptr;
};

}  // namespace ws::test
