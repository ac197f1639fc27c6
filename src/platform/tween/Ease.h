#pragma once
// Easing curves of tweens: each maps the elapsed fraction t in [0, 1] to the eased fraction,
// 0 at t = 0 and 1 at t = 1 (the Back and Elastic curves overshoot in between).
#include <optional>
#include <string_view>

namespace ws {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

// Every curve, in declaration order (for tables of names and tests).
inline constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,     Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,  Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,   Ease::InOutCirc,  Ease::InBack,      Ease::OutBack,    Ease::InOutBack,
    Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic,
};

// The eased fraction of `t`; t is clamped to [0, 1].
float evaluateEase(Ease ease, float t);

// The curve's name as written in content files ("OutQuad"), and back.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace ws
