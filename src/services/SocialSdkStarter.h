#pragma once
// Starts the social service with the app; the game clock stops while that service covers the screen.
#include "platform/scene/Component.h"

namespace ws {

class SocialSdkStarter : public Component {
 public:
  void awake() override;

 private:
  void onInitComplete();
  void onGameShown(bool isGameShown);
};

}  // namespace ws
