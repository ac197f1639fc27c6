#pragma once
// Base of the controls the player uses (buttons, toggles, sliders): whether it can be used, and
// a tint on its target graphic that shows the state (normal, under the pointer, pressed,
// disabled).
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace ws {

class Graphic;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when not set
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, and no canvas group above forbids it.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onDisable() override;

  // Brings the look up to date; the layout pass calls it every frame, saying whether the
  // canvas groups above allow interaction.
  virtual void refreshLook(bool groupsAllow);

 protected:
  Graphic* shownGraphic() const;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace ws
