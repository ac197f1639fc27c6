// The content loader: the first byte picks a scene, a template or an animator controller, the rest
// is the file. Every system is started and every component type of the game registered, as when
// the game runs.
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/setup/PlatformSetup.h"

namespace {
ws::Engine& engine() {
  static ws::Engine* e = [] {
    auto* made = new ws::Engine();
    // Systems started as the game starts them: interface components look theirs up on loading.
    ws::PlatformSetup::startSystems(*made);
    ws::GameSetup::registerAllComponents(*made);
    return made;
  }();
  return *e;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::Log::init("off");
  engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    ws::Json doc = ws::Files::parseJson(text, "content.json");
    ws::SceneLoader loader(engine());
    switch (data[0] % 3) {
      case 0:
        loader.buildSceneRoots(doc, "scene.json");
        break;
      case 1:
        loader.buildTemplate(doc, "template.json");
        break;
      default:
        ws::AnimatorController::fromJson(doc, "controller.json", nullptr);
        break;
    }
  } catch (const ws::ContentError&) {
  }
  return 0;
}
