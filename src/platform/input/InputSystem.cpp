/*
 * Merges submitted, desktop, scripted and controller events into one frame's keys, buttons,
 * touches and axes. inputStep has to run once per frame before anything is read: it wipes the last
 * frame's edges, gathers the events and hands them in order to takeEvent. The changed sets, filled
 * by setButton, setKey and the touch cases, let takeEvent refuse a second change of the same
 * thing; the refused event and all behind it wait for the next frame. Touches and smoothed axes
 * are derived last, and the getters just read the result.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/input/SdlInputSource.h"
#include "platform/scene/Engine.h"

namespace ws {

namespace {
constexpr float kAxisSensitivity = 3;
constexpr float kAxisGravity = 3;

// Lands exactly on the target once it is within one step, so a value never overshoots or trembles
// around it. At 60 frames a second the step is 3 / 60 = 0.05, so going from 0 to 1 takes about 20
// frames.
float moveTowards(float v, float target, float step) {
  if (std::abs(target - v) <= step) return target;
  return v + (target > v ? step : -step);
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  // After the two key lists come the mouse button and the mouse axis, where -1 means none. The
  // mouse axes therefore pass -1 for the button first, and Jump leaves both at their defaults.
  axes_ = {
      {"Horizontal", {Key::A, Key::LeftArrow}, {Key::D, Key::RightArrow}},
      {"Vertical", {Key::S, Key::DownArrow}, {Key::W, Key::UpArrow}},
      {"Mouse X", {}, {}, -1, 0},
      {"Mouse Y", {}, {}, -1, 1},
      {"Mouse ScrollWheel", {}, {}, -1, 2},
      {"Fire1", {}, {Key::LeftControl}, 0},
      {"Fire2", {}, {Key::LeftAlt}, 1},
      {"Fire3", {}, {Key::LeftShift}, 2},
      {"Jump", {}, {Key::Space}},
  };
}

void InputSystem::inputStep() {
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  down_.fill(false);
  up_.fill(false);
  scroll_ = Vec2(0);
  mouseAtFrameStart_ = mouse_;
  changedButtons_.clear();
  changedKeys_.clear();
  changedFingers_.clear();
  // A lifted finger is kept through the frame it ended in so buildTouches can report Ended; it
  // goes only now, before new events are taken.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) {
    f.began = false;
    f.atFrameStart = f.position;
  }

  // Events held back last frame sit at the front, so they are taken before anything newer. The
  // clear gives the moved-from vector a known empty state for the leftovers stored further down.
  std::vector<InputEvent> events = std::move(queued_);
  queued_.clear();
  if (readDesktop_) SdlInputSource::poll(events);
  scripted_.nextFrame(mouse_, events);
  if (arrivals_) {
    // The first carried_ events were already shown to the observer on the frame they arrived. With
    // 2 carried over and 5 in all, it sees the last 3.
    std::vector<InputEvent> arrived(events.begin() + static_cast<std::ptrdiff_t>(std::min(carried_, events.size())),
                                    events.end());
    arrivals_(arrived);
  }
  carried_ = 0;
  // Stopping at the first refusal, rather than skipping it, keeps the order. If Space goes down
  // and up in one batch, the press is taken now and the release, with everything after it, is seen
  // next frame.
  for (size_t i = 0; i < events.size(); ++i)
    if (!takeEvent(events[i])) {
      queued_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      carried_ = queued_.size();
      break;
    }

  // What the controller did arrives as pointer and key events at the next frame.
  gamepad_.frame(mouse_, fromGamepad_);
  queued_.insert(queued_.end(), fromGamepad_.begin(), fromGamepad_.end());
  fromGamepad_.clear();
  // Added after the frame's start position was saved, so stick movement counts in mouseDelta, and
  // before buildTouches, so a touch made from the mouse moves with it.
  mouse_ += gamepad_.stickMove(engine_.time().unscaledDeltaTime());
  buildTouches();
  smoothAxes(engine_.time().unscaledDeltaTime());
  bool shown = cursorShown();
  // The cursor is passed on only when the wanted state differs from the one last applied.
  if (shown != appliedShown_ || lockState_ != appliedLock_) {
    SdlInputSource::applyCursor(shown, lockState_);
    appliedShown_ = shown;
    appliedLock_ = lockState_;
  }
}

// Returns false when the event must wait for the next frame, and then no button, key, finger or
// pointer state has been altered, so it can be offered again. Events that are ignored return true,
// otherwise they would block the queue.
bool InputSystem::takeEvent(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  auto buttonBusy = [&](int b) { return changedButtons_.count(b) > 0; };
  switch (e.kind) {
    case Kind::PointerMove:
      mouse_ = e.position;
      return true;
    case Kind::PointerDown:
    case Kind::PointerUp: {
      if (e.button < 0 || e.button >= kMouseButtons) return true;
      const int button = fingerButton(e);
      if (button < 0) return true;
      if (buttonBusy(button)) return false;
      mouse_ = e.position;
      // Remembers that button 0 is being held by the secondary button, until that button's release
      // clears it. It is set only after the busy check, so a press that has to wait leaves no
      // trace.
      if (e.button == 1 && button == 0) secondaryIsFinger_ = e.kind == Kind::PointerDown;
      setButton(button, e.kind == Kind::PointerDown);
      return true;
    }
    case Kind::TouchDown: {
      sawRealTouch_ = true;
      // The first finger down while there is no primary takes the role. When it lifts, fingers
      // still down are not promoted; the next new one is.
      bool primary = primaryFinger_ < 0;
      // A primary finger also drives button 0, so it waits if that button already changed this
      // frame, even when the finger itself did not.
      if (changedFingers_.count(e.finger) || (primary && buttonBusy(0))) return false;
      changedFingers_.insert(e.finger);
      fingers_.push_back({e.finger, e.position, e.position, true, false});
      if (primary) {
        primaryFinger_ = e.finger;
        mouse_ = e.position;
        setButton(0, true);
      }
      return true;
    }
    case Kind::TouchMove:
      for (Finger& f : fingers_)
        if (f.id == e.finger && !f.ended) f.position = e.position;
      if (e.finger == primaryFinger_) mouse_ = e.position;
      return true;
    case Kind::TouchUp: {
      bool primary = e.finger == primaryFinger_;
      if (changedFingers_.count(e.finger) || (primary && buttonBusy(0))) return false;
      changedFingers_.insert(e.finger);
      for (Finger& f : fingers_)
        if (f.id == e.finger && !f.ended) {
          f.position = e.position;
          f.ended = true;
        }
      if (primary) {
        mouse_ = e.position;
        setButton(0, false);
        primaryFinger_ = -1;
      }
      return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
      // Count is the size of the key arrays, so letting it through would index past their end.
      if (e.key == Key::None || e.key == Key::Count) return true;
      if (changedKeys_.count(static_cast<int>(e.key))) return false;
      setKey(e.key, e.kind == Kind::KeyDown);
      return true;
    case Kind::Scroll:
      scroll_ += e.scroll;
      return true;
    case Kind::GamepadAxis:
    case Kind::GamepadDown:
    case Kind::GamepadUp:
      // What the mapper produces collects in fromGamepad_, which inputStep queues for the next
      // frame.
      gamepad_.take(e, mouse_, fromGamepad_);
      return true;
  }
  return true;
}

int InputSystem::fingerButton(const InputEvent& e) const {
  // The secondary button pressed on its own is the finger too; pressed while the primary is
  // held it stays itself (it takes back a shot being aimed).
  if (e.button == 1 && e.kind == InputEvent::Kind::PointerDown && !buttonHeld_[0] && !buttonHeld_[1]) return 0;
  // The release follows the role its press was given, so it lifts button 0 and not button 1, which
  // never went down.
  if (e.button == 1 && e.kind == InputEvent::Kind::PointerUp && secondaryIsFinger_) return 0;
  // While the secondary button is the finger, the primary one neither presses nor lifts it.
  if (e.button == 0 && secondaryIsFinger_) return -1;
  return e.button;
}

// A repeat of the current state leaves no edge and no changed mark, so it does not delay later
// events. The button must already be in range.
void InputSystem::setButton(int b, bool pressed) {
  auto i = static_cast<size_t>(b);
  if (buttonHeld_[i] == pressed) return;
  buttonHeld_[i] = pressed;
  (pressed ? buttonDown_ : buttonUp_)[i] = true;
  changedButtons_.insert(b);
}

void InputSystem::setKey(Key k, bool pressed) {
  size_t i = index(k);
  if (held_[i] == pressed) return;
  held_[i] = pressed;
  (pressed ? down_ : up_)[i] = true;
  changedKeys_.insert(static_cast<int>(k));
}

void InputSystem::buildTouches() {
  touches_.clear();
  float dt = engine_.time().unscaledDeltaTime();
  // Real fingers replace the mouse touch. The primary finger also holds button 0, so going on
  // would report it a second time.
  if (!fingers_.empty()) {
    for (const Finger& f : fingers_) {
      Touch t;
      t.fingerId = f.id;
      t.position = f.position;
      // A finger that lands and slides within one frame reports no movement yet. Later, going from
      // (100, 100) to (110, 100) gives (10, 0).
      t.deltaPosition = f.began ? Vec2(0) : f.position - f.atFrameStart;
      t.deltaTime = dt;
      // Began and Ended are tested before movement, so a finger that moves as it lifts is Ended
      // but keeps its delta.
      t.phase = f.began ? TouchPhase::Began
                : f.ended ? TouchPhase::Ended
                : t.deltaPosition != Vec2(0) ? TouchPhase::Moved
                : TouchPhase::Stationary;
      touches_.push_back(t);
    }
    return;
  }
  // The release edge keeps the touch alive for one more frame, in which it is reported as Ended.
  if (!buttonHeld_[0] && !buttonUp_[0]) return;
  Touch t;
  t.position = mouse_;
  t.deltaPosition = buttonDown_[0] ? Vec2(0) : mouseDelta();
  t.deltaTime = dt;
  t.phase = buttonDown_[0] ? TouchPhase::Began
            : buttonUp_[0] ? TouchPhase::Ended
            : t.deltaPosition != Vec2(0) ? TouchPhase::Moved
            : TouchPhase::Stationary;
  touches_.push_back(t);
}

bool InputSystem::getMouseButton(int b) const { return b >= 0 && b < kMouseButtons && buttonHeld_[static_cast<size_t>(b)]; }
bool InputSystem::getMouseButtonDown(int b) const {
  return b >= 0 && b < kMouseButtons && buttonDown_[static_cast<size_t>(b)];
}
bool InputSystem::getMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && buttonUp_[static_cast<size_t>(b)]; }

bool InputSystem::anyKey() const {
  for (bool h : held_)
    if (h) return true;
  return buttonHeld_[0] || buttonHeld_[1] || buttonHeld_[2];
}

InputSystem::VirtualAxis* InputSystem::axis(const std::string& name) {
  for (VirtualAxis& a : axes_)
    if (a.name == name) return &a;
  // The insert succeeds only the first time a name is seen, so a bad name asked for every frame is
  // logged once. The callers turn the null into 0 or false.
  if (unknownReported_.insert(name).second)
    logError("input: no axis or button named \"{}\" (known: Horizontal, Vertical, Mouse X, Mouse Y, "
             "Mouse ScrollWheel, Fire1, Fire2, Fire3, Jump)", name);
  return nullptr;
}

// Opposite keys cancel: A and D together give 0, while A and the left arrow still give -1 because
// each list counts once. A held mouse button gives 1 whatever the keys say. Mouse axes are not
// limited to that range: 50 pixels of movement read as 5.
float InputSystem::rawValue(const VirtualAxis& a) const {
  switch (a.mouseAxis) {
    case 0: return mouseDelta().x * kMouseAxisScale;
    case 1: return mouseDelta().y * kMouseAxisScale;
    case 2: return scroll_.y * kMouseAxisScale;
    default: break;
  }
  float v = 0;
  for (Key k : a.negative)
    if (getKey(k)) {
      v -= 1;
      break;
    }
  for (Key k : a.positive)
    if (getKey(k)) {
      v += 1;
      break;
    }
  if (a.mouseButton >= 0 && getMouseButton(a.mouseButton)) v = 1;
  return v;
}

// Not the same as a nonzero rawValue: with A and D both down the value is 0, yet the axis is held.
bool InputSystem::axisHeld(const VirtualAxis& a) const {
  for (const auto* keys : {&a.negative, &a.positive})
    for (Key k : *keys)
      if (getKey(k)) return true;
  return a.mouseButton >= 0 && getMouseButton(a.mouseButton);
}

void InputSystem::smoothAxes(float dt) {
  for (VirtualAxis& a : axes_) {
    if (a.mouseAxis >= 0) continue;
    float target = rawValue(a);
    // On reversal the old value is dropped first. From 0.6 with a target of -1 and a step of 0.05,
    // the result is -0.05 rather than 0.55.
    if (target != 0 && a.smoothed != 0 && (target > 0) != (a.smoothed > 0)) a.smoothed = 0;
    a.smoothed = moveTowards(a.smoothed, target, (target != 0 ? kAxisSensitivity : kAxisGravity) * dt);
  }
}

float InputSystem::getAxis(const std::string& name) {
  VirtualAxis* a = axis(name);
  if (!a) return 0;
  return a->mouseAxis >= 0 ? rawValue(*a) : a->smoothed;
}

float InputSystem::getAxisRaw(const std::string& name) {
  VirtualAxis* a = axis(name);
  return a ? rawValue(*a) : 0;
}

bool InputSystem::getButton(const std::string& name) {
  VirtualAxis* a = axis(name);
  return a && axisHeld(*a);
}

// Edges are taken per key, so pressing D while A is held counts as a new press of Horizontal.
bool InputSystem::getButtonDown(const std::string& name) {
  VirtualAxis* a = axis(name);
  if (!a) return false;
  for (const auto* keys : {&a->negative, &a->positive})
    for (Key k : *keys)
      if (getKeyDown(k)) return true;
  return a->mouseButton >= 0 && getMouseButtonDown(a->mouseButton);
}

// Likewise, letting go of one key reports a release even if another key of the same axis is still
// down.
bool InputSystem::getButtonUp(const std::string& name) {
  VirtualAxis* a = axis(name);
  if (!a) return false;
  for (const auto* keys : {&a->negative, &a->positive})
    for (Key k : *keys)
      if (getKeyUp(k)) return true;
  return a->mouseButton >= 0 && getMouseButtonUp(a->mouseButton);
}

}  // namespace ws
