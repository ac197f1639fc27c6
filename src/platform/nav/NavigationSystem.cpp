/*
 * Owns the current navigation mesh with its query object and crowd, answers position and path
 * queries, and moves agents. Bakes are lazy: requestBake() only notes the request, and
 * bakePending(), run by the step and the public queries, carries it out through setNavMesh(). That
 * rebuilds the query and crowd and places the agents again. Each agent carries its slot in agents_
 * and its index in the crowd, where -1 means not placed; both must change together with the lists
 * they point into.
 */
#include "platform/nav/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/nav/NavCrowdTuning.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ws {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavigationSystem.h names polygon references as unsigned int");

namespace {

float engineRandom() {
  const float v = Engine::get().random().value();
  return v < 1.0f ? v : 0.0f;  // Detour wants [0, 1)
}

// Detour takes points as three floats; this relies on x, y and z lying next to each other. The
// pointer is good only while v lives.
const float* raw(const Vec3& v) { return &v.x; }

}  // namespace

void NavigationSystem::DetourFree::operator()(dtCrowd* c) const { dtFreeCrowd(c); }
void NavigationSystem::DetourFree::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine), filter_(std::make_unique<dtQueryFilter>()) {}

// Agents may outlive the system. Clearing the back pointer and slot keeps them from reaching into
// it; a slot of -1 also marks them as not registered.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->crowdIndex_ = -1;
    a->slot_ = -1;
  }
}

void NavigationSystem::navigationStep() {
  // Comes before the crowd test, as this bake may be what creates the crowd.
  bakePending();
  const float dt = engine_.time().deltaTime();
  // With no time passed, for instance while paused, the agents are left as they are.
  if (dt <= 0 || !crowd_) return;
  // By index, with the size read again each turn, rather than by iterator, so growth of the list
  // would not invalidate the loop.
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->beforeStep();
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) a->afterStep(dt);
}

// --- the mesh -------------------------------------------------------------------------------

void NavigationSystem::setNavMesh(std::shared_ptr<NavMeshData> mesh) {
  // Crowd and query both point into the mesh, so the indices go first, then those two, and the
  // mesh last.
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  crowd_.reset();
  query_.reset();
  mesh_ = std::move(mesh);
  // Cleared for each mesh, so one set by hand isn't thrown away when an earlier NavMeshSettings is
  // disabled. bakePending() sets it again afterwards.
  bakedFrom_.reset();
  if (!mesh_) return;
  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(&mesh_->mesh(), limits_.queryNodes))) {
    logError("navigation: setting up queries over the mesh failed");
    query_.reset();
    mesh_.reset();
    return;
  }
  // Room for twice the present agents, as enlarging a crowd means rebuilding it: 30 agents ask for
  // 60 places, unless firstCrowdCapacity is larger.
  rebuildCrowd(std::max(limits_.firstCrowdCapacity, static_cast<int>(agents_.size()) * 2));
  for (NavMeshAgent* a : agents_) {
    // A new mesh makes the earlier failure stale, so a later failed attempt may warn again.
    a->placeTried_ = false;
    place(*a, true);
  }
}

std::shared_ptr<NavMeshData> NavigationSystem::navMesh() {
  bakePending();
  return mesh_;
}

void NavigationSystem::clearNavMesh() { setNavMesh(nullptr); }

// Only the latest request is kept, so several before the next need cost one bake.
void NavigationSystem::requestBake(NavMeshSettings& settings) { pendingBake_ = Ref<NavMeshSettings>(&settings); }

// Withdraws a waiting request and drops the mesh only if it came from these settings.
void NavigationSystem::forgetBake(NavMeshSettings& settings) {
  if (pendingBake_.get() == &settings) pendingBake_.reset();
  if (bakedFrom_.get() == &settings) clearNavMesh();
}

