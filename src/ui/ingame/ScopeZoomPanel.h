#pragma once
// The scope's magnification on the hunt display ("4.0×" beside the crosshair while the scope is
// up) and, on a touch screen, two small buttons beside the scope that step it, since a touch
// screen has no wheel and its one finger is busy aiming.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Button;
class GameObject;
class ScopeZoom;
class ScopedWeapon;
class Text;

class ScopeZoomPanel : public Component {
 public:
  Ref<GameObject> readout;     // shown with the scope up
  Ref<Text> magnification;     // "4.0×"
  Ref<GameObject> buttons;     // the two touch buttons, shown on a touch screen during the hunt
  Ref<Button> zoomIn;
  Ref<Button> zoomOut;

  void start() override;
  void lateUpdate() override;

 private:
  // The hunt's weapon when it is a scoped one with a zoom, else null.
  static ScopedWeapon* Weapon();
  static ScopeZoom* Zoom();
};

}  // namespace ws
