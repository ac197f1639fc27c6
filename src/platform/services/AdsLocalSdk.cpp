/*
 * Imitates an ads service with timers. AdsLocalSdk owns one Core, and the ads it makes hold that
 * Core weakly, so an ad that outlives the service neither loads nor shows. A load queues a timer;
 * update() fires it, and the ad then asks Core for the outcome and raises the matching event.
 * Showing goes through Core::showPage(), which allows one ad at a time and runs it as an AdsPage,
 * or as a plain timer when no page can be made.
 */
#include "platform/services/AdsLocalSdk.h"

#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/services/AdsPage.h"
#include "platform/services/AdsSettings.h"

namespace ws {

struct AdsLocalSdk::Core : std::enable_shared_from_this<AdsLocalSdk::Core> {
  struct Timer {
    float remaining;
    std::function<void()> fire;
  };

  Engine* engine = nullptr;
  bool initialized = false;
  std::vector<Timer> timers;
  int failLoads = 0;
  std::string failMessage;
  int loadsStarted = 0;
  bool pagelessShowing = false;  // an ad running without its page (the page could not be made)
  Ref<AdsPage> page;

  // Both forms count, so an ad running without a page also blocks a second one.
  bool showing() const { return pagelessShowing || page; }

  float setting(const char* key) const { return static_cast<float>(engine->settings().getNumber(key)); }
  void after(float seconds, std::function<void()> fire) { timers.push_back({seconds, std::move(fire)}); }

  void update(float realDelta) {
    // Due callbacks are moved out before any of them runs, because a callback may call after() and
    // grow the list being walked. A timer added that way starts counting at the next update. A
    // delay of 1.0 with steps of 0.4 fires on the third update, and timers due together fire in
    // the order they were queued.
    for (Timer& t : timers) t.remaining -= realDelta;
    std::vector<std::function<void()>> due;
    for (auto it = timers.begin(); it != timers.end();) {
      if (it->remaining <= 0) {
        due.push_back(std::move(it->fire));
        it = timers.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& fire : due) fire();
  }

  // The outcome of one load: empty when an ad was found, else the reason.
  std::string loadOutcome() {
    // Checked when the load ends, not when it starts: with the default delays of 0.5 and 1.0, a
    // load begun right after initialize() finds the service ready. A load that fails here uses up
    // none of the scripted failures.
    if (!initialized) return "the ads service is not initialised";
    if (failLoads > 0) {
      --failLoads;
      return failMessage;
    }
    float fill = setting(AdsSettings::kFillRate);
    // Rates of 1 and above or 0 and below are settled without a random draw. Between them, a rate
    // of 0.3 finds an ad when the draw is below 0.3.
    if (fill >= 1) return "";
    if (fill <= 0 || engine->random().value() >= fill) return "No fill";
    return "";
  }

  // Covers the screen with the ad page; false when an ad is showing already.
  bool showPage(bool rewarded, std::function<void(bool watched)> onEnd) {
    if (showing()) {
      logWarning("an advertisement is showing already; the new one is not shown");
      return false;
    }
    float seconds = setting(AdsSettings::kPageSeconds);
    std::weak_ptr<Core> self = shared_from_this();
    // The showing state is cleared before onEnd runs, so its handler can show another ad at once.
    // The weak pointer lets a page end after Core is gone; onEnd still runs then.
    auto finish = [self, onEnd = std::move(onEnd)](bool watched) {
      if (auto core = self.lock()) {
        core->pagelessShowing = false;
        core->page.reset();
      }
      onEnd(watched);
    };
    AdsPage* shown = makePage();
    if (!shown) {
      pagelessShowing = true;
      // Without a page nobody can close the ad, so it ends as watched and a rewarded ad still
      // pays.
      after(seconds, [finish] { finish(true); });
      return true;
    }
    page = shown;
    shown->begin(seconds, rewarded, finish);
    return true;
  }

  AdsPage* makePage() {
    std::string path = engine->settings().getString(AdsSettings::kPageTemplate);
    try {
      auto tpl = engine->resources().loadTemplate(path);
      GameObject* go = engine->instantiate(*tpl);
      engine->dontDestroyOnLoad(go);
      if (auto* p = go->getComponentInChildren<AdsPage>(true)) return p;
      // The instance is of no use without the component and would otherwise stay in the scene.
      engine->destroy(go);
      logError("ad page template {} has no AdsPage component; the ad runs without a page", path);
    } catch (const ContentError& e) {
      logError("ad page template {} cannot be loaded ({}); the ad runs without a page", path, e.what());
    }
    return nullptr;
  }
};

namespace {

using Core = AdsLocalSdk::Core;

// Load and show as both kinds of local ad do them; `Ad` is the kind's interface. A load runs
// once at a time and ends after the load delay, found or failed; a loaded ad is shown once.
template <class Ad>
class LocalAd : public Ad, public std::enable_shared_from_this<LocalAd<Ad>> {
 public:
  LocalAd(std::string unit, std::weak_ptr<Core> core) : Ad(std::move(unit)), core_(std::move(core)) {}

