#pragma once
// A device's store for tests of the rating prompt.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/StoreBridge.h"

namespace ws::test {

// A device's store as the panel sees it: the installed apps and the review service are set by
// the test; intents, pages and review requests are recorded.
class RecordingStore : public StoreBridge {
 public:
  std::vector<std::string> installed;
  bool editor = false;
  std::vector<StoreIntent> intents;
  std::vector<std::string> pages;
  std::vector<std::shared_ptr<StoreReviewRequest>> requests;
  std::vector<std::shared_ptr<StoreReviewOperation>> launches;

  bool isEditor() const override { return editor; }
  std::vector<StorePackageInfo> getInstalledPackages(int) override {
    std::vector<StorePackageInfo> out;
    for (const std::string& name : installed) out.push_back({name});
    return out;
  }
  bool startActivity(const StoreIntent& intent) override {
    intents.push_back(intent);
    return true;
  }
  bool openURL(const std::string& url) override {
    pages.push_back(url);
    return true;
  }
  // Review steps stay pending until the test finishes them.
  std::shared_ptr<StoreReviewRequest> requestReviewFlow() override {
    requests.push_back(std::make_shared<StoreReviewRequest>());
    return requests.back();
  }
  std::shared_ptr<StoreReviewOperation> launchReviewFlow(const StoreReviewInfo&) override {
    launches.push_back(std::make_shared<StoreReviewOperation>());
    return launches.back();
  }
};

}  // namespace ws::test