void NavigationSystem::bakePending() {
  NavMeshSettings* settings = pendingBake_.get();
  if (!settings) return;
  // Cleared before the bake, so a failing one is logged once rather than tried again at every
  // step, and calls back into this method return at once.
  pendingBake_.reset();
  const GameObject& go = settings->gameObject();
  const std::string scene = go.scene() ? go.scene()->name : std::string("no scene");
  try {
    NavMeshBaker baker(engine_);
    auto mesh = baker.bake(settings->bakeSettings(), settings->useCache ? cacheFolder_ : std::filesystem::path());
    setNavMesh(std::move(mesh));
    // After setNavMesh(), which resets this field. If the bake throws, neither line runs and the
    // previous mesh stays in use.
    bakedFrom_ = Ref<NavMeshSettings>(settings);
  } catch (const std::exception& e) {
    logError("navigation mesh of scene {} (NavMeshSettings on {}): {}", scene, go.name(), e.what());
  }
}

// --- queries --------------------------------------------------------------------------------

bool NavigationSystem::boxTouchesMesh(Vec3 center, Vec3 halfExtents) const {
  // A cheap test to skip a search far from the mesh; the margin of 2 units avoids refusing boxes
  // just outside the bounds. Needs mesh_ to be set, which callers ensure by testing query_.
  const Vec3 margin(2);
  const Vec3 lo = center - halfExtents, hi = center + halfExtents;
  return glm::all(glm::lessThanEqual(lo, mesh_->boundsMax() + margin)) &&
         glm::all(glm::greaterThanEqual(hi, mesh_->boundsMin() - margin));
}

// Returns 0 when nothing is found and then leaves `nearest` as it was.
unsigned int NavigationSystem::nearestPoly(Vec3 point, Vec3 halfExtents, Vec3& nearest) const {
  if (!query_ || !boxTouchesMesh(point, halfExtents)) return 0;
  if (halfExtents.x > limits_.largestQueryBox || halfExtents.z > limits_.largestQueryBox) {
    // Detour visits every tile position under the box: past a few tiles, scanning is cheaper.
    Vec3 found;
    const dtPolyRef ref = nearestPolyByScan(point, found);
    // The scan knows no box, so its result is held against the half extents on each axis here.
    if (!ref || glm::any(glm::greaterThan(glm::abs(found - point), halfExtents))) return 0;
    nearest = found;
    return ref;
  }
  dtPolyRef ref = 0;
  float out[3] = {point.x, point.y, point.z};
  if (dtStatusFailed(query_->findNearestPoly(raw(point), raw(halfExtents), filter_.get(), &ref, out)) || !ref)
    return 0;
  nearest = Vec3(out[0], out[1], out[2]);
  return ref;
}

// Looks at every ground polygon the filter lets through, so its cost grows with the mesh but not
// with distance. Needs query_ and mesh_ to be set.
unsigned int NavigationSystem::nearestPolyByScan(Vec3 point, Vec3& nearest) const {
  const dtNavMesh& mesh = mesh_->mesh();
  double best = std::numeric_limits<double>::infinity();
  dtPolyRef bestRef = 0;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly* poly = &tile->polys[i];
      // A reference is the tile's base with the polygon's index in the low bits.
      const dtPolyRef ref = base | static_cast<dtPolyRef>(i);
      // The filter's own test is not exported by the Detour library; this is what it checks.
      const bool passes = (poly->flags & filter_->getIncludeFlags()) != 0 && (poly->flags & filter_->getExcludeFlags()) == 0;
      if (poly->getType() != DT_POLYTYPE_GROUND || !passes) continue;
      float c[3];
      if (dtStatusFailed(query_->closestPointOnPoly(ref, raw(point), c, nullptr))) continue;
      // In doubles: from far away, floats cannot tell the nearer polygon.
      const double d = glm::distance(glm::dvec3(point), glm::dvec3(c[0], c[1], c[2]));
      if (d < best) {
        best = d;
        bestRef = ref;
        nearest = Vec3(c[0], c[1], c[2]);
      }
    }
  }
  return bestRef;
}

