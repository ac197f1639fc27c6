#pragma once
// A body that walks the navigation mesh. The navigation system moves it each frame and its
// transform follows: the point on the mesh lifted by baseOffset, turned towards where it goes
// at angularSpeed. Moving the transform by hand moves the agent there. The fields may be
// changed at any time; they take effect in the next navigation step.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

struct dtCrowdAgent;

namespace ws {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;         // units per second
  float acceleration = 8;     // units per second squared
  float angularSpeed = 120;   // degrees per second
  float stoppingDistance = 0; // it halts this close to the end of its path
  float baseOffset = 0;       // height of the transform above the mesh
  float radius = 0.5f;        // units; the crowd keeps agents this far apart (see NavLimits for the widest)
  float height = 2;           // units; the room it needs above the mesh
  // How finely it picks a way round other agents, 0 (cheapest) to 3 (finest): an agent far
  // from anyone watching can steer more coarsely.
  static constexpr int kDefaultAvoidance = 1;
  int avoidanceQuality = kDefaultAvoidance;
  // Straightens its path every step where it can see further along it; without, it follows
  // the corridor it planned (re-planned now and then all the same).
  bool smoothPath = true;

  // Walks to the reachable point nearest `target`, even when `target` is off the mesh. False
  // (and nothing changes) when the agent is disabled, not on a mesh, or there is no mesh.
  bool setDestination(Vec3 target);
  // The point on the mesh it was sent to; its own position when it has none.
  Vec3 destination() const;
  void resetPath();

  // A stopped agent brakes and keeps its path; resuming walks on along it.
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped);

  Vec3 velocity() const;
  // Replaces the current velocity; steering carries on from it next step.
  void setVelocity(Vec3 v);

  // Along the path to its end; 0 without a path. While the path is pending: the straight distance.
  float remainingDistance() const;
  // remainingDistance() < limit, without walking the path when the straight line to its end
  // is already that long (a path is never shorter than that line).
  bool remainingDistanceBelow(float limit) const;
  bool pathPending() const { return pathRequested_; }
  bool hasPath() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Its point on the mesh (the transform is this plus baseOffset).
  Vec3 nextPosition() const;
  // Moves to the mesh point nearest `position` at once and plans again from there.
  bool warp(Vec3 position);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationSystem;
  const dtCrowdAgent* crowdAgent() const;
  dtCrowdAgent* editableCrowdAgent();
  bool ready();
  bool requestPath();
  void beforeStep();
  void afterStep(float dt);
  void pushParams(bool force = false);
  float distanceToCornerEnd() const;
  void writeTransform(float dt);

  NavigationSystem* system_ = nullptr;  // set while enabled
  int slot_ = -1;                       // index in the system's agent list
  int crowdIndex_ = -1;                 // -1: not on a mesh
  bool hasDestination_ = false;
  Vec3 destination_{0};
  bool pathRequested_ = false;
  bool stopped_ = false;
  bool arrived_ = false;
  Vec3 written_{0};       // the transform position it last set
  bool placeTried_ = false;
  Vec3 triedAt_{0};       // where placing last failed
  struct Applied {
    float speed = -1, acceleration = -1, radius = -1, height = -1;
    int avoidanceQuality = -1;
    bool smoothPath = true;
    bool halted = false;
  } applied_;
};

}  // namespace ws
