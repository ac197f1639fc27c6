/*
 * Owns the ads service, starting with AdsLocalSdk, and passes it the unscaled frame time on each
 * tweenStep().
 */
#include "platform/services/AdsSystem.h"

#include "platform/scene/Engine.h"
#include "platform/services/AdsLocalSdk.h"

namespace ws {

AdsSystem::AdsSystem(Engine& engine) : engine_(engine), sdk_(std::make_unique<AdsLocalSdk>(engine)) {}

AdsSystem::~AdsSystem() = default;

void AdsSystem::tweenStep() { sdk_->update(engine_.time().unscaledDeltaTime()); }

}  // namespace ws
