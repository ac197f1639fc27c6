/*
 * Sets up a hunt and runs it: start draws one site, puts the weapon rig there, picks and spawns
 * the animals, places them on the navigation mesh and sets the sun turning. The drawn pointindex
 * ties the player's site to the animals' area. NpcList is the shared state: spawning fills it,
 * update, Flee and SeductionTips walk it, and RemoveNpc shortens it. What the rest of the game
 * needs, such as the weapon, the target score and the gold, is handed to GameManager.
 */
#include "hunt/WaveManager.h"

#include <algorithm>

#include "audio/AudioMgr.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/WeaponRigs.h"
#include "core/Saturating.h"
#include "core/SaveManager.h"
#include "hunt/AINPC.h"
#include "hunt/HuntHud.h"
#include "hunt/NpcPoint.h"
#include "hunt/NavSampling.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tweens.h"
#include "weapons/FpsController.h"
#include "weapons/Inspect.h"
#include "weapons/WeaponBasic.h"

namespace ws {

namespace {
// The only scene whose animals come from the water pool.
constexpr const char* kWaterScene = "scene_4";
// The cap takes hold from player level 190 on, where 190 / 5 + 2 gives exactly 40.
constexpr int32_t kMostAnimalsInAWave = 40;
// A shot animal makes the others this close bolt, each when its draw in [0, kFleeDraws) comes
// out as kFleeDrawThatBolts: one chance in four.
constexpr float kFleeRadius = 6;
constexpr int kFleeDraws = 4;
constexpr int kFleeDrawThatBolts = 2;

// The inner division drops the remainder, so gold rises every second level: LockLevel 6 and 7 both
// give 100 + 10 * 3 = 130.
int32_t killGold(const NPC& kind) { return 100 + 10 * (kind.LockLevel / 2); }
}  // namespace

EngineSlot<WaveManager> WaveManager::_instance;

void WaveManager::awake() {
  // The newest ground's manager is the one asked for, also before its first frame (the home
  // screen's weapon choice), so no stand-in is made while the old ground goes.
  _instance = this;
}

// LoadWaveAndPlayer must come before SetLight, which takes its angles from the player point that
// LoadWeapon finds.
void WaveManager::start() {
  _instance = this;
  isOver = false;
  if (AudioMgr::_instance) AudioMgr::_instance->PlayBgAudio(engine().scenes().activeSceneName(), 0.7f, true);
  LoadWaveAndPlayer();
  SetLight();
}

void WaveManager::update() {
  // Despite its name, isOver turns true once SetPosition has placed the animals; until then there
  // is nothing to drive.
  if (!isOver) return;
  // A copy: an animal may leave the list while the others are driven.
  std::vector<Ref<AINPC>> animals = NpcList;
  detail_.apply(engine(), animals);
  // Each reference is resolved just before its turn, since one animal's update may have removed
  // another.
  for (const Ref<AINPC>& animal : animals)
    if (AINPC* a = animal.get()) a->M_Update();
}

void WaveManager::onDestroy() {
  // The tween's functions hold a pointer to this manager, so it must not outlive it.
  light_Tween.kill();
  // A newer ground's manager may already have taken the slot in its awake; clearing it regardless
  // would lose that one.
  if (_instance == this) _instance = nullptr;
}

// Both site lists are read with the same pointindex, so entry n of one belongs with entry n of the
// other. An index out of range, an empty entry or an absent child is logged and gives null, which
// callers must check.
Transform* WaveManager::SiteChild(const std::vector<Ref<GameObject>>& sites, const char* field) const {
  if (pointindex < 0 || pointindex >= static_cast<int32_t>(sites.size()) || !sites[pointindex]) {
    logError("{}: {} has no site {} (it lists {})", gameObject().name(), field, pointindex, sites.size());
    return nullptr;
  }
  Transform* child = sites[pointindex]->transform().find("1");
  if (!child) logError("{}: {}[{}] ({}) has no child \"1\"", gameObject().name(), field, pointindex,
                       sites[pointindex]->name());
  return child;
}

Transform* WaveManager::PlayerPoint() const { return playerpoint ? &playerpoint->transform() : nullptr; }

void WaveManager::LoadWaveAndPlayer() {
  NpcList.clear();
  GameManager* gm = GameManager::Get();
  level = GameTables::FindLevel(gm->level);
  // Past the last authored level there is no record: the level number itself sets the target.
  const int32_t L = level ? level->ID : gm->level;
  if (!level) logWarning("{}: no level record {}; the hunt uses the level number alone", gameObject().name(), gm->level);

  if (_PlayerTran.empty()) {
    logError("{}: the scene has no spawn sites (_PlayerTran is empty)", gameObject().name());
    return;
  }
  // The upper bound is exclusive, so the draw is a valid index into _PlayerTran; _WaveTran may be
  // shorter, which SiteChild checks.
  pointindex = engine().random().range(0, static_cast<int>(_PlayerTran.size()));
  Transform* area = SiteChild(_WaveTran, "_WaveTran");
  NpcPoint = area ? area->gameObject().getComponent<ws::NpcPoint>() : nullptr;
  if (area && !NpcPoint) logError("{}: child \"1\" of _WaveTran[{}] has no NpcPoint", gameObject().name(), pointindex);

  const PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  // A gunid of 0 means no special choice, and the profile's main weapon is used. This runs before
  // the NpcPoint check, so the player gets a rig even where no animals can be placed.
  LoadWeapon(gm->gunid != 0 ? gm->gunid : profile.mainWeapon);

  const int32_t P = profile.Level;
  // However high the profile's level, a wave stays a herd the ground and the frame can carry.
  const int32_t count = std::clamp(P / 5 + 2, 1, kMostAnimalsInAWave);
  // Rounded down to a multiple of count, so that equal shares add up to the target. At player
  // level 15 and L = 7, count is 5 and 1 * 10 + 22 = 32 becomes 30, or 6 for each animal.
  const int32_t target = ((L / 5) * 10 + 22) / count * count;
  gm->LevelmaxScore = target;
  const int32_t scorePerAnimal = target / count;

  if (!NpcPoint) return;
  std::shared_ptr<NPC> newAnimal;
  std::vector<std::shared_ptr<NPC>> kinds = ChooseAnimals(count, scorePerAnimal, newAnimal);
  SpawnAnimals(kinds, newAnimal);
  SetPosition();
}

// Returns the kinds to spawn, one entry per animal. The level's new animal, if there is one, comes
// first and uses up one of the count places; random draws fill the rest, and a kind may be drawn
// repeatedly.
std::vector<std::shared_ptr<NPC>> WaveManager::ChooseAnimals(int32_t count, int32_t scorePerAnimal,
                                                              std::shared_ptr<NPC>& newAnimal) {
  GameManager* gm = GameManager::Get();
  const int32_t P = SaveManager::Get()->PlayerInfo.Level;
  const float pool = engine().scenes().activeSceneName() == kWaterScene ? 1.0f : -1.0f;
  std::vector<std::shared_ptr<NPC>> candidates;
  // The Fish value must equal the pool exactly: 1 in the water scene, -1 elsewhere.
  for (const auto& kind : GameTables::nPCs)
    if (kind->LockLevel <= P && kind->Fish == pool) candidates.push_back(kind);

  std::vector<std::shared_ptr<NPC>> spawn;
  // Hunting a level below the player's own brings no new animal. The one found here is not put
  // through the candidate tests above.
  if (gm->level >= P)
    if (const LevelLockData* lock = GameTables::FindLevelLock(gm->level))
      if ((newAnimal = GameTables::FindNpc(lock->npcId))) {
        // Worth half as much again, with the fraction dropped: a share of 7 gives 10.
        newAnimal->Score = static_cast<int32_t>(static_cast<float>(scorePerAnimal) * 1.5f);
        spawn.push_back(newAnimal);
      }

  if (candidates.empty()) {
    logError("{}: no animal kind may appear in scene {} at player level {}", gameObject().name(),
             engine().scenes().activeSceneName(), P);
    return spawn;
  }
  const int32_t fill = count - static_cast<int32_t>(spawn.size());
  for (int32_t i = 0; i < fill; ++i) {
    const auto& kind = candidates[engine().random().range(0, static_cast<int>(candidates.size()))];
    kind->Score = scorePerAnimal;
    spawn.push_back(kind);
  }
  return spawn;
}

void WaveManager::SpawnAnimals(const std::vector<std::shared_ptr<NPC>>& kinds, const std::shared_ptr<NPC>& newAnimal) {
  Transform& area = _WaveTran[pointindex]->transform();
  for (const auto& kind : kinds) {
    std::shared_ptr<Template> tpl = engine().resources().loadTemplate("Npc/" + kind->NpcName);
    GameObject* go = engine().instantiate(*tpl, &area);
    // Kept inactive until SetPosition has given it a place and its information.
    go->setActive(false);
    AINPC* animal = go->getComponent<AINPC>();
    if (!animal) {
      logError("{}: template Npc/{} has no AINPC", gameObject().name(), kind->NpcName);
      engine().destroy(go);
      continue;
    }
    // Compared by ID, so every animal of the new kind in this wave is marked, including those from
    // the random draws.
    if (newAnimal && kind->ID == newAnimal->ID) animal->isNewKind = true;
    // Must precede the building of the animal's states: Run reads Birds from this record in its
    // constructor, and a bird without it would get no climbing height.
    animal->_nPC = kind;
    animal->m_start();
    animal->score_ = kind->Score;
    NpcList.push_back(animal);
  }
}

void WaveManager::SetPosition() {
  const Vec3 centre = NpcPoint->transform().localPosition();
  const float r = NpcPoint->randomRange;
  for (const Ref<AINPC>& ref : NpcList) {
    AINPC* animal = ref.get();
    if (!animal) continue;
    // With a randomRange of 20 the random offset, at most 1 long, is scaled by 10 to 20, so the
    // point lies within 20 of the centre before it is snapped to the mesh.
    animal->transform().setLocalPosition(NavSampling::GetNearRandomPositionOnNavmesh(centre, r, r * 0.5f));
    animal->LoadInfo();
    // Stored for the kill tip, which receives this record; RemoveNpc works out the payment itself
    // with the same function.
    animal->_nPC->Gold = killGold(*animal->_nPC);
    animal->gameObject().setActive(true);
  }
  isOver = true;
}

// Can replace a rig already in place, as the old one is destroyed first. Needs pointindex to be
// drawn, and sets playerpoint even when no rig is found for the weapon.
void WaveManager::LoadWeapon(int weapon) {
  if (GameObject* old = gun.get()) engine().destroy(old);
  gun = nullptr;
  Transform* point = SiteChild(_PlayerTran, "_PlayerTran");
  playerpoint = point ? &point->gameObject() : nullptr;
  if (!point) return;

  WeaponRigs* registry = WeaponRigs::Get();
  const GunObj* entry = registry ? registry->Find(weapon) : nullptr;
  if (!entry || !entry->obj) {
    logError("{}: the scene's weapon registry has no rig for weapon {}", gameObject().name(), weapon);
    return;
  }
  GameObject* rig = engine().instantiate(*entry->obj.tpl, point);
  gun = rig;
  rig->transform().setLocalScale(Vec3(1));
  rig->transform().setLocalPosition(point->localPosition());
  rig->transform().setRotation(point->rotation());

  GameManager* gm = GameManager::Get();
  if (WeaponBasic* basic = rig->getComponentInChildren<WeaponBasic>(true)) {
    basic->Gun = GameTables::FindGun(weapon);
    if (basic->Gun)
      basic->Info();
    else
      logError("{}: the weapon table has no weapon {}", gameObject().name(), weapon);
    gm->Gun = basic->Gun;
    gm->WeaponBasic = basic;
  }
  if (FpsController* controller = rig->getComponent<FpsController>()) {
    controller->m_start();
    // Taken after the rig has been turned to match the spawn point, so the controller's starting
    // angle includes that turn.
    controller->_startAngle = rig->transform().localEulerAngles();
    gm->Player_Canvas = controller->playerCanvas;
    gm->fpsController = controller;
  }
  // Assigned even when null, so the former rig's component is not kept.
  gm->Inspect = rig->getComponent<Inspect>();
}

void WaveManager::RemoveNpc(AINPC* emeraldAISystem) {
  auto it = std::find_if(NpcList.begin(), NpcList.end(),
                         [emeraldAISystem](const Ref<AINPC>& r) { return r.get() == emeraldAISystem; });
  // An animal no longer in the list pays nothing, so a second call for the same kill has no
  // effect.
  if (NpcList.empty() || it == NpcList.end()) return;
  NpcList.erase(it);
  GameManager* gm = GameManager::Get();
  // A clean kill (one shot, in a vital zone) pays half the kill gold on top.
  const int32_t gold = emeraldAISystem->_nPC ? killGold(*emeraldAISystem->_nPC) : 0;
  // For a LockLevel of 7 the gold is 130 and the bonus 65, together 195.
  const int32_t bonus = emeraldAISystem->CleanVitalKill() ? gold / 2 : 0;
  gm->huntGold = Saturating::add(gm->huntGold, static_cast<int64_t>(gold) + bonus);
  gm->Score(gm->Score() + emeraldAISystem->score_);
  if (HuntHud* hud = HuntHud::Current()) {
    hud->ShowKillPartean();
    // Must come before ShowTip, because the line appears in the next tip shown.
    if (bonus > 0) hud->SetKillBonus(emeraldAISystem->KillFeedback() + "  +" + std::to_string(bonus));
    if (emeraldAISystem->_nPC) hud->ShowTip(emeraldAISystem->isNewKind ? 1 : 0, *emeraldAISystem->_nPC);
  }
}

void WaveManager::Flee(Transform& pos) {
  SaveManager* save = SaveManager::Get();
  if (!save->huntTuning.ISFlee || save->PlayerInfo.Level < save->huntTuning.FleeLevel) return;
  const Vec3 at = pos.position();
  for (const Ref<AINPC>& ref : NpcList) {
    AINPC* animal = ref.get();
    if (!animal || &animal->transform() == &pos) continue;
    // The distance is tested first, so only animals in reach use up a random draw; swapping the
    // two would change how a seed replays.
    if (math::distance(animal->transform().position(), at) < kFleeRadius &&
        engine().random().range(0, kFleeDraws) == kFleeDrawThatBolts)
      animal->aiStatus = AINPC::AiStatus::Flee;
  }
}

// Calls every living animal back to its StartPos at running speed. Setting Wander also calms those
// that were fleeing.
void WaveManager::SeductionTips() {
  lastLureTime = engine().time().timeAsDouble();
  for (const Ref<AINPC>& ref : NpcList) {
    AINPC* animal = ref.get();
    if (!animal || animal->currHP <= 0) continue;
    animal->aiStatus = AINPC::AiStatus::Wander;
    if (NavMeshAgent* agent = animal->agent.get()) {
      agent->setDestination(animal->StartPos);
      agent->speed = animal->Run.speed;
    }
  }
}

void WaveManager::SetLight() {
  GameObject* sun = engine().findWithTag("Light");
  light_ = sun;
  Transform* point = PlayerPoint();
  if (!sun || !point) return;
  const Vec3 euler = sun->transform().localEulerAngles();
  const float yaw = point->localEulerAngles().y;
  // The sun starts 60 degrees to one side of the player point's yaw and ends 30 past it: for a yaw
  // of 90 it turns from 30 to 120.
  sun->transform().setLocalEulerAngles(Vec3(euler.x, yaw - 60, euler.z));
  maxRotate = yaw + 30;
  minRotate = yaw - 60;
  Ref<GameObject> sunRef = sun;
  // The tween moves minRotate itself, which therefore holds the sun's current yaw and no longer
  // the lower limit.
  light_Tween = Tweens::to(
                    this, [this] { return minRotate; }, [this](float v) { minRotate = v; }, maxRotate, 50)
                    .setEase(Ease::Linear)
                    .onUpdate([this, sunRef, euler] {
                      if (GameObject* s = sunRef.get()) s->transform().setLocalEulerAngles(Vec3(euler.x, minRotate, euler.z));
                    });
}

}  // namespace ws
