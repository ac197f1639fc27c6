#pragma once
// The social service as the game uses it: start-up, a visibility callback, app events by name.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/EventLog.h"

namespace ws {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool isInitialized() const = 0;
  virtual void init(std::function<void()> onInitComplete, std::function<void(bool shown)> onGameShown) = 0;
  virtual void activateApp() = 0;
  virtual void logAppEvent(const std::string& name) = 0;
};

// On a desktop the social service initialises at once and never covers the screen; its events
// are recorded in the event log.
class LocalSocialSdk : public SocialSdk {
 public:
  explicit LocalSocialSdk(std::shared_ptr<EventLog> events) : events_(std::move(events)) {}
  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) override;
  void activateApp() override;
  void logAppEvent(const std::string& name) override;

  // Tests and the desktop overlay: the SDK covering (false) or uncovering (true) the game.
  void setGameShown(bool shown);
  int activations() const { return activations_; }
  void setFailInit(bool fail) { failInit_ = fail; }

 private:
  std::shared_ptr<EventLog> events_;
  std::function<void(bool)> onHide_;
  bool initialized_ = false;
  bool failInit_ = false;
  int activations_ = 0;
};

}  // namespace ws