// Tries growing boxes, half extents (1, 2, 1), then (4, 8, 4) and so on up to largestQueryBox, and
// scans the whole mesh only if all of them are empty.
unsigned int NavigationSystem::nearestPolyAnywhere(Vec3 point, Vec3& nearest) const {
  if (!query_) return 0;
  for (Vec3 extents(1, 2, 1); extents.x <= limits_.largestQueryBox; extents *= 4.0f) {
    dtPolyRef ref = nearestPoly(point, extents, nearest);
    if (!ref) continue;
    // The box found something; a cube as wide as that distance holds anything nearer.
    const float d = glm::distance(point, nearest);
    // A hit beyond the shortest half extent may not be the nearest. If the first box finds a point
    // 1.8 away in a corner, another 1.2 away along x lies outside it, so a cube of half width 1.8
    // is searched as well.
    if (d <= std::min({extents.x, extents.y, extents.z})) return ref;
    Vec3 better;
    if (dtPolyRef r2 = nearestPoly(point, Vec3(d), better); r2 && glm::distance(point, better) < d) {
      nearest = better;
      return r2;
    }
    return ref;
  }
  return nearestPolyByScan(point, nearest);
}

std::optional<Vec3> NavigationSystem::samplePosition(Vec3 point, float maxDistance) {
  bakePending();
  // Written as a negation so that NaN is refused along with negative distances. The sum is not
  // finite as soon as one coordinate isn't, so one test covers all three.
  if (!(maxDistance >= 0) || !std::isfinite(point.x + point.y + point.z)) return std::nullopt;
  Vec3 nearest;
  if (!nearestPoly(point, Vec3(maxDistance), nearest)) return std::nullopt;
  // The search covers a cube, whose corners reach farther than the distance: with 4 allowed, a
  // point offset by (3, 0, 3) is inside the cube but 4.24 away.
  if (glm::distance(point, nearest) > maxDistance) return std::nullopt;
  return nearest;
}

std::optional<Vec3> NavigationSystem::nearestPoint(Vec3 point) {
  bakePending();
  if (!std::isfinite(point.x + point.y + point.z)) return std::nullopt;
  Vec3 nearest;
  if (!nearestPolyAnywhere(point, nearest)) return std::nullopt;
  return nearest;
}

std::optional<Vec3> NavigationSystem::randomPointAround(Vec3 center, float radius) {
  bakePending();
  if (!(radius >= 0) || !std::isfinite(center.x + center.y + center.z)) return std::nullopt;
  Vec3 start;
  // Minimum half sizes let a tiny or zero radius still find ground a little off the centre, above
  // all up and down.
  const dtPolyRef startRef = nearestPoly(center, Vec3(std::max(radius, 0.5f), std::max(radius, 2.0f), std::max(radius, 0.5f)), start);
  if (!startRef) return std::nullopt;
  // Ignores height, so the radius is a circle seen from above, also on slopes.
  auto flatDistance = [&](Vec3 p) { return glm::length(Vec2(p.x - center.x, p.z - center.z)); };
  // Detour picks a polygon touched by the circle, then a point in it: retry the few that fall outside.
  for (int attempt = 0; attempt < 16; ++attempt) {
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(query_->findRandomPointAroundCircle(startRef, raw(start), radius, filter_.get(), engineRandom,
                                                           &ref, pt)))
      break;
    const Vec3 p(pt[0], pt[1], pt[2]);
    if (flatDistance(p) <= radius) return p;
  }
  // The start polygon may have been found outside the circle, because of the minimum box, so the
  // fallback is tested too.
  if (flatDistance(start) <= radius) return start;
  return std::nullopt;
}

