#pragma once
// The loading screen the app opens with. It readies the game manager for the player's current
// level, loads the home scene and that level's scene in the background, counts a percentage
// once the home scene is nearly loaded, and on the first tap after "Click to continue" lets
// both scenes appear: the home screen over the level, which becomes its backdrop.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class AsyncLoad;
class GameObject;
class Text;

class StartScene : public Component {
 public:
  static constexpr const char* kPrompt = "Click to continue";

  std::shared_ptr<AsyncLoad> async;  // the home scene
  Ref<Text> progress;
  Ref<GameObject> _start;  // the tap target
  float progressValue = 0;  // 1 once the counter has run

  const std::shared_ptr<AsyncLoad>& levelLoad() const { return levelasync; }
  // Lets both scenes activate, once the counter has run.
  void OnTap();

  void start() override;

 private:
  Routine Loading();
  void ShowCount(float value);

  std::shared_ptr<AsyncLoad> levelasync;
  float counter_ = 0;
};

}  // namespace ws
