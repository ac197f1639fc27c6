#pragma once
// The store service of one engine instance, made on first use with the desktop bridge (which
// opens pages only while the game has a window); tests and other platforms put their own
// bridge in place.
#include <memory>
#include <string>

#include "platform/scene/EngineSystem.h"
#include "platform/services/StoreBridge.h"

namespace ws {

class Engine;

class StoreSystem : public EngineSystem {
 public:
  explicit StoreSystem(Engine& engine);

  StoreBridge& bridge() { return *bridge_; }
  void setBridge(std::unique_ptr<StoreBridge> bridge) { bridge_ = std::move(bridge); }
  // The store's web page for the game (a setting).
  std::string webPage() const;

 private:
  Engine& engine_;
  std::unique_ptr<StoreBridge> bridge_;
};

}  // namespace ws