std::optional<NavPath> NavigationSystem::findPath(Vec3 from, Vec3 to) {
  bakePending();
  Vec3 start, end;
  // Both ends snap to the mesh from however far away, so `complete` speaks of the point nearest to
  // `to`, not of `to` itself.
  const dtPolyRef startRef = nearestPolyAnywhere(from, start);
  const dtPolyRef endRef = nearestPolyAnywhere(to, end);
  if (!startRef || !endRef) return std::nullopt;
  const int maxPolys = limits_.maxPathPolygons, maxCorners = limits_.maxPathCorners;
  std::vector<dtPolyRef> polys(static_cast<size_t>(maxPolys));
  int count = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, raw(start), raw(end), filter_.get(), polys.data(), &count, maxPolys);
  if (dtStatusFailed(status) || count == 0) return std::nullopt;
  NavPath path;
  path.complete = polys[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  // The route stopped short, either because the target can't be reached or because maxPathPolygons
  // ran out. The end moves onto the last polygon so that the corners stay on the route found.
  if (polys[count - 1] != endRef) {
    float closest[3];
    query_->closestPointOnPoly(polys[count - 1], raw(end), closest, nullptr);
    end = Vec3(closest[0], closest[1], closest[2]);
  }
  std::vector<float> corners(static_cast<size_t>(maxCorners) * 3);
  int cornerCount = 0;
  query_->findStraightPath(raw(start), raw(end), polys.data(), count, corners.data(), nullptr, nullptr, &cornerCount,
                           maxCorners);
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return path;
}

// --- agents ---------------------------------------------------------------------------------

void NavigationSystem::addAgent(NavMeshAgent& agent) {
  // Remembers the agent's own position in the list, so that removal needs no search.
  agent.slot_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
  agent.placeTried_ = false;
  // During a scene load the mesh may not be baked yet; the bake places every agent. An agent
  // that is not near the mesh yet is told so only if it is still away at the next step: a
  // clone is often enabled at its template's spot before the game puts it in its place.
  if (!pendingBake_) place(agent, true);
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
  if (agent.slot_ < 0) return;
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  NavMeshAgent* last = agents_.back();
  // The last agent fills the gap: with four agents, removing slot 1 moves the one from slot 3
  // there. If the agent is itself the last, these lines change nothing, which is why its slot is
  // set to -1 only after them.
  agents_[agent.slot_] = last;
  last->slot_ = agent.slot_;
  agents_.pop_back();
  agent.slot_ = -1;
}

bool NavigationSystem::place(NavMeshAgent& agent, bool quiet) {
  // Returns whether the agent is in the crowd, so calling it again for a placed agent does no
  // harm.
  if (!crowd_ || agent.crowdIndex_ >= 0) return agent.crowdIndex_ >= 0;
  const Vec3 standing = agent.transform().position();
  const Vec3 onMesh = standing - Vec3(0, agent.baseOffset, 0);
  Vec3 nearest;
  // The point was lowered by baseOffset; the box grows by the same amount so that an agent
  // standing right on the mesh is still found.
  if (!nearestPoly(onMesh, placeBox(agent) + Vec3(0, std::abs(agent.baseOffset), 0), nearest)) {
    if (quiet) return false;
    // Warns once per position: an agent that stays put is not reported at each attempt, one that
    // moved and failed again is.
    if (!agent.placeTried_ || agent.triedAt_ != standing)
      logWarning("navigation agent on {}: no navigation mesh near ({:.2f}, {:.2f}, {:.2f})",
                 agent.gameObject().name(), standing.x, standing.y, standing.z);
    agent.placeTried_ = true;
    agent.triedAt_ = standing;
    return false;
  }
  const dtCrowdAgentParams params =
      NavCrowdTuning::agentParams(agent.radius, agent.height, agent.speed, agent.acceleration, agent.avoidanceQuality,
                                  agent.smoothPath);
  int index = crowd_->addAgent(raw(nearest), &params);
  if (index < 0) {
    rebuildCrowd(crowdCapacity_ * 2);
    index = crowd_->addAgent(raw(nearest), &params);
  }
  if (index < 0) return false;
  agent.crowdIndex_ = index;
  agent.placeTried_ = false;
  agent.applied_ = {};
  agent.pushParams(true);
  agent.writeTransform(0);
  // A destination given before the agent was in the crowd is requested only now.
  if (agent.hasDestination_) agent.requestPath();
  return true;
}

