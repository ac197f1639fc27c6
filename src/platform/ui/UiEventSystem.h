#pragma once
// Sends pointer events to the interface after the input of the frame is read: enter and exit as
// the pointer moves over elements, down and up, click (a press released over the element it
// went down on), and begin-drag, drag and end-drag once a press has moved past the drag
// threshold (a press that became a drag is no click). Events go to the topmost element under
// the pointer that catches it (canvas sorting order, then later siblings above earlier ones)
// and from there up to the nearest parent with a handler.
#include <functional>
#include <map>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiPointer.h"

namespace ws {

class Engine;
class GameObject;
class UiFrame;

class UiEventSystem : public EngineSystem {
 public:
  using PointerSource = std::function<std::vector<UiPointer>()>;

  explicit UiEventSystem(Engine& engine);
  int order() const override { return 100; }  // after the input system
  void inputStep() override;

  float dragThreshold = 10;  // screen pixels

  // Where the pointer states come from each frame. By default: the pointers fed below if any
  // were, else the input system's mouse (or its touches on a touch screen).
  void setPointerSource(PointerSource source) { source_ = std::move(source); }
  // The state of a pointer from the next frame on; its pressed and released flags count once.
  void feedPointer(const UiPointer& pointer);

  // Whether the pointer was over an element that catches it when events were last sent.
  bool isPointerOverUi(int pointerId = 0) const;
  GameObject* hoveredObject(int pointerId = 0) const;
  // Lays the interface out and sends the events for these pointer states now.
  void process(const std::vector<UiPointer>& pointers);

  // Holds pointer input back while a screen changes, an overlay plays or a panel opens: a press
  // that begins meanwhile reaches nothing, and stays spent until it is let go, so a click meant
  // for one screen never lands on the next. A hold ends when `held` says so, or after
  // `limitSeconds` of real time at the latest.
  void holdInputWhile(std::function<bool()> held, float limitSeconds = 10);
  // Holds for a stretch of real time.
  void holdInputFor(float realSeconds);
  bool inputHeld() const;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> enter, rawPress, press, clickTarget, drag;
    bool down = false;
    bool dragging = false;
    bool known = false;
    bool overUi = false;
    bool spent = false;  // went down while input was held: nothing hears it until it is let go
    Vec2 lastPosition{0};
  };
  struct Hold {
    std::function<bool()> held;
    double until = 0;  // unscaled seconds since the engine started
  };

  std::vector<UiPointer> takeFed();
  std::vector<UiPointer> fromInput() const;
  void reportToInput() const;
  void processPointer(const UiPointer& pointer, const UiFrame& frame);
  void hover(PointerState& st, GameObject* target);
  void press(PointerState& st, GameObject* hit);
  void move(PointerState& st);
  void release(PointerState& st, GameObject* hit);
  void refreshData(PointerState& st);
  void dropEndedHolds();

  Engine& engine_;
  PointerSource source_;
  std::map<int, UiPointer> fed_;
  std::map<int, PointerState> states_;
  std::vector<Hold> holds_;
};

}  // namespace ws
