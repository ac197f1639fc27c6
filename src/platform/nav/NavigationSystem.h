#pragma once
// The navigation of one engine: the current mesh, queries over it, and the crowd that moves
// every enabled NavMeshAgent once a frame by the game's delta (nothing moves at time scale 0).
// A scene's NavMeshSettings asks for a bake of its NavMeshSource geometry; the bake runs at the
// first need (a query, an agent that must move, or the next frame), once the whole scene is in
// place.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavLimits.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavPath.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ws {

class Engine;
class NavMeshAgent;
class NavMeshSettings;

class NavigationSystem : public EngineSystem {
 public:
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;

  void navigationStep() override;

  // The mesh in use; setting one puts every enabled agent on it.
  void setNavMesh(std::shared_ptr<NavMeshData> mesh);
  std::shared_ptr<NavMeshData> navMesh();
  void clearNavMesh();
  // Where scene bakes are cached; empty (the default) bakes every time.
  void setCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }

  void requestBake(NavMeshSettings& settings);
  void forgetBake(NavMeshSettings& settings);
  // Runs a requested bake now; errors are logged with the scene and object.
  void bakePending();

  // The nearest point of the mesh within `maxDistance` of `point`, or none.
  std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);
  // The nearest point of the mesh however far it is; none only without a mesh.
  std::optional<Vec3> nearestPoint(Vec3 point);
  // A random point of the mesh reachable from near `center`, within `radius` of it horizontally.
  std::optional<Vec3> randomPointAround(Vec3 center, float radius);
  // From the mesh point nearest `from` to the reachable point nearest `to`.
  std::optional<NavPath> findPath(Vec3 from, Vec3 to);

  const NavLimits& limits() const { return limits_; }
  int agentCount() const { return static_cast<int>(agents_.size()); }
  dtCrowd* crowd() const { return crowd_.get(); }
  dtNavMeshQuery* query() const { return query_.get(); }

 private:
  friend class NavMeshAgent;
  struct DetourFree {
    void operator()(dtCrowd* c) const;
    void operator()(dtNavMeshQuery* q) const;
  };

  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  // Puts an enabled agent into the crowd near where its transform stands; unless `quiet`, a
  // failure is logged once for each spot it is tried at.
  bool place(NavMeshAgent& agent, bool quiet = false);
  // Moves a placed agent to the mesh point nearest `point` at once.
  bool teleport(NavMeshAgent& agent, Vec3 point);
  // Half extents of the box an agent is looked for on the mesh in, around its feet.
  Vec3 placeBox(const NavMeshAgent& agent) const;
  bool boxTouchesMesh(Vec3 center, Vec3 halfExtents) const;
  // The polygon nearest `point` within the box, or 0.
  unsigned int nearestPoly(Vec3 point, Vec3 halfExtents, Vec3& nearest) const;
  unsigned int nearestPolyByScan(Vec3 point, Vec3& nearest) const;
  unsigned int nearestPolyAnywhere(Vec3 point, Vec3& nearest) const;
  void rebuildCrowd(int capacity);
  const dtQueryFilter& filter() const { return *filter_; }

  Engine& engine_;
  const NavLimits limits_;
  std::shared_ptr<NavMeshData> mesh_;
  std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
  std::unique_ptr<dtCrowd, DetourFree> crowd_;
  std::unique_ptr<dtQueryFilter> filter_;
  int crowdCapacity_ = 0;
  std::vector<NavMeshAgent*> agents_;  // enabled agents; each removes itself when disabled
  Ref<NavMeshSettings> pendingBake_;
  Ref<NavMeshSettings> bakedFrom_;
  std::filesystem::path cacheFolder_;
};

}  // namespace ws
