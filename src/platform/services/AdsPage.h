#pragma once
// The full-screen page of a local advertisement: it covers the game, counts down on real time
// (it runs while the game clock stands still) and has a close button. Running out the countdown
// means the ad was watched; the close button ends it early. Either way the page goes and tells
// its owner once.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Button;
class Text;

class AdsPage : public Component {
 public:
  Ref<Text> title;
  Ref<Text> countdown;
  Ref<Button> closeButton;

  // Starts the countdown. `onEnd(watched)` runs once, after the page has been asked to go.
  void begin(float seconds, bool rewarded, std::function<void(bool watched)> onEnd);
  // The close button: ends the ad before its end.
  void close();
  float remaining() const { return remaining_; }
  bool rewarded() const { return rewarded_; }
  bool ended() const { return ended_; }

  void awake() override;
  void update() override;

 private:
  void end(bool watched);
  void showCountdown();

  float remaining_ = 0;
  bool rewarded_ = false;
  bool running_ = false;
  bool ended_ = false;
  std::function<void(bool)> onEnd_;
};

}  // namespace ws
