/*
 * Registers the effect components together with the development tools. The first six entries match
 * those in registerEffectComponents, so a field added to one list has to be added to the other if
 * both are to stay alike.
 */
#include "util/UtilComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "util/DebugText.h"
#include "util/FrameRateLabel.h"
#include "util/LookAtCamera.h"
#include "util/MaterialType.h"
#include "util/RealTimeParticle.h"
#include "util/Rotate.h"
#include "util/Screenshot.h"
#include "util/SetTimeParticle.h"

namespace ws {

void registerUtilComponents(ComponentRegistry& r) {
  r.add<MaterialType>("MaterialType").field("TypeOfMaterial", &MaterialType::TypeOfMaterial);
  r.add<RealTimeParticle>("RealTimeParticle").field("speed", &RealTimeParticle::speed);
  r.add<SetTimeParticle>("SetTimeParticle").field("_particle", &SetTimeParticle::_particle).field("speed", &SetTimeParticle::speed);
  r.add<Rotate>("Rotate").field("angle", &Rotate::angle);
  r.add<LookAtCamera>("LookAtCamera");
  r.add<DebugText>("DebugText").field("tar", &DebugText::tar).field("speed", &DebugText::speed);
  r.add<FrameRateLabel>("FrameRateLabel").field("interval", &FrameRateLabel::interval);
  // The textures and the clock function are left out, being set up at run time. A registered `ret`
  // lasts only until the next capture, when ReadPixels sets it from width and height.
  r.add<Screenshot>("Screenshot")
      .field("width", &Screenshot::width)
      .field("height", &Screenshot::height)
      .field("cam", &Screenshot::cam)
      .field("capture", &Screenshot::capture)
      .field("name", &Screenshot::name)
      .field("ret", &Screenshot::ret);
}

}  // namespace ws
