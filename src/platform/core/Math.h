#pragma once
// World conventions as thin helpers over glm: left-handed, Y up, Z forward, X right,
// angles in degrees, Euler angles applied Z first, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ws {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float kEpsilon = 1e-5f;

inline Vec3 forward() { return {0, 0, 1}; }
inline Vec3 up() { return {0, 1, 0}; }
inline Vec3 right() { return {1, 0, 0}; }

// Rotation of `degrees` about `axis`; positive angles turn clockwise when looking along the axis
// (the left-handed sense: +90 about Y takes forward to right).
Quat angleAxis(float degrees, Vec3 axis);
// Euler angles (x, y, z) in degrees to a rotation: Z first, then X, then Y.
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
// Rotation to Euler angles, each component in [0, 360).
Vec3 eulerAngles(Quat q);
// Rotation that looks along `forwardDir` with `upDir` as near to up as possible.
Quat lookRotation(Vec3 forwardDir, Vec3 upDir = Vec3(0, 1, 0));
Quat fromToRotation(Vec3 from, Vec3 to);
Quat slerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
float angle(Quat a, Quat b);

float clamp(float v, float lo, float hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
float repeat(float t, float length);
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring towards target; `velocity` is read and written.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
float angle(Vec3 from, Vec3 to);                    // 0..180
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);   // -180..180, sign by the left-handed sense
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
Vec3 project(Vec3 v, Vec3 onNormal);
float distance(Vec3 a, Vec3 b);
Vec3 normalizedOrZero(Vec3 v);
Vec3 clampMagnitude(Vec3 v, float maxLength);

// Translation-rotation-scale matrix of a transform.
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace math
}  // namespace ws
