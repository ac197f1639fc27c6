/*
 * Answers the store's questions for a desktop: package and intent calls report nothing found, and
 * review steps come back already finished. Web pages take the one working path, from openURL()
 * through the address check to the opener chosen at construction.
 */
#include "platform/services/StoreDesktopBridge.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"

namespace ws {

bool StoreDesktopBridge::openWithWindowSystem(const std::string& url) {
  // SDL_OpenURL returns 0 on success.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarning("the web page {} could not be opened: {}", url, SDL_GetError());
  return false;
}

// Calling an empty std::function throws, so the window system's call takes its place.
StoreDesktopBridge::StoreDesktopBridge(UrlOpener opener)
    : opener_(opener ? std::move(opener) : UrlOpener(openWithWindowSystem)) {}

std::vector<StorePackageInfo> StoreDesktopBridge::getInstalledPackages(int /*flags*/) { return {}; }

bool StoreDesktopBridge::startActivity(const StoreIntent& intent) {
  logWarning("no app on this computer shows {} ({})", intent.data(),
             intent.package().empty() ? "any app" : intent.package());
  return false;
}

bool StoreDesktopBridge::isWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

bool StoreDesktopBridge::openURL(const std::string& url) {
  // The opener hands the address to whatever the desktop runs for it: only web pages go there.
  if (!isWebAddress(url)) {
    logError("the store page address \"{}\" is not an http or https address; nothing was opened", url);
    return false;
  }
  return opener_(url);
}

std::shared_ptr<StoreReviewRequest> StoreDesktopBridge::requestReviewFlow() {
  auto request = std::make_shared<StoreReviewRequest>();
  // Finished before it is returned, so a caller polling isDone() sees the error at its first look.
  request->finish(StoreReviewError::PlayStoreNotFound);
  return request;
}

std::shared_ptr<StoreReviewOperation> StoreDesktopBridge::launchReviewFlow(const StoreReviewInfo&) {
  auto launch = std::make_shared<StoreReviewOperation>();
  launch->finish(StoreReviewError::PlayStoreNotFound);
  return launch;
}

}  // namespace ws
