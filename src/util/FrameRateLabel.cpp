/*
 * Counts frames and unscaled time side by side, and rewrites the text once per interval with their
 * quotient.
 */
#include "util/FrameRateLabel.h"

#include <cmath>

#include "core/PlayerSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace ws {

void FrameRateLabel::update() {
  Text* text = getComponent<Text>();
  if (!text) return;
  if (!PlayerSettings::Current(engine().settings()).showFrameRate) {
    text->text.clear();
    return;
  }
  elapsed_ += engine().time().unscaledDeltaTime();
  ++frames_;
  if (elapsed_ < interval) return;
  // An average over the whole interval: 30 frames in 0.5 s give "60 fps".
  text->text = std::to_string(static_cast<int>(std::lround(frames_ / elapsed_))) + " fps";
  elapsed_ = 0;
  frames_ = 0;
}

}  // namespace ws
