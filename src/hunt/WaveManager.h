#pragma once
// Sets up and runs one hunting ground. On its first frame it starts the ground's music, picks
// a spawn site, puts the player's weapon rig there, works out the target score and how many
// animals come, spawns and scatters them and starts the sun's sweep. Then it drives every
// living animal once a frame, books kills, makes a herd bolt when one of it is hit and can
// call every animal back to where it started.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Level.h"
#include "core/NPC.h"
#include "hunt/AnimalDetail.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class AINPC;
class GameObject;
class NpcPoint;

class WaveManager : public Component {
 public:
  // The ground's instance, or nullptr: asking never makes one.
  static WaveManager* Get() { return _instance; }
  // The instance, or nullptr; never makes one.
  static WaveManager* Current() { return _instance; }

  std::vector<Ref<GameObject>> _PlayerTran;  // spawn sites; child "1" is where the rig stands
  std::vector<Ref<GameObject>> _WaveTran;    // animal areas, one per site; child "1" has the NpcPoint
  Ref<GameObject> light_;
  int32_t pointindex = 0;
  std::vector<Ref<AINPC>> NpcList;  // living animals in spawn order
  double lastLureTime = -1;  // game time of the hunt's last lure (SeductionTips); -1: none yet
  Ref<ws::NpcPoint> NpcPoint;
  float maxRotate = 0;
  float minRotate = 0;

  void LoadWeapon(int weapon);
  // Books the kill of `emeraldAISystem`: out of the list, gold and score in.
  void RemoveNpc(AINPC* emeraldAISystem);
  // A hit on the animal at `pos`: its neighbours may bolt.
  void Flee(Transform& pos);
  // Calls every living animal back to its start point.
  void SeductionTips();

  // Child "1" of the chosen spawn site, once the rig has been placed.
  Transform* PlayerPoint() const;
  GameObject* Gun() const { return gun.get(); }
  bool Placed() const { return isOver; }
  const std::shared_ptr<ws::Level>& LevelRecord() const { return level; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  static EngineSlot<WaveManager> _instance;

  void LoadWaveAndPlayer();
  // The kinds to spawn, the new animal (if any) first.
  std::vector<std::shared_ptr<NPC>> ChooseAnimals(int32_t count, int32_t scorePerAnimal,
                                                  std::shared_ptr<NPC>& newAnimal);
  void SpawnAnimals(const std::vector<std::shared_ptr<NPC>>& kinds, const std::shared_ptr<NPC>& newAnimal);
  void SetPosition();
  void SetLight();
  Transform* SiteChild(const std::vector<Ref<GameObject>>& sites, const char* field) const;

  AnimalDetail detail_;
  Tween light_Tween;
  Ref<GameObject> playerpoint;
  std::shared_ptr<ws::Level> level;
  Ref<GameObject> gun;
  bool isOver = false;
};

}  // namespace ws
