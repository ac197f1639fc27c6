#pragma once
// The advertising service of one engine instance, made on first use with the local desktop
// implementation; tests and other platforms may put their own in place. Its callbacks are
// delivered once a frame, in the tween phase, on real time.
#include <memory>

#include "platform/scene/EngineSystem.h"
#include "platform/services/AdsSdk.h"

namespace ws {

class Engine;

class AdsSystem : public EngineSystem {
 public:
  explicit AdsSystem(Engine& engine);
  ~AdsSystem() override;

  AdsSdk& sdk() { return *sdk_; }
  void setSdk(std::unique_ptr<AdsSdk> sdk) { sdk_ = std::move(sdk); }
  void tweenStep() override;

 private:
  Engine& engine_;
  std::unique_ptr<AdsSdk> sdk_;
};

}  // namespace ws