// Half extents scaled to the agent, with lower limits so that a small one still finds ground near
// it.
Vec3 NavigationSystem::placeBox(const NavMeshAgent& agent) const {
  const float side = std::max(agent.radius * 2, limits_.placeMinHalfWidth);
  return Vec3(side, std::max(agent.height, limits_.placeMinHalfHeight), side);
}

// Moves the agent within the crowd, keeping its index. When it isn't placed or no mesh is near the
// point, returns false with nothing changed.
bool NavigationSystem::teleport(NavMeshAgent& agent, Vec3 point) {
  if (!crowd_ || agent.crowdIndex_ < 0) return false;
  Vec3 nearest;
  const dtPolyRef ref = nearestPoly(point, placeBox(agent), nearest);
  if (!ref) return false;
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
  // The corridor must begin at the polygon under the new position. The boundary, neighbours and
  // corners below were worked out for the old spot and are emptied for the same reason.
  ag->corridor.reset(ref, raw(nearest));
  ag->boundary.reset();
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  ag->topologyOptTime = 0;
  ag->nneis = 0;
  ag->ncorners = 0;
  ag->desiredSpeed = 0;
  dtVcopy(ag->npos, raw(nearest));
  // Without zeroing these, the agent would carry its old motion into the new place.
  dtVset(ag->disp, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  agent.writeTransform(0);
  // Resetting the corridor dropped the old route, so it is planned anew from here.
  if (agent.hasDestination_) agent.requestPath();
  return true;
}

// A Detour crowd has a fixed capacity from init(), so growing it means making a new one and
// carrying the agents over.
void NavigationSystem::rebuildCrowd(int capacity) {
  struct Kept {
    NavMeshAgent* agent;
    Vec3 position, velocity;
  };
  // Copied by value before the reset below, which frees the crowd's agent records.
  std::vector<Kept> kept;
  if (crowd_)
    for (NavMeshAgent* a : agents_)
      if (const dtCrowdAgent* ag = a->crowdAgent())
        kept.push_back({a, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), Vec3(ag->vel[0], ag->vel[1], ag->vel[2])});
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;

  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(capacity, limits_.crowdMaxAgentRadius, &mesh_->mesh())) {
    logError("navigation: making a crowd of {} agents failed", capacity);
    crowd_.reset();
    // With the crowd gone, placing and stepping return early until a new mesh brings another.
    crowdCapacity_ = 0;
    return;
  }
  NavCrowdTuning::configure(*crowd_);
  crowdCapacity_ = capacity;
  for (const Kept& k : kept) {
    const dtCrowdAgentParams params =
        NavCrowdTuning::agentParams(k.agent->radius, k.agent->height, k.agent->speed, k.agent->acceleration,
                                    k.agent->avoidanceQuality, k.agent->smoothPath);
    k.agent->crowdIndex_ = crowd_->addAgent(raw(k.position), &params);
    // An agent the new crowd refused keeps its negative index and counts as not placed.
    if (k.agent->crowdIndex_ < 0) continue;
    // addAgent() starts an agent at rest; restoring the velocity keeps it from stopping visibly
    // when the crowd grows.
    dtVcopy(crowd_->getEditableAgent(k.agent->crowdIndex_)->vel, raw(k.velocity));
    k.agent->applied_ = {};
    k.agent->pushParams(true);
    // Routes live in the old crowd and are not copied, so they are asked for again.
    if (k.agent->hasDestination_) k.agent->requestPath();
  }
}

}  // namespace ws
