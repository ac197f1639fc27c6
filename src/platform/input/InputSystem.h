#pragma once
// Keyboard, mouse and touch state for one frame, read by game code and the interface.
//
// Screen coordinates: pixels, origin at the BOTTOM LEFT of the screen, y upwards (as touch
// positions are on a phone). The interface draws from the top left: convert with
// ScreenCoords::toTopLeft(point, screenHeight).
//
// On a desktop the primary mouse button is touch 0 (Began, Moved, Stationary, Ended) and the
// mouse movement its delta; real touch events are used when the device has them, their first
// finger also acting as the primary button. Named axes: "Horizontal" (A/D, left/right),
// "Vertical" (S/W, down/up), "Mouse X", "Mouse Y" (mouse movement x 0.1), "Mouse ScrollWheel";
// buttons "Fire1" (left ctrl, mouse 0), "Fire2" (left alt, mouse 1), "Fire3" (left shift,
// mouse 2), "Jump" (space).
//
// The secondary mouse button pressed while no button is held is the finger as well (it raises
// the scope and fires on release); pressed while the primary is held it is button 1.
//
// A game controller goes the same way (GamepadMapper): its triggers press and lift the finger,
// its right stick moves the pointer.
//
// Events are taken in order each frame; a press and its release that arrive within one frame
// are seen on two frames, so no press is ever missed.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/CursorLockMode.h"
#include "platform/input/GamepadMapper.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"
#include "platform/scene/EngineSystem.h"

namespace ws {

class Engine;

class InputSystem : public EngineSystem {
 public:
  // After the render system's window events, before the interface's pointer events.
  static constexpr int kOrder = -100;
  static constexpr int kMouseButtons = 3;
  static constexpr float kMouseAxisScale = 0.1f;

  explicit InputSystem(Engine& engine);
  int order() const override { return kOrder; }
  void inputStep() override;

  // Adds an event to be taken at the next frame's input step.
  void submit(const InputEvent& e) { queued_.push_back(e); }
  ScriptedInput& scripted() { return scripted_; }
  // Reads the desktop's events when a window is open (on by default).
  void setReadDesktop(bool on) { readDesktop_ = on; }
  // Shown each frame the events that arrived since the last one (submitted, desktop and
  // scripted, in the order they are taken), before they are taken: what a recording keeps.
  // Submitting the same events before the same frames plays the input back exactly.
  void setArrivalObserver(std::function<void(const std::vector<InputEvent>&)> observer) {
    arrivals_ = std::move(observer);
  }

  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseDelta() const { return mouse_ - mouseAtFrameStart_; }
  Vec2 mouseScrollDelta() const { return scroll_; }
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool touchSupported() const { return sawRealTouch_; }

  bool getKey(Key k) const { return held_[index(k)]; }
  bool getKeyDown(Key k) const { return down_[index(k)]; }
  bool getKeyUp(Key k) const { return up_[index(k)]; }
  bool anyKey() const;

  // Smoothed for keys (ramps at 3 units per second, snaps through zero on reversal).
  float getAxis(const std::string& name);
  float getAxisRaw(const std::string& name);
  bool getButton(const std::string& name);
  bool getButtonDown(const std::string& name);
  bool getButtonUp(const std::string& name);

  // What the game asks of the cursor.
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }
  void setCursorLockState(CursorLockMode mode) { lockState_ = mode; }
  CursorLockMode cursorLockState() const { return lockState_; }
  // The interface says each frame whether the pointer is over something it can use: a hidden
  // cursor shows there, so the mouse never stops working as the finger.
  void setPointerOverInteractive(bool over) { overInteractive_ = over; }
  bool cursorShown() const { return cursorVisible_ || overInteractive_; }

 private:
  struct VirtualAxis {
    std::string name;
    std::vector<Key> negative, positive;
    int mouseButton = -1;
    int mouseAxis = -1;  // 0 x, 1 y, 2 scroll wheel
    float smoothed = 0;
  };
  struct Finger {
    int id;
    Vec2 position, atFrameStart;
    bool began = false, ended = false;
  };
  static size_t index(Key k) { return static_cast<size_t>(k); }
  VirtualAxis* axis(const std::string& name);
  bool takeEvent(const InputEvent& e);
  // The button an event presses or lifts: the secondary one alone acts as the finger; -1: none.
  int fingerButton(const InputEvent& e) const;
  void setButton(int button, bool pressed);
  void setKey(Key k, bool pressed);
  void buildTouches();
  void smoothAxes(float dt);
  float rawValue(const VirtualAxis& a) const;
  bool axisHeld(const VirtualAxis& a) const;

  Engine& engine_;
  ScriptedInput scripted_;
  std::vector<InputEvent> queued_;
  size_t carried_ = 0;  // events of queued_ left over from an earlier frame
  bool readDesktop_ = true;
  std::function<void(const std::vector<InputEvent>&)> arrivals_;

  Vec2 mouse_{0}, mouseAtFrameStart_{0}, scroll_{0};
  std::array<bool, kMouseButtons> buttonHeld_{}, buttonDown_{}, buttonUp_{};
  bool secondaryIsFinger_ = false;
  GamepadMapper gamepad_;  // a game controller, played as the finger
  std::vector<InputEvent> fromGamepad_;  // the secondary button, pressed alone, holds the finger
  std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{};
  std::vector<Finger> fingers_;
  int primaryFinger_ = -1;
  bool sawRealTouch_ = false;
  std::vector<Touch> touches_;
  // What changed state this frame; a second change waits for the next frame.
  std::set<int> changedButtons_, changedKeys_, changedFingers_;

  std::vector<VirtualAxis> axes_;
  std::set<std::string> unknownReported_;
  bool cursorVisible_ = true;
  CursorLockMode lockState_ = CursorLockMode::None;
  bool overInteractive_ = false;
  bool appliedShown_ = true;
  CursorLockMode appliedLock_ = CursorLockMode::None;
};

}  // namespace ws
