#include "weapons/ShotPath.h"

#include <algorithm>
#include <cmath>

#include "core/HitZone.h"

namespace ws {

namespace {
// Sea-level air (kg/m³), the drag coefficient of the standard G1 bullet at rifle speeds, and
// pounds per square inch in kilograms per square metre.
constexpr float kAirDensity = 1.225f;
constexpr float kG1Drag = 0.5f;
constexpr float kLbPerIn2 = 703.07f;
constexpr float kPi = 3.14159265f;

float along(Vec3 p, Vec3 origin, Vec3 direction) { return glm::dot(p - origin, direction); }
}  // namespace

float ShotPath::DragFactor(float bc) {
  if (bc <= 0) return 0;
  // a = ρ Cd A v² / (2 m), with the sectional density m / A = BC × (π/4) in the G1 convention
  // folded into one factor.
  return kAirDensity * kG1Drag * (kPi / 4) / (2 * bc * kLbPerIn2);
}

ShotPath ShotPath::Fly(Vec3 origin, Vec3 direction, const Params& params) {
  ShotPath path;
  path.origin_ = origin;
  path.direction_ = glm::normalize(direction);
  path.step_ = params.step;
  const float k = DragFactor(params.ballisticCoefficient);
  const float dt = params.step;
  Vec3 p = origin;
  Vec3 v = path.direction_ * params.muzzleVelocity;
  const int limit = static_cast<int>(params.maxRange / std::max(1.0f, params.muzzleVelocity * 0.1f) / dt) + 64;
  path.points_.reserve(static_cast<size_t>(std::min(limit, 4096)));
  path.lengths_.reserve(path.points_.capacity());
  path.points_.push_back(p);
  path.lengths_.push_back(0);
  for (int i = 0; i < 4096; ++i) {
    Vec3 air = v - params.wind;
    Vec3 a = params.gravity - k * glm::length(air) * air;
    // Exact for a constant acceleration: without drag the path is the parabola itself.
    Vec3 next = p + v * dt + 0.5f * a * dt * dt;
    Vec3 vHalf = v + a * dt;
    if (k > 0) {
      // The drag at the end of the step, averaged in (second order).
      Vec3 airEnd = vHalf - params.wind;
      Vec3 aEnd = params.gravity - k * glm::length(airEnd) * airEnd;
      v = v + 0.5f * (a + aEnd) * dt;
    } else {
      v = vHalf;
    }
    path.lengths_.push_back(path.lengths_.back() + glm::length(next - p));
    path.points_.push_back(next);
    p = next;
    if (along(p, origin, path.direction_) >= params.maxRange || glm::length(v) < 1) break;
  }
  return path;
}

Vec3 ShotPath::ZeroedBore(Vec3 sight, float zeroRange, const Params& params) {
  Params still = params;
  still.wind = Vec3(0);
  still.maxRange = zeroRange * 1.05f;
  sight = glm::normalize(sight);
  Vec3 bore = sight;
  // Two corrections bring the drop at the zero below a millimetre at rifle speeds.
  for (int i = 0; i < 3; ++i) {
    ShotPath path = Fly(Vec3(0), bore, still);
    Vec3 at = path.pointAtRange(zeroRange);
    Vec3 onSight = sight * glm::dot(at, sight);
    Vec3 miss = onSight - at;  // from where the bullet is to where the sight looks
    bore = glm::normalize(bore + miss / zeroRange);
  }
  return bore;
}

float ShotPath::DropBelowSight(float range, float zeroRange, const Params& params) {
  const Vec3 sight(0, 0, 1);
  Params still = params;
  still.wind = Vec3(0);
  still.maxRange = range * 1.05f;
  ShotPath path = Fly(Vec3(0), ZeroedBore(sight, zeroRange, params), still);
  return -path.pointAtRange(range).y;
}

Vec3 ShotPath::pointAtRange(float distance) const {
  for (size_t i = 1; i < points_.size(); ++i) {
    float a = along(points_[i - 1], origin_, direction_), b = along(points_[i], origin_, direction_);
    if (b >= distance && b > a) return math::lerp(points_[i - 1], points_[i], (distance - a) / (b - a));
  }
  return points_.back();
}

std::optional<RaycastHit> ShotPath::FirstZoneHit(PhysicsWorld& physics) {
  // Casts over runs of points about kCastLength long: over that length the curve strays from
  // its chord by well under a millimetre at rifle speeds.
  constexpr float kCastLength = 20;
  size_t from = 0;
  while (from + 1 < points_.size()) {
    size_t to = from + 1;
    while (to + 1 < points_.size() && lengths_[to + 1] - lengths_[from] <= kCastLength) ++to;
    const Vec3 a = points_[from], b = points_[to];
    const float length = glm::length(b - a);
    if (length > 0) {
      if (std::optional<RaycastHit> hit = HitZone::Raycast(physics, a, (b - a) / length, length)) {
        points_.resize(from + 1);
        lengths_.resize(from + 1);
        lengths_.push_back(lengths_.back() + glm::length(hit->point - a));
        points_.push_back(hit->point);
        return hit;
      }
    }
    from = to;
  }
  return std::nullopt;
}

float ShotPath::length() const { return lengths_.empty() ? 0 : lengths_.back(); }

Vec3 ShotPath::pointAt(float t) const {
  if (points_.size() < 2) return points_.empty() ? origin_ : points_.front();
  const float at = std::clamp(t, 0.0f, 1.0f) * length();
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), at);
  size_t i = std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, points_.size() - 1);
  float span = lengths_[i] - lengths_[i - 1];
  return math::lerp(points_[i - 1], points_[i], span > 0 ? (at - lengths_[i - 1]) / span : 1.0f);
}

Vec3 ShotPath::directionAt(float t) const {
  if (points_.size() < 2) return direction_;
  const float at = std::clamp(t, 0.0f, 1.0f) * length();
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), at);
  size_t i = std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, points_.size() - 1);
  Vec3 d = points_[i] - points_[i - 1];
  float n = glm::length(d);
  return n > 0 ? d / n : direction_;
}

}  // namespace ws
