#pragma once
// The store on a desktop: no store app is installed, no other app takes intents, web pages open
// through the window system's open-URL call, and there is no in-app review service (both review
// steps finish at once with PlayStoreNotFound). Only web addresses (http, https) are opened.
#include <functional>

#include "platform/services/StoreBridge.h"

namespace ws {

class StoreDesktopBridge : public StoreBridge {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;

  // `opener` opens a page; by default the window system's (SDL_OpenURL). Tests record instead.
  explicit StoreDesktopBridge(UrlOpener opener = {});

  std::vector<StorePackageInfo> getInstalledPackages(int flags) override;
  bool startActivity(const StoreIntent& intent) override;
  bool openURL(const std::string& url) override;
  std::shared_ptr<StoreReviewRequest> requestReviewFlow() override;
  std::shared_ptr<StoreReviewOperation> launchReviewFlow(const StoreReviewInfo& info) override;

  static bool isWebAddress(const std::string& url);
  // The window system's open-URL call.
  static bool openWithWindowSystem(const std::string& url);

 private:
  UrlOpener opener_;
};

}  // namespace ws
