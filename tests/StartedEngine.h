#pragma once
// An engine with every platform system started, as the game's set-up makes one.
#include "platform/scene/Engine.h"
#include "platform/setup/PlatformSetup.h"

namespace ws {

struct StartedEngine : Engine {
  StartedEngine() { PlatformSetup::startSystems(*this); }
};

}  // namespace ws
