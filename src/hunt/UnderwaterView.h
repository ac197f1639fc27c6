#pragma once
// The look under a water surface. On the water's object: while the camera that draws the screen
// (the hunter's, or the bullet camera following a shot into the lake) is below the surface, the
// `underwater` atmosphere (a dim blue, thick fog) is in force; above it, the ground's own again.
// Without it a shot into the lake showed the fish floating over what looked like grass.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Camera;
class RenderSettings;

class UnderwaterView : public Component {
 public:
  Ref<RenderSettings> underwater;  // kept disabled while the view is above the water

  void start() override;
  void lateUpdate() override;
  // Whether the screen's view is under this object's surface now.
  bool Under() const;

 private:
  const Camera* ScreenCamera() const;
};

}  // namespace ws
