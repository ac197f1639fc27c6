/*
 * Lists the engine's systems and the component types of its modules in one place. The two halves
 * are separate: one works on an engine, the other on a component registry.
 */
#include "platform/setup/PlatformSetup.h"

#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdsComponents.h"
#include "platform/services/AdsSystem.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/StoreSystem.h"
#include "platform/tween/TweenComponents.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"

namespace ws {

void PlatformSetup::startSystems(Engine& engine) {
  engine.addSystem<Clock>();
  engine.addSystem<RenderSystem>();
  engine.addSystem<InputSystem>();
  engine.addSystem<UiSystem>();
  engine.addSystem<UiEventSystem>();
  engine.addSystem<TweenSystem>();
  engine.addSystem<PhysicsWorld>();
  engine.addSystem<NavigationSystem>();
  engine.addSystem<AnimationSystem>();
  engine.addSystem<AudioSystem>();
  // Its constructor reads dataDir once to fix the event file's path, so a folder set after this
  // call has no effect on it.
  engine.addSystem<PlatformServices>();
  engine.addSystem<AdsSystem>();
  // Its constructor declares the store page setting. It looks up the RenderSystem when a page is
  // opened, not here, so it does not depend on the order of the two.
  engine.addSystem<StoreSystem>();
}

// Takes the registry alone, without an engine. A module with new component types needs its call
// added here.
void PlatformSetup::registerComponents(ComponentRegistry& registry) {
  registerRenderComponents(registry);
  registerPhysicsComponents(registry);
  registerNavComponents(registry);
  registerAnimComponents(registry);
  registerAudioComponents(registry);
  registerTweenComponents(registry);
  registerUiComponents(registry);
  registerAdsComponents(registry);
}

}  // namespace ws
