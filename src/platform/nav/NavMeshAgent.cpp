/*
 * Links a component's fields and transform to one agent in the navigation system's Detour crowd. A
 * destination is snapped to the mesh and requested from the crowd, which answers in a later step.
 * beforeStep passes hand-made moves and changed fields to the crowd; afterStep reads back the path
 * state, decides on arrival and writes the transform. crowdIndex_ is the link: while it is -1 the
 * agent has no place on a mesh, and the getters fall back to the transform or zero.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/nav/NavCrowdTuning.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

// The agent's header repeats this number without including Detour's headers; the build stops if
// the two differ.
static_assert(NavMeshAgent::kDefaultAvoidance == NavCrowdTuning::kAvoidanceQuality);

namespace {

constexpr float kArrivalDistance = 0.05f;  // "there" when the stopping distance is 0
constexpr float kTurnSpeed = 0.05f;        // slower than this it keeps its heading
constexpr int kMaxCorners = 128;

Vec3 vec(const float* p) { return Vec3(p[0], p[1], p[2]); }

}  // namespace

// Null while disabled, off the mesh or without a crowd. Callers that do not test the result rely
// on a valid crowdIndex_.
const dtCrowdAgent* NavMeshAgent::crowdAgent() const {
  if (crowdIndex_ < 0 || !system_ || !system_->crowd()) return nullptr;
  return system_->crowd()->getAgent(crowdIndex_);
}

dtCrowdAgent* NavMeshAgent::editableCrowdAgent() {
  if (crowdIndex_ < 0 || !system_ || !system_->crowd()) return nullptr;
  return system_->crowd()->getEditableAgent(crowdIndex_);
}

void NavMeshAgent::onEnable() {
  system_ = &engine().system<NavigationSystem>();
  system_->addAgent(*this);
}

// The system must drop the agent before system_ is cleared. stopped_ is not reset here, unlike the
// destination.
void NavMeshAgent::onDisable() {
  if (system_) system_->removeAgent(*this);
  system_ = nullptr;
  hasDestination_ = pathRequested_ = arrived_ = false;
}

// Lets a destination be set before the first navigation step: a waiting bake is run and the agent
// placed on demand.
bool NavMeshAgent::ready() {
  if (!system_) return false;
  system_->bakePending();
  if (crowdIndex_ < 0) system_->place(*this);
  return crowdIndex_ >= 0;
}

bool NavMeshAgent::setDestination(Vec3 target) {
  // One test covers three numbers: a NaN or infinity in any of them keeps the sum from being
  // finite.
  if (!std::isfinite(target.x + target.y + target.z)) return false;
  if (!ready()) {
    logWarning("navigation agent on {}: cannot walk anywhere, it is {}", gameObject().name(),
               system_ ? "not on a navigation mesh" : "disabled");
    return false;
  }
  // requestPath reads destination_, so the raw target goes in first and the old one is put back if
  // no polygon is found. An earlier walk then carries on.
  const Vec3 before = destination_;
  const bool had = hasDestination_;
  destination_ = target;
  hasDestination_ = true;
  if (requestPath()) return true;
  destination_ = before;
  hasDestination_ = had;
  return false;
}

// Needs a crowd slot. The crowd gets both the polygon and the snapped point, and pathRequested_
// stays set until afterStep sees the outcome.
bool NavMeshAgent::requestPath() {
  Vec3 snapped;
  const dtPolyRef ref = system_->nearestPolyAnywhere(destination_, snapped);
  if (!ref) return false;
  destination_ = snapped;
  system_->crowd()->requestMoveTarget(crowdIndex_, ref, &snapped.x);
  pathRequested_ = true;
  arrived_ = false;
  // Clearing arrived_ gives an agent that had halted its speed back, unless it is stopped.
  pushParams();
  return true;
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : nextPosition(); }

void NavMeshAgent::resetPath() {
  hasDestination_ = pathRequested_ = arrived_ = false;
  if (crowdAgent()) {
    system_->crowd()->resetMoveTarget(crowdIndex_);
    pushParams();
  }
}

void NavMeshAgent::setStopped(bool stopped) {
  stopped_ = stopped;
  if (crowdAgent()) pushParams();
}

Vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = crowdAgent();
  return ag ? vec(ag->vel) : Vec3(0);
}

void NavMeshAgent::setVelocity(Vec3 v) {
  if (dtCrowdAgent* ag = editableCrowdAgent()) {
    // Current, avoidance-adjusted and desired velocity are all replaced, so no old value is left
    // for steering to pick up.
    for (float* field : {ag->vel, ag->nvel, ag->dvel}) {
      field[0] = v.x;
      field[1] = v.y;
      field[2] = v.z;
    }
  }
}

Vec3 NavMeshAgent::nextPosition() const {
  const dtCrowdAgent* ag = crowdAgent();
  return ag ? vec(ag->npos) : transform().position() - Vec3(0, baseOffset, 0);
}

// Measures from the agent through each corner of the straightened corridor. From (0,0,0) by
// (3,0,0) to (3,0,4) that is 3 + 4 = 7.
float NavMeshAgent::remainingDistance() const {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag || !hasDestination_) return 0;
  const Vec3 pos = vec(ag->npos);
  const dtPathCorridor& corridor = ag->corridor;
  if (pathRequested_ || corridor.getPathCount() == 0) return glm::distance(pos, destination_);
  float corners[kMaxCorners * 3];
  int count = 0;
  system_->query()->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                     corridor.getPathCount(), corners, nullptr, nullptr, &count, kMaxCorners);
  float sum = 0;
  Vec3 at = pos;
  for (int i = 0; i < count; ++i) {
    sum += glm::distance(at, vec(&corners[i * 3]));
    at = vec(&corners[i * 3]);
  }
  // With the corner buffer full the path may go on, so the rest is taken as a straight line, which
  // can only be too short.
  if (count == kMaxCorners) sum += glm::distance(at, vec(corridor.getTarget()));
  return sum;
}

// For a limit of 10 the cut is at 10.0101: a straight line of 12 answers false at once, one of 9
// still needs the full sum. A pending path skips this, as its distance is a straight line already.
bool NavMeshAgent::remainingDistanceBelow(float limit) const {
  const dtCrowdAgent* ag = crowdAgent();
  if (ag && hasDestination_ && !pathRequested_ && ag->corridor.getPathCount() > 0) {
    // A margin over float rounding, so the answer is always the one the full sum gives.
    const float straight = glm::distance(vec(ag->npos), vec(ag->corridor.getTarget()));
    if (straight >= limit * 1.001f + 1e-4f) return false;
  }
  return remainingDistance() < limit;
}

bool NavMeshAgent::hasPath() const { return crowdAgent() && hasDestination_ && !pathRequested_; }

bool NavMeshAgent::warp(Vec3 position) {
  if (!system_ || !std::isfinite(position.x + position.y + position.z)) return false;
  system_->bakePending();
  if (crowdIndex_ >= 0) return system_->teleport(*this, position);
  // place is given no position, so the transform is moved first, lifted by baseOffset as
  // writeTransform would.
  transform().setPosition(position + Vec3(0, baseOffset, 0));
  return system_->place(*this);
}

// --- the frame ------------------------------------------------------------------------------

void NavMeshAgent::beforeStep() {
  const Vec3 now = transform().position();
  if (crowdIndex_ < 0) {
    // After a failed try the mesh is searched again only once the transform has changed.
    if (!placeTried_ || now != triedAt_) system_->place(*this);
    return;
  }
  // written_ is what writeTransform last set, so a larger difference means that other code moved
  // the transform.
  if (glm::distance(now, written_) > 1e-3f) {
    // Moved by hand: the agent goes where its transform was put.
    if (!system_->teleport(*this, now - Vec3(0, baseOffset, 0))) {
      logWarning("navigation agent on {}: moved off the navigation mesh to ({:.2f}, {:.2f}, {:.2f})",
                 gameObject().name(), now.x, now.y, now.z);
      // The crowd slot is given up before the index is lost, and the spot is remembered so the
      // next frames do not search there again.
      system_->crowd()->removeAgent(crowdIndex_);
      crowdIndex_ = -1;
      placeTried_ = true;
      triedAt_ = now;
      return;
    }
  }
  pushParams();
}

// Runs after the crowd's step and needs a valid crowd slot. The order matters: the path's outcome
// is settled first, since arrival is judged only on a valid target, and the transform is written
// last, after any change of velocity.
void NavMeshAgent::afterStep(float dt) {
  dtCrowdAgent* ag = editableCrowdAgent();
  if (pathRequested_) {
    // Other states mean the search is still running, so the request stays pending into the next
    // frame.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      pathRequested_ = false;
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
      logWarning("navigation agent on {}: no path to ({:.2f}, {:.2f}, {:.2f})", gameObject().name(), destination_.x,
                 destination_.y, destination_.z);
      pathRequested_ = hasDestination_ = false;
    }
  }
  if (hasDestination_ && !pathRequested_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    // Leaving takes more distance than arriving, so small pushes do not restart the walk. With
    // stoppingDistance 0 and radius 0.5 it arrives within 0.05 and sets off again beyond 0.55.
    const float reach = std::max(stoppingDistance, kArrivalDistance);
    if (!arrived_ && distanceToCornerEnd() <= reach) {
      arrived_ = true;
      pushParams();
    } else if (arrived_ && glm::distance(vec(ag->npos), vec(ag->corridor.getTarget())) > reach + std::max(radius, 0.25f)) {
      arrived_ = false;  // pushed away from where it stopped: walk back
      pushParams();
    }
  }
  // Held still with no acceleration to brake with, it would drift on for ever.
  if ((stopped_ || arrived_) && acceleration <= 0) setVelocity(Vec3(0));
  writeTransform(dt);
}

// Uses the few corners the crowd already holds for this agent, so no path query is needed each
// frame.
float NavMeshAgent::distanceToCornerEnd() const {
  const dtCrowdAgent* ag = crowdAgent();
  const Vec3 pos = vec(ag->npos);
  if (ag->ncorners == 0) return glm::distance(pos, vec(ag->corridor.getTarget()));
  // The last known corner is not the path's end, so the end lies further on. Infinity keeps the
  // arrival test false.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
  float sum = 0;
  Vec3 at = pos;
  for (int i = 0; i < ag->ncorners; ++i) {
    sum += glm::distance(at, vec(&ag->cornerVerts[i * 3]));
    at = vec(&ag->cornerVerts[i * 3]);
  }
  return sum;
}

// Sends parameters only when one differs from those last applied, or when forced. Halting is a
// maximum speed of 0: the agent brakes at its acceleration and keeps its path.
void NavMeshAgent::pushParams(bool force) {
  const bool halted = stopped_ || arrived_;
  if (!force && applied_.speed == speed && applied_.acceleration == acceleration && applied_.radius == radius &&
      applied_.height == height && applied_.avoidanceQuality == avoidanceQuality &&
      applied_.smoothPath == smoothPath && applied_.halted == halted)
    return;
  const dtCrowdAgentParams params =
      NavCrowdTuning::agentParams(radius, height, halted ? 0 : speed, acceleration, avoidanceQuality, smoothPath);
  system_->crowd()->updateAgentParameters(crowdIndex_, &params);
  applied_ = {speed, acceleration, radius, height, avoidanceQuality, smoothPath, halted};
}

void NavMeshAgent::writeTransform(float dt) {
  const dtCrowdAgent* ag = crowdAgent();
  Transform& t = transform();
  // Kept for beforeStep, which would otherwise take the system's own move for one made by hand.
  written_ = vec(ag->npos) + Vec3(0, baseOffset, 0);
  t.setPosition(written_);
  // Without the vertical part the agent turns on slopes but does not tilt. At 120 degrees per
  // second and a dt of 0.05 it turns at most 6 degrees.
  const Vec3 flat(ag->vel[0], 0, ag->vel[2]);
  if (dt > 0 && angularSpeed > 0 && glm::length(flat) > kTurnSpeed)
    t.setRotation(math::rotateTowards(t.rotation(), math::lookRotation(flat), angularSpeed * dt));
}

}  // namespace ws
