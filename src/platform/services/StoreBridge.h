#pragma once
// What the game asks of the device's store: which apps are installed, showing a page in another
// app, opening a web page, and the in-app review flow. Each platform has its own bridge; a
// desktop has StoreDesktopBridge.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/StoreIntent.h"
#include "platform/services/StoreReview.h"

namespace ws {

struct StorePackageInfo {
  std::string packageName;
};

class StoreBridge {
 public:
  virtual ~StoreBridge() = default;
  // True inside the content editor, where nothing may leave for another app.
  virtual bool isEditor() const { return false; }
  // The installed apps, as the package manager lists them with `flags`.
  virtual std::vector<StorePackageInfo> getInstalledPackages(int flags) = 0;
  // Hands the intent to the app it names (or any that takes it); false when none does.
  virtual bool startActivity(const StoreIntent& intent) = 0;
  // Opens a web page with the system's browser; false when it cannot.
  virtual bool openURL(const std::string& url) = 0;
  virtual std::shared_ptr<StoreReviewRequest> requestReviewFlow() = 0;
  virtual std::shared_ptr<StoreReviewOperation> launchReviewFlow(const StoreReviewInfo& info) = 0;
};

}  // namespace ws
