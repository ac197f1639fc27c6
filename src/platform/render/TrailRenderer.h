#pragma once
// A ribbon left behind a moving object, such as a bullet's trail ("TrailRenderer" in content).
// Points older than `time` seconds of game time fall away; the ribbon turns to face the camera.
//   {"type": "TrailRenderer", "time": 0.5, "startWidth": 0.05, "endWidth": 0,
//    "startColor": [1, 1, 1, 0.8], "endColor": [1, 1, 1, 0], "minVertexDistance": 0.1}
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

struct TrailPoint {
  Vec3 position;
  double time;  // game time it was laid down
};

class TrailRenderer : public Component {
 public:
  float time = 5;
  float startWidth = 1;  // at the object
  float endWidth = 0;    // at the oldest point
  Vec4 startColor{1};
  Vec4 endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void clear();
  // Points from the oldest to the newest; the object's current position ends the ribbon.
  const std::vector<TrailPoint>& points() const { return points_; }
  // Triangles of the ribbon seen from `eye`, three vertices each, with their colours.
  void buildRibbon(Vec3 eye, std::vector<Vec3>& positions, std::vector<Vec4>& colors) const;

  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace ws
