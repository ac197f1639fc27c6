/*
 * Supplies stateless rotation, easing and vector helpers that build on each other. Euler
 * conversion composes angleAxis() turns, and the angle variants of the scalar helpers first reduce
 * to the shortest arc with deltaAngle(). Smoothing keeps its state in the caller's velocity, which
 * must be passed back on the next step. Near-zero lengths are mostly caught by small thresholds,
 * but angleAxis() and fromToRotation() need non-zero vectors.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ws::math {

namespace {
// fmod keeps the sign, so -90 stays -90 and then becomes 270. Results within 1e-4 of 360 snap to
// 0, so a tiny negative rounding error does not read as almost a full turn.
float wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Quat angleAxis(float degrees, Vec3 axis) {
  // glm rotates counter-clockwise in a right-handed frame; in our left-handed frame the same
  // quaternion turns clockwise when viewed along the axis, which is the convention we want.
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat euler(Vec3 d) {
  Quat qx = angleAxis(d.x, {1, 0, 0});
  Quat qy = angleAxis(d.y, {0, 1, 0});
  Quat qz = angleAxis(d.z, {0, 0, 1});
  // The rightmost factor acts first. eulerAngles() takes apart this same product, so the two must
  // change together.
  return qy * qx * qz;
}

Vec3 eulerAngles(Quat q) {
  q = glm::normalize(q);
  // Matrix of R = Ry * Rx * Rz; m[col][row].
  glm::mat3 m = glm::mat3_cast(q);
  // In this product m[2][1] is -sin(x). Rounding can push it just past 1, where asin would give
  // NaN, hence the clamp.
  float sinX = -m[2][1];
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // The yaw and roll terms below both carry a factor cos(x); near 90 degrees of pitch it vanishes
  // and atan2 would work on noise.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

// Builds right, up and forward as matrix columns and converts them. A near-zero f gives the
// identity rotation.
Quat lookRotation(Vec3 f, Vec3 u) {
  if (glm::length(f) < kEpsilon) return Quat(1, 0, 0, 0);
  f = glm::normalize(f);
  Vec3 r = glm::cross(u, f);
  if (glm::length(r) < kEpsilon) {
    // Looking straight along up: pick any right that is perpendicular.
    r = glm::cross(Vec3(0, 0, -1) * (f.y > 0 ? 1.0f : -1.0f), f);
    // A vertical f gets +X from the cross above, whether it points up or down. This fallback
    // serves f along Z, reached when u is parallel to it or zero.
    if (glm::length(r) < kEpsilon) r = Vec3(1, 0, 0);
  }
  r = glm::normalize(r);
  Vec3 upOrtho = glm::cross(f, r);
  glm::mat3 m(r, upOrtho, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  float c = glm::dot(from, to);
  // Near -1 the divisor s below approaches zero and the cross product no longer gives an axis.
  if (c < -0.99999f) {
    // Opposite vectors: half a turn about any perpendicular axis.
    Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
    if (glm::length(axis) < kEpsilon) axis = glm::cross(Vec3(0, 1, 0), from);
    return angleAxis(180.0f, axis);
  }
  Vec3 axis = glm::cross(from, to);
  // s is twice the cosine of half the angle. For perpendicular vectors c is 0, s is 1.414 and w is
  // 0.707, a 90 degree turn.
  float s = std::sqrt((1 + c) * 2);
  return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, clamp01(t)); }

// q and -q are the same rotation, so abs picks the shorter way; the cap at 1 keeps acos in its
// domain.
float angle(Quat a, Quat b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  float total = angle(from, to);
  if (total < 1e-4f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 stops the turn at the goal.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / total));
}

float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}
float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// floor rounds down, so negatives wrap upwards: repeat(-30, 360) is 330. The clamp catches
// rounding at the ends.
float repeat(float t, float length) {
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Signed shortest turn in (-180, 180]: from 350 to 10 gives 20, from 10 to 350 gives 340 and then
// -20.
float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // A rational approximation of exp(-x), the decay over this step.
  float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = clamp(change, -maxChange, maxChange);
  // Moves the working target to fit the clamped change, which limits the speed; originalTarget
  // stays for the overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * expo;
  float output = target + (change + temp) * expo;
  // Never overshoot the original target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // output now equals originalTarget, so the velocity becomes 0 and the spring rests.
    velocity = dt > 0 ? (output - originalTarget) / dt : 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float dt) {
  // Restates the target as its nearest equivalent: from 350, a target of 10 becomes 370. The
  // result may therefore leave 0..360.
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float dt) {
  Vec3 out;
  float maxPerAxis = maxSpeed;  // per-axis limit keeps the helper simple and stable
  for (int i = 0; i < 3; ++i)
    out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, maxPerAxis, dt);
  return out;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len < kEpsilon) return target;
  return current + d / len * maxDelta;
}
float angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  float c = clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}
float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float a = angle(from, to);
  // In a left-handed frame, cross(forward, right) = up: a clockwise turn about up is positive.
  float s = glm::dot(axis, glm::cross(from, to));
  // Zero counts as positive, so exactly opposite vectors give +180.
  return s < 0 ? -a : a;
}
// Dividing by the squared length lets n have any non-zero length. For a near-zero n this returns v
// and project() returns zero, so the two still add up to v.
Vec3 projectOnPlane(Vec3 v, Vec3 n) {
  float sq = glm::dot(n, n);
  if (sq < 1e-15f) return v;
  return v - n * glm::dot(v, n) / sq;
}
Vec3 project(Vec3 v, Vec3 n) {
  float sq = glm::dot(n, n);
  if (sq < 1e-15f) return Vec3(0);
  return n * glm::dot(v, n) / sq;
}
float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
Vec3 normalizedOrZero(Vec3 v) {
  float l = glm::length(v);
  return l > kEpsilon ? v / l : Vec3(0);
}
Vec3 clampMagnitude(Vec3 v, float maxLength) {
  float l = glm::length(v);
  return l > maxLength && l > 0 ? v / l * maxLength : v;
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
  // Applied to a point, scale acts first, then rotation, then translation.
  Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}

}  // namespace ws::math