  void loadAd(const AdsRequest&) override {
    auto core = core_.lock();
    // A second call during a load is ignored. A call after one drops the ad already loaded and
    // starts again.
    if (!core || loading_) return;
    loading_ = true;
    loaded_ = false;
    ++core->loadsStarted;
    // Held weakly, so an ad released during its load raises no event.
    std::weak_ptr<LocalAd> self = this->shared_from_this();
    core->after(core->setting(AdsSettings::kLoadDelay), [self] {
      if (auto ad = self.lock()) ad->finishLoad();
    });
  }
  bool isLoaded() const override { return loaded_; }

 protected:
  // Covers the screen with the ad's page; `onEnd` runs when it goes, told whether the ad was
  // watched to the end. False, with nothing shown, when no ad is loaded or one is showing already.
  bool showPage(const char* kind, bool rewarded, std::function<void(bool watched)> onEnd) {
    auto core = core_.lock();
    if (!core || !loaded_) {
      logInfo("{} ad {} is not loaded; nothing is shown", kind, this->adUnitId());
      return false;
    }
    // A refusal leaves loaded_ set, so the ad can be shown later.
    if (!core->showPage(rewarded, std::move(onEnd))) return false;
    loaded_ = false;  // an ad is shown once
    return true;
  }

 private:
  void finishLoad() {
    auto core = core_.lock();
    if (!core) return;
    // Cleared before the events, so a handler can call loadAd() again at once instead of being
    // ignored.
    loading_ = false;
    std::string failure = core->loadOutcome();
    if (!failure.empty()) {
      this->onAdFailedToLoad.invoke(failure);
      return;
    }
    loaded_ = true;
    this->onAdLoaded.invoke();
  }

  std::weak_ptr<Core> core_;
  bool loading_ = false;
  bool loaded_ = false;
};

class LocalRewardedAd : public LocalAd<AdsRewardedAd> {
 public:
  using LocalAd::LocalAd;

  bool show() override {
    // The callback holds the ad, so the reward and close events arrive even if the game lets go of
    // it while the page is up.
    std::shared_ptr<LocalAd> self = shared_from_this();
    return showPage("rewarded", true, [self](bool watched) {
      if (watched) self->onUserEarnedReward.invoke();
      self->onAdClosed.invoke();
    });
  }
};

class LocalInterstitialAd : public LocalAd<AdsInterstitialAd> {
 public:
  using LocalAd::LocalAd;

  void show() override {
    std::shared_ptr<LocalAd> self = shared_from_this();
    // The page ends from a later update or a click, so the opening event comes before the close
    // event.
    if (showPage("interstitial", false, [self](bool) { self->onAdClosed.invoke(); })) onAdOpening.invoke();
  }
};

}  // namespace

AdsLocalSdk::AdsLocalSdk(Engine& engine) : core_(std::make_shared<Core>()) {
  core_->engine = &engine;
  // Declared here because the delays and the fill rate are read from these settings later.
  AdsSettings::declare(engine.settings());
}

AdsLocalSdk::~AdsLocalSdk() = default;

void AdsLocalSdk::initialize(std::function<void()> onComplete) {
  Core* core = core_.get();
  core->after(core->setting(AdsSettings::kInitDelay), [core, onComplete = std::move(onComplete)] {
    core->initialized = true;
    if (onComplete) onComplete();
  });
}

std::shared_ptr<AdsRewardedAd> AdsLocalSdk::createRewardedAd(const std::string& adUnitId) {
  return std::make_shared<LocalRewardedAd>(adUnitId, core_);
}

std::shared_ptr<AdsInterstitialAd> AdsLocalSdk::createInterstitialAd(const std::string& adUnitId) {
  return std::make_shared<LocalInterstitialAd>(adUnitId, core_);
}

void AdsLocalSdk::update(float realDelta) { core_->update(realDelta); }

bool AdsLocalSdk::initialized() const { return core_->initialized; }

// Replaces any count still pending instead of adding to it; 0 cancels the scripted failures.
void AdsLocalSdk::failNextLoads(int count, std::string message) {
  core_->failLoads = count;
  core_->failMessage = std::move(message);
}

AdsPage* AdsLocalSdk::page() const { return core_->page.get(); }
bool AdsLocalSdk::showing() const { return core_->showing(); }
int AdsLocalSdk::loadsStarted() const { return core_->loadsStarted; }

}  // namespace ws
