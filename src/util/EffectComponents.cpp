/*
 * Lists the effect components with the registry, each under a text name with the member pointers
 * of its registered fields.
 */
#include "util/EffectComponents.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "util/DebugText.h"
#include "util/LookAtCamera.h"
#include "util/MaterialType.h"
#include "util/RealTimeParticle.h"
#include "util/Rotate.h"
#include "util/SetTimeParticle.h"

namespace ws {

void registerEffectComponents(ComponentRegistry& r) {
  r.add<MaterialType>("MaterialType").field("TypeOfMaterial", &MaterialType::TypeOfMaterial);
  r.add<RealTimeParticle>("RealTimeParticle").field("speed", &RealTimeParticle::speed);
  r.add<SetTimeParticle>("SetTimeParticle").field("_particle", &SetTimeParticle::_particle).field("speed", &SetTimeParticle::speed);
  r.add<Rotate>("Rotate").field("angle", &Rotate::angle);
  r.add<LookAtCamera>("LookAtCamera");
  // Both DebugText members that update() depends on, the target and the turning speed, are
  // registered; a type without a field() call, like LookAtCamera, registers only its name.
  r.add<DebugText>("DebugText").field("tar", &DebugText::tar).field("speed", &DebugText::speed);
}

}  // namespace ws
