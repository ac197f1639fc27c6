#pragma once
// A request to show something to the player through another app of the device: an action, the
// address of what to show, and the app that should do it (empty: any app that can).
#include <string>

namespace ws {

class StoreIntent {
 public:
  static constexpr const char* ACTION_VIEW = "android.intent.action.VIEW";

  StoreIntent& setAction(std::string action) {
    action_ = std::move(action);
    return *this;
  }
  StoreIntent& setData(std::string uri) {
    data_ = std::move(uri);
    return *this;
  }
  StoreIntent& setPackage(std::string package) {
    package_ = std::move(package);
    return *this;
  }
  const std::string& action() const { return action_; }
  const std::string& data() const { return data_; }
  const std::string& package() const { return package_; }

 private:
  std::string action_;
  std::string data_;
  std::string package_;
};

}  // namespace ws
