/*
 * Computes easing curves and translates between curves and their names. evaluateEase() clamps t,
 * then picks a formula; many Out curves are the In curve mirrored as 1 - in(1 - t), and several
 * InOut curves are joined from two halves by inOut(). Nothing is stored between calls. A new curve
 * needs an enumerator, a case in the switch, a row in kNames and an entry in kAllEases.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace ws {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;        // overshoot of the Back curves (about 10 %)
// About 2.595. inOutBack() halves the swing of each side, and the larger factor brings the
// overshoot back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1, with low points at 0.75, 0.9375 and 0.984375 after the
// first. n is d squared, so the first arc reaches exactly 1 at t = 1 / d. For t = 0.5 the second
// arc applies: t becomes about -0.045 and the result is 0.7656.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Plays the In curve at double speed and half height, then the same curve turned about the middle.
// With inQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float inOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }

float inElastic(float t) {
  // The formula gives about -0.0005 at t = 0, so the ends are returned exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

float inOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c = 2 * kPi / 4.5f;
  // Both halves give 0.5 at t = 0.5, so the curve has no step where they meet.
  if (t < 0.5f) return -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
  return std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

float inOutBack(float t) {
  constexpr float c = kBackInOut;
  if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
  // u runs from -1 to 0 over the second half, taking the result from 0.5 to 1.
  float u = 2 * t - 2;
  return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float inOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// Needs t within [-1, 1], or the root is NaN; the clamp in evaluateEase() ensures it.
float inCirc(float t) { return 1 - std::sqrt(1 - t * t); }

struct Named {
  Ease ease;
  std::string_view name;
};

// Both name lookups scan this table. A curve without a row would be named "Linear" and could not
// be found by its own name.
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
};

}  // namespace

float evaluateEase(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return inQuad(t);
    case Ease::OutQuad: return 1 - inQuad(1 - t);
    case Ease::InOutQuad: return inOut(t, inQuad);
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return 1 - inCubic(1 - t);
    case Ease::InOutCubic: return inOut(t, inCubic);
    case Ease::InQuart: return inQuart(t);
    case Ease::OutQuart: return 1 - inQuart(1 - t);
    case Ease::InOutQuart: return inOut(t, inQuart);
    case Ease::InQuint: return inQuint(t);
    case Ease::OutQuint: return 1 - inQuint(1 - t);
    case Ease::InOutQuint: return inOut(t, inQuint);
    // The power is still 2^-10, about 0.001, at t = 0, so the end is set by hand; OutExpo does the
    // same at t = 1.
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return inOutExpo(t);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return 1 - inCirc(1 - t);
    case Ease::InOutCirc: return inOut(t, inCirc);
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: return inOutBack(t);
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return 1 - inElastic(1 - t);
    case Ease::InOutElastic: return inOutElastic(t);
  }
  // Reached when the value matches no enumerator, such as one cast from an integer; it then eases
  // linearly.
  return t;
}

std::string_view easeName(Ease ease) {
  for (const Named& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

// The match is exact, including case; an unknown name gives nullopt, leaving the fallback to the
// caller.
std::optional<Ease> easeFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

}  // namespace ws
