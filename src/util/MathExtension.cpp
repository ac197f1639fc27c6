/*
 * Stateless number and vector helpers, with the turning functions as their largest users. Those
 * read the frame time from the engine, work out on which side the target lies from the sign of a
 * cross product, and write a new rotation to the transform. Degenerate input mostly ends in zero
 * instead of a division by almost nothing.
 */
#include "util/MathExtension.h"

#include <cmath>
#include <random>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "util/LogTools.h"

namespace ws {

namespace {
constexpr float kNormalizeEpsilon = 0.00001f;

// Vectors no longer than 0.00001 become zero, which spares callers a division by a tiny length.
Vec3 normalized(Vec3 v) {
  float len = glm::length(v);
  return len > kNormalizeEpsilon ? v / len : Vec3(0);
}

// Compares squared distance, so 1e-10 means points less than 0.00001 apart.
bool equal(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// Without an engine the frame time is 0, so the turning functions compute a step of 0 degrees.
float frameTime() { return Engine::exists() ? Engine::get().time().deltaTime() : 0.0f; }

// Digits go through the engine's random source so that a seeded run replays.
int randomDigit() {
  if (Engine::exists()) return Engine::get().random().range(0, 9);
  std::random_device device;
  return std::uniform_int_distribution<int>(0, 8)(device);
}
}  // namespace

bool MathExtension::IsZero(float v, float) { return std::abs(v) < kEpsilon; }

int MathExtension::GenerateRandomInt(int length) {
  // Ten digits could exceed the int range and make stoi throw; nine always fit.
  if (length > 9) length = 9;
  if (length <= 0) return 0;
  std::string digits;
  for (int i = 0; i < length; ++i) digits.push_back(static_cast<char>('0' + randomDigit()));
  return std::stoi(digits);
}

int MathExtension::GetLadder(int ladder) {
  if (ladder < 1) return 0;
  // The product needs 64 bits even when the result fits an int: for 50000 it is 2500050000, and
  // its half 1250025000.
  return static_cast<int>(static_cast<int64_t>(ladder) * (ladder + 1) / 2);
}

// With a grid of 5, 17.9 becomes 17 and then 15, while -7.5 becomes -7 and then -5.
int MathExtension::GridNumber(float value, int gridSize) {
  if (gridSize == 0) return 0;
  int whole = static_cast<int>(value);
  return whole / gridSize * gridSize;
}

// With gravity 2, 5 becomes 3 and 1 stops at 0. The clamp also holds the far end, so a negative
// gravity leaves the value unchanged.
float MathExtension::GravityNumber(float value, float gravity) {
  if (value > 0) return math::clamp(value - gravity, 0, value);
  if (value < 0) return math::clamp(value + gravity, value, 0);
  return 0;
}

// For example -90 becomes 270 and 725 becomes 5. Infinities and NaN give 0.
float MathExtension::NormalizeDegree(float degree) {
  if (!std::isfinite(degree)) return 0;
  // Far-off angles first come near by whole turns: stepping 360 at a time would never end.
  if (std::abs(degree) > 360.0f * 64) degree = std::fmod(degree, 360.0f);
  while (degree > 360 || degree < 0) degree += degree > 360 ? -360.0f : 360.0f;
  return degree;
}

// Grid sizes lose their fraction first, so a size of 0.5 counts as 0 and gives 0 on that axis.
Vec2 MathExtension::GridVector(Vec2 value, Vec2 gridSize) {
  return {static_cast<float>(GridNumber(value.x, static_cast<int>(gridSize.x))),
          static_cast<float>(GridNumber(value.y, static_cast<int>(gridSize.y)))};
}

// Points from `from` to `to` with unit length; zero when the two are directly above each other.
Vec3 MathExtension::GetDirectionXOZ(Vec3 to, Vec3 from) { return normalized({to.x - from.x, 0, to.z - from.z}); }

Vec3 MathExtension::GravityVector(Vec3 target, float gravity) {
  return {GravityNumber(target.x, gravity), GravityNumber(target.y, gravity), GravityNumber(target.z, gravity)};
}

Vec3 MathExtension::Clamp(Vec3 value, float mag) {
  if (mag < 0) {
    LogTools::LogEditorOnly("Math.Clamp", "Mag of vector should greater than 0.");
    return Vec3(0);
  }
  if (glm::length(value) > mag) return normalized(value) * mag;
  return value;
}

Vec3 MathExtension::LinePlaneIntersection(Vec3 pointOnPlane, Vec3 planeNormal, Vec3 lineStart, Vec3 lineDirection) {
  float d = glm::dot(planeNormal, lineDirection);
  // Only a direction with a positive share along the normal passes; parallel and opposing lines
  // give the zero vector.
  if (d > kNormalizeEpsilon) {
    // For a plane through (0, 5, 0) with normal (0, 1, 0) and a line from the origin along (0, 2,
    // 0), d is 2 and t is 2.5, which gives (0, 5, 0). A negative t is accepted too, so the point
    // may lie behind lineStart.
    float t = glm::dot(planeNormal, pointOnPlane - lineStart) / d;
    return lineStart + lineDirection * t;
  }
  return Vec3(0);
}

Vec3 MathExtension::LinePlaneIntersectionBothSide(Vec3 pointOnPlane, Vec3 planeNormal, Vec3 lineStart,
                                                  Vec3 lineDirection) {
  Vec3 r = LinePlaneIntersection(pointOnPlane, planeNormal, lineStart, lineDirection);
  // Zero also stands for a real hit at the origin; the reversed normal then fails the test on d
  // and the answer is still zero.
  if (equal(r, Vec3(0))) r = LinePlaneIntersection(pointOnPlane, -planeNormal, lineStart, lineDirection);
  return r;
}

float MathExtension::GetDistanceXOZ(Vec3 to, Vec3 from) { return glm::length(Vec3(to.x - from.x, 0, to.z - from.z)); }

void MathExtension::RotateXOZByAngleSpeed(Transform& _self, const Transform& _target, float _angleSpeed) {
  RotateXOZByAngleSpeed(_self, _target.position(), _angleSpeed);
}

void MathExtension::RotateXOZByAngleSpeed(Transform& _self, Vec3 _target, float _angleSpeed) {
  Vec3 up = _self.up();
  Vec3 forward = _self.forward();
  Vec3 v = math::projectOnPlane(_target - _self.position(), up);
  // Within half a degree the object counts as facing the target, which keeps it from jittering
  // around it.
  if (math::angle(v, forward) < 0.5f) return;
  // The sign picks the turning side: facing +z with the target towards +x gives a positive y and a
  // positive step.
  float s = glm::cross(math::projectOnPlane(forward, up), v).y;
  float step = frameTime() * _angleSpeed;
  if (s < 0) step = -step;
  Vec3 turned = math::angleAxis(step, up) * forward;
  _self.setRotation(math::lookRotation(turned, Vec3(0, 1, 0)));
}

void MathExtension::RotateByAngleSpeed(Transform& _self, const Transform& _target, float _angleSpeed) {
  RotateByAngleSpeed(_self, _target.position(), _angleSpeed);
}

void MathExtension::RotateByAngleSpeed(Transform& _self, Vec3 _target, float _angleSpeed) {
  // The upper limit keeps the blend share t below, which is speed / 360, within 0 to 1.
  _angleSpeed = math::clamp(_angleSpeed, 0, 360);
  Vec3 forward = _self.forward();
  Vec3 v = normalized(_target - _self.position());
  if (math::angle(v, forward) < 0.5f) return;
  float s = glm::cross(Vec3(forward.x, 0, forward.z), v).y;
  float step = _angleSpeed * frameTime();
  if (s < 0) step = -step;
  Vec3 turned = math::angleAxis(step, Vec3(0, 1, 0)) * forward;
  Quat from = _self.rotation();
  Quat to = math::lookRotation(turned);
  if (glm::dot(from, to) < 0) to = -to;  // the short way round
  // Speed counts twice, in the step and in this share: at 90 and a 0.02 s frame the step is 1.8
  // degrees and t is 0.25, so the object turns about 0.45 degrees.
  float t = _angleSpeed / 360.0f;
  _self.setRotation(glm::normalize(from * (1 - t) + to * t));
}

// Facing +z, a target towards -x gives y = -1 and so true; parallel vectors give false.
bool MathExtension::IsVectorAtLeft(Vec3 _origin, Vec3 _target) { return glm::cross(_origin, _target).y < 0; }

// Tests each axis on its own, so the range is a box: with _dis 1 the offset (1, 1, 1) is inside.
bool MathExtension::IncludeEuclidDistance(Vec3 _pointA, Vec3 _pointB, float _dis) {
  Vec3 d = _pointB - _pointA;
  return std::abs(d.x) <= _dis && std::abs(d.y) <= _dis && std::abs(d.z) <= _dis;
}

bool MathExtension::IncludeEuclidDistanceXOZ(Vec3 _pointA, Vec3 _pointB, float _dis) {
  if (_dis < 0) return false;
  Vec3 d = _pointB - _pointA;
  return std::abs(d.x) <= _dis && std::abs(d.z) <= _dis;
}

}  // namespace ws
