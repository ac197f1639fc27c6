/*
 * Runs one ad page from begin() to its end. update() counts the time down and ends the page as
 * watched at zero, while the close button ends it as not watched. Both paths go through end(),
 * whose ended_ flag keeps the callback from running twice.
 */
#include "platform/services/AdsPage.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ws {

void AdsPage::awake() {
  if (Button* b = closeButton.get()) b->onClick.addListener([this] { close(); });
}

void AdsPage::begin(float seconds, bool rewarded, std::function<void(bool)> onEnd) {
  // A negative length counts as zero and ends at the next update.
  remaining_ = seconds > 0 ? seconds : 0;
  rewarded_ = rewarded;
  onEnd_ = std::move(onEnd);
  running_ = true;
  if (Text* t = title.get()) t->text = rewarded ? "Rewarded advertisement" : "Advertisement";
  showCountdown();
}

void AdsPage::update() {
  if (!running_ || ended_) return;
  remaining_ -= engine().time().unscaledDeltaTime();
  if (remaining_ <= 0) {
    remaining_ = 0;
    end(true);
    return;
  }
  showCountdown();
}

void AdsPage::close() {
  if (running_ && !ended_) end(false);
}

void AdsPage::end(bool watched) {
  ended_ = true;
  running_ = false;
  engine().destroy(&gameObject());
  // Moved out first: the handler may start another ad and so another page.
  auto onEnd = std::move(onEnd_);
  onEnd_ = nullptr;
  if (onEnd) onEnd(watched);
}

void AdsPage::showCountdown() {
  Text* t = countdown.get();
  if (!t) return;
  // Rounded up, so 4.2 seconds left shows as 5.
  int left = static_cast<int>(std::ceil(remaining_));
  t->text = (rewarded_ ? "Reward in " : "Closes in ") + std::to_string(left);
}

}  // namespace ws
