#pragma once
// Placed once in a scene: the agent size and reach the scene's navigation mesh is baked for.
// Enabling it asks the navigation system for a bake of the scene's NavMeshSource geometry.
#include "platform/nav/NavBakeSettings.h"
#include "platform/scene/Component.h"

namespace ws {

class NavMeshSettings : public Component {
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.1f;
  int tileSize = 128;
  bool useCache = true;  // keep the baked mesh in the navigation system's cache folder

  NavBakeSettings bakeSettings() const;
  // Bakes again at the next need, after the scene's static geometry changed.
  void rebake();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace ws
