/*
 * Ties type names to the hunt's component classes and field names to their data members, in one
 * chain of calls for each type. The strings repeat the C++ names exactly, so renaming a member
 * means renaming its string too. Members that the components work out for themselves while the
 * hunt runs, such as the animal an NpcDetection tracks, are left out.
 */
#include "hunt/HuntComponents.h"

#include "hunt/AINPC.h"
#include "hunt/AnimalPlaySound.h"
#include "hunt/StateTuningCodec.h"
#include "hunt/GroundSky.h"
#include "hunt/NpcDetection.h"
#include "hunt/UnderwaterView.h"
#include "platform/render/RenderSettings.h"
#include "hunt/NpcPoint.h"
#include "hunt/TerrainCollider.h"
#include "hunt/TerrainNavSource.h"
#include "hunt/WaveManager.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"

namespace ws {

void registerHuntComponents(ComponentRegistry& registry) {
  // Only the two site lists keep their given values through a normal start: WaveManager draws
  // pointindex anew, and SetLight replaces light_ and both rotation limits.
  registry.add<WaveManager>("WaveManager")
      .field("_PlayerTran", &WaveManager::_PlayerTran)
      .field("_WaveTran", &WaveManager::_WaveTran)
      .field("light_", &WaveManager::light_)
      .field("pointindex", &WaveManager::pointindex)
      .field("maxRotate", &WaveManager::maxRotate)
      .field("minRotate", &WaveManager::minRotate);
  registry.add<NpcPoint>("NpcPoint")
      .field("randomRange", &NpcPoint::randomRange)
      .field("movePath", &NpcPoint::movePath)
      .field("IsShowforward", &NpcPoint::IsShowforward);
  // WaveManager::SpawnAnimals overwrites score_ after m_start, but it only ever sets isNewKind to
  // true, so a true given here stays true for any kind.
  registry.add<AINPC>("AINPC")
      .field("idel", &AINPC::idel)
      .field("Walk", &AINPC::Walk)
      .field("Run", &AINPC::Run)
      .field("Attack", &AINPC::Attack)
      .field("isNewKind", &AINPC::isNewKind)
      .field("aiStatus", &AINPC::aiStatus)
      .field("currHP", &AINPC::currHP)
      .field("IsEnable", &AINPC::IsEnable)
      .field("score_", &AINPC::score_);
  registry.add<GroundSky>("GroundSky")
      .field("dawn", &GroundSky::dawn)
      .field("midday", &GroundSky::midday)
      .field("dusk", &GroundSky::dusk)
      .field("snowy", &GroundSky::snowy)
      .field("rain", &GroundSky::rain)
      .field("snow", &GroundSky::snow)
      .field("effectHeight", &GroundSky::effectHeight)
      .field("effectAhead", &GroundSky::effectAhead);
  registry.add<AnimalPlaySound>("AnimalPlaySound")
      .field("eating", &AnimalPlaySound::eating)
      .field("death", &AnimalPlaySound::death);
  registry.add<UnderwaterView>("UnderwaterView").field("underwater", &UnderwaterView::underwater);
  // The target and the half screen sizes are absent because ChooseTarget and start fill them.
  registry.add<NpcDetection>("NpcDetection")
      .field("rotateObj", &NpcDetection::rotateObj)
      .field("UICamera", &NpcDetection::UICamera);
  registry.add<TerrainNavSource>("TerrainNavSource").field("walkable", &TerrainNavSource::walkable);
  registry.add<TerrainCollider>("TerrainCollider");
}

}  // namespace ws
