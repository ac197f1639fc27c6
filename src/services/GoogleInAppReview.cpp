/*
 * Runs the rating panel: it grows in, wires its three buttons and carries out the chosen action.
 * Rating goes to the store app when it is installed and to the web page otherwise, and both paths
 * end in AddRewared, which hides the panel and pays at most once per saved profile. The in-app
 * review runs as a routine that waits for two store operations in turn and never touches the
 * reward.
 */
#include "services/GoogleInAppReview.h"

#include "audio/AudioMgr.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/StoreSystem.h"
#include "platform/tween/Tweens.h"
#include "core/UIEventListener.h"

namespace ws {

namespace {
const std::string kMarketDetails = "market://details?id=";
}

void GoogleInAppReview::awake() {
  // The name must match the one the review button passes to startRoutine.
  defineRoutine("IE_Review", [this] { return IE_Review(); });
}

void GoogleInAppReview::start() {
  transform().setLocalScale(Vec3(0));
  Tweens::scale(transform(), 1.0f, 0.2f);
  // The buttons may outlive the panel's component: their handlers hold it by reference.
  Ref<GoogleInAppReview> self(this);
  // Each button is optional: an unset reference only leaves that action without a handler.
  if (GameObject* close = _close.get())
    UIEventListener::Get(close)->OnClick += [self](GameObject*) {
      if (self) self->OnClose();
    };
  if (GameObject* review = app.get())
    UIEventListener::Get(review)->OnClick += [self](GameObject*) {
      if (self) self->startRoutine("IE_Review");
    };
  if (GameObject* rate = _get.get())
    UIEventListener::Get(rate)->OnClick += [self](GameObject*) {
      if (self) self->OnRateToGooglePlay();
    };
}

void GoogleInAppReview::OnClose() {
  GameManager::Get()->PlayClick();
  Ref<GameObject> panel(&gameObject());
  // The panel is switched off only after the half-second shrink, and through a Ref because it may
  // be destroyed in the meantime.
  Tweens::scale(transform(), 0.0f, 0.5f).onComplete([panel] {
    if (GameObject* go = panel.get()) go->setActive(false);
  });
}

Routine GoogleInAppReview::IE_Review() {
  StoreBridge& store = engine().system<StoreSystem>().bridge();
  std::shared_ptr<StoreReviewRequest> request = store.requestReviewFlow();
  // The predicate holds its own shared pointer, which keeps the request alive while it is polled.
  Wait requested = Wait::until([request] { return request->isDone(); });
  co_await std::move(requested);
  if (request->error() != StoreReviewError::NoError) {
    logInfo("requestFlowOperation:{}", storeReviewErrorName(request->error()));
    co_return;
  }
  // The launch needs the result of the finished request, so a failed request has to end the
  // routine above.
  std::shared_ptr<StoreReviewOperation> launch = store.launchReviewFlow(request->result);
  Wait launched = Wait::until([launch] { return launch->isDone(); });
  co_await std::move(launched);
  // A launch error is only logged; the closing message below follows in either case.
  if (launch->error() != StoreReviewError::NoError)
    logError("launchFlowOperation.Error   {}", storeReviewErrorName(launch->error()));
  logInfo("open review over !");
}

void GoogleInAppReview::OnRateToGooglePlay() {
  if (JudgeHaveApp(kStorePackage)) {
    RateToOther(kGamePackage, kStorePackage);
    return;
  }
  StoreSystem& store = engine().system<StoreSystem>();
  // Only the configured store page is ever opened.
  store.bridge().openURL(store.webPage());
  AddRewared();
}

bool GoogleInAppReview::JudgeHaveApp(const std::string& pageName) {
  std::vector<StorePackageInfo> packages = engine().system<StoreSystem>().bridge().getInstalledPackages(0);
  // The whole package name must match, including case.
  for (size_t i = 0; i < packages.size(); ++i)
    if (packages[i].packageName == pageName) return true;
  return false;
}

void GoogleInAppReview::RateToOther(const std::string& appPkg, const std::string& marketPkg) {
  StoreBridge& store = engine().system<StoreSystem>().bridge();
  // In the editor nothing is opened and no reward is given.
  if (store.isEditor()) return;
  StoreIntent intent;
  // The package restricts the intent to the given store app; OpenReview leaves it out, so another
  // app may handle the page.
  intent.setAction(StoreIntent::ACTION_VIEW).setData(kMarketDetails + appPkg).setPackage(marketPkg);
  store.startActivity(intent);
  AddRewared();
}

void GoogleInAppReview::AddRewared() {
  // Taken by reference so that the flag set below changes the stored profile and not a copy.
  ws::PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  // Comes before the paid check, so the panel also closes when there is nothing left to pay.
  gameObject().setActive(false);
  // Rating pays once: a panel shown again after that (or a second tap in the same frame) pays nothing.
  if (profile.GoogleInAppReview) return;
  profile.GoogleInAppReview = true;
  GameManager::Get()->Gold(kReward);
  if (AudioMgr::_instance) AudioMgr::_instance->PlayAudio(transform().position(), "Buy", 1, false);
}

void GoogleInAppReview::OpenReview() {
  StoreIntent intent;
  intent.setAction(StoreIntent::ACTION_VIEW).setData(kMarketDetails + kGamePackage);
  engine().system<StoreSystem>().bridge().startActivity(intent);
}

}  // namespace ws
