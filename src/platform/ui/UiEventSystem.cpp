/*
 * Turns the pointer states of a frame into enter, exit, down, up, click and drag calls on
 * components. inputStep drops finished holds, picks one source of pointers and hands them to
 * process, which lays the interface out once and tests each pointer against that same layout. What
 * a pointer was doing is remembered by id in states_; processPointer compares it with the new
 * state and runs hover, press, move and release as needed. Handlers receive the pointer's event
 * data, which refreshData brings up to date beforehand.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace ws {

namespace {

template <class H>
bool hasHandler(const GameObject& go) {
  // Disabled and dying components do not count, so handlerOf passes over an object whose only
  // handler is switched off and goes on to its parents.
  for (const auto& c : go.components())
    if (dynamic_cast<H*>(c.get()) && !c->isDestroyPending() && c->isActiveAndEnabled()) return true;
  return false;
}

// The object itself or the nearest parent with a component taking H.
template <class H>
GameObject* handlerOf(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (hasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls every enabled component of `go` taking H; a handler that throws is logged and the others
// still run.
template <class H, class Fn>
void execute(GameObject* go, const char* event, Fn&& fn) {
  if (!go) return;
  // Works on a copy of the list, whose shared pointers keep the components alive, because a
  // handler may add or remove components while the loop runs. Each one's state is checked just
  // before its turn, so a component disabled by an earlier handler is skipped.
  std::vector<std::shared_ptr<Component>> components = go->components();
  for (const auto& c : components) {
    auto* h = dynamic_cast<H*>(c.get());
    if (!h || c->isDestroyPending() || !c->isActiveAndEnabled()) continue;
    try {
      fn(*h);
    } catch (const std::exception& e) {
      logError("{} handler on {} failed: {}", event, go->name(), e.what());
    }
  }
}

std::vector<GameObject*> withParents(GameObject* go) {
  std::vector<GameObject*> out;
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) out.push_back(&t->gameObject());
  return out;
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {}

void UiEventSystem::feedPointer(const UiPointer& pointer) {
  UiPointer& slot = fed_[pointer.id];
  // Flags add up until they are taken while the rest is overwritten, so a quick tap is not lost: a
  // press and then a release fed between two frames leave pressed and released both true with down
  // false, which processPointer plays as a full press and release.
  bool pressed = slot.pressedThisFrame || pointer.pressedThisFrame;
  bool released = slot.releasedThisFrame || pointer.releasedThisFrame;
  slot = pointer;
  slot.pressedThisFrame = pressed;
  slot.releasedThisFrame = released;
}

std::vector<UiPointer> UiEventSystem::takeFed() {
  std::vector<UiPointer> out;
  for (auto& [id, p] : fed_) {
    out.push_back(p);
    // Only the flags are cleared. The entries stay, so a held pointer is reported again each
    // frame, and once a pointer has been fed the input system's own mouse and touches are no
    // longer read.
    p.pressedThisFrame = p.releasedThisFrame = false;
  }
  return out;
}

void UiEventSystem::inputStep() {
  // Has to come before process, which spends new presses as long as holds_ has any entry, even one
  // whose time is up.
  dropEndedHolds();
  process(source_ ? source_() : !fed_.empty() ? takeFed() : fromInput());
  reportToInput();
}

void UiEventSystem::holdInputWhile(std::function<bool()> held, float limitSeconds) {
  holds_.push_back({std::move(held), engine_.time().unscaledTimeAsDouble() + limitSeconds});
}

void UiEventSystem::holdInputFor(float realSeconds) {
  holds_.push_back({nullptr, engine_.time().unscaledTimeAsDouble() + realSeconds});
}

bool UiEventSystem::inputHeld() const {
  const double now = engine_.time().unscaledTimeAsDouble();
  for (const Hold& h : holds_)
    if (now < h.until && (!h.held || h.held())) return true;
  return false;
}

void UiEventSystem::dropEndedHolds() {
  const double now = engine_.time().unscaledTimeAsDouble();
  // The exact opposite of the test in inputHeld; a hold without a condition ends by time alone.
  // The condition runs while holds_ is being walked, so it must not start another hold.
  std::erase_if(holds_, [now](const Hold& h) { return now >= h.until || (h.held && !h.held()); });
}

std::vector<UiPointer> UiEventSystem::fromInput() const {
  std::vector<UiPointer> out;
  InputSystem* input = &engine_.system<InputSystem>();
  if (input->touchSupported()) {
    for (const Touch& t : input->touches()) {
      UiPointer p;
      p.id = t.fingerId;
      p.position = t.position;
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      p.down = !ended;
      p.pressedThisFrame = t.phase == TouchPhase::Began;
      p.releasedThisFrame = ended;
      p.hovers = false;
      out.push_back(p);
    }
    return out;
  }
  UiPointer mouse;
  mouse.position = input->mousePosition();
  mouse.down = input->getMouseButton(0);
  mouse.pressedThisFrame = input->getMouseButtonDown(0);
  mouse.releasedThisFrame = input->getMouseButtonUp(0);
  out.push_back(mouse);
  return out;
}

// A hidden cursor shows again over something that can be clicked.
void UiEventSystem::reportToInput() const {
  InputSystem* input = &engine_.system<InputSystem>();
  GameObject* over = hoveredObject(0);
  bool clickable = false;
  if (GameObject* target = handlerOf<IPointerClickHandler>(over)) {
    clickable = true;
    // One Selectable that is not interactable is enough to make the target unclickable; a click
    // handler with no Selectable beside it counts as clickable.
    for (Selectable* s : target->getComponents<Selectable>()) clickable = clickable && s->isInteractable();
  }
  input->setPointerOverInteractive(clickable);
}

void UiEventSystem::process(const std::vector<UiPointer>& pointers) {
  if (pointers.empty() && states_.empty()) return;
  const UiFrame& frame = engine_.system<UiSystem>().layout();
  for (const UiPointer& p : pointers) processPointer(p, frame);
}

bool UiEventSystem::isPointerOverUi(int pointerId) const {
  auto it = states_.find(pointerId);
  return it != states_.end() && it->second.overUi;
}

GameObject* UiEventSystem::hoveredObject(int pointerId) const {
  auto it = states_.find(pointerId);
  return it == states_.end() ? nullptr : it->second.enter.get();
}

// The event data holds copies of what st refers to, so this must run after st changes and before
// the next handler sees the data.
void UiEventSystem::refreshData(PointerState& st) {
  st.data.pointerEnter = st.enter.get();
  st.data.rawPointerPress = st.rawPress.get();
  st.data.pointerPress = st.press.get();
  st.data.pointerDrag = st.drag.get();
  st.data.dragging = st.dragging;
}

void UiEventSystem::processPointer(const UiPointer& p, const UiFrame& frame) {
  PointerState& st = states_[p.id];
  GameObject* hit = frame.raycast(p.position);
  st.data.pointerId = p.id;
  st.data.button = static_cast<PointerEventData::Button>(std::clamp(p.button, 0, 2));
  // A pointer seen for the first time has no earlier position, so its delta is zero instead of a
  // jump from the origin.
  st.data.delta = st.known ? p.position - st.lastPosition : Vec2(0);
  st.data.position = p.position;
  st.known = true;
  // Changes of down count as well as the flags, so a source that only reports down still works.
  // The last case of released covers a press that is already over within the same frame.
  bool pressed = p.pressedThisFrame || (p.down && !st.down);
  bool released = p.releasedThisFrame || (!p.down && st.down) || (pressed && !p.down);

  if (p.hovers || p.down || pressed) hover(st, hit);
  // Only a press that starts during a hold is spent. One that was already down when the hold began
  // goes on to its drag or click as usual.
  if (pressed && !st.down && !st.spent && !holds_.empty()) st.spent = true;
  if (st.spent) {
    // Held back: the press reaches nothing, now or when it is let go.
    if (released || !p.down) st.spent = false;
    st.lastPosition = p.position;
    st.overUi = hit != nullptr;
    return;
  }
  if (pressed && !st.down) press(st, hit);
  // Moving comes before releasing so that the last stretch counts: with a threshold of 10, a press
  // at x 100 let go at x 112 in the next frame loses its click here before release looks at it.
  if (st.down) move(st);
  if (released && st.down) release(st, hit);
  if (!p.hovers && !p.down) hover(st, nullptr);
  st.lastPosition = p.position;
  st.overUi = hit != nullptr;
}

// Only the parts of the two parent chains that differ are told. Going from one button to its
// sibling in a panel, the first gets exit and the second enter, while the panel hears nothing. A
// null target exits the whole old chain.
void UiEventSystem::hover(PointerState& st, GameObject* target) {
  GameObject* old = st.enter.get();
  if (old == target) return;
  std::vector<GameObject*> oldChain = withParents(old);
  std::vector<GameObject*> newChain = withParents(target);
  auto shared = [](const std::vector<GameObject*>& chain, GameObject* go) {
    return std::find(chain.begin(), chain.end(), go) != chain.end();
  };
  refreshData(st);
  for (GameObject* go : oldChain) {
    if (shared(newChain, go)) break;
    execute<IPointerExitHandler>(go, "pointer exit", [&](IPointerExitHandler& h) { h.onPointerExit(st.data); });
  }
  st.enter = Ref<GameObject>(target);
  refreshData(st);
  for (GameObject* go : newChain) {
    if (shared(oldChain, go)) break;
    execute<IPointerEnterHandler>(go, "pointer enter", [&](IPointerEnterHandler& h) { h.onPointerEnter(st.data); });
  }
}

void UiEventSystem::press(PointerState& st, GameObject* hit) {
  st.down = true;
  st.dragging = false;
  st.data.eligibleForClick = true;
  st.data.pressPosition = st.data.position;
  st.rawPress = Ref<GameObject>(hit);
  GameObject* downTarget = handlerOf<IPointerDownHandler>(hit);
  GameObject* clickTarget = handlerOf<IPointerClickHandler>(hit);
  // Without a down handler the click target becomes the pressed object, so that it still gets
  // pointer up.
  st.press = Ref<GameObject>(downTarget ? downTarget : clickTarget);
  st.clickTarget = Ref<GameObject>(clickTarget);
  st.drag = Ref<GameObject>(handlerOf<IDragHandler>(hit));
  refreshData(st);
  execute<IPointerDownHandler>(downTarget, "pointer down", [&](IPointerDownHandler& h) { h.onPointerDown(st.data); });
  execute<IInitializePotentialDragHandler>(st.drag.get(), "drag start", [&](IInitializePotentialDragHandler& h) {
    h.onInitializePotentialDrag(st.data);
  });
}

void UiEventSystem::move(PointerState& st) {
  if (!st.dragging && st.data.eligibleForClick &&
      glm::length(st.data.position - st.data.pressPosition) >= dragThreshold) {
    // Crossing the threshold ends the chance of a click even if nothing can be dragged, and also
    // keeps this block from running twice in one press.
    st.data.eligibleForClick = false;
    GameObject* dragTarget = st.drag.get();
    if (dragTarget) {
      st.dragging = true;
      refreshData(st);
      execute<IBeginDragHandler>(dragTarget, "begin drag", [&](IBeginDragHandler& h) { h.onBeginDrag(st.data); });
    }
    // The pressed control lets go when the press turns into dragging something else.
    if (GameObject* pressed = st.press.get(); pressed && pressed != dragTarget && dragTarget) {
      refreshData(st);
      execute<IPointerUpHandler>(pressed, "pointer up", [&](IPointerUpHandler& h) { h.onPointerUp(st.data); });
      // Cleared so that release does not send this control a second pointer up.
      st.press = {};
    }
  }
  if (st.dragging && st.data.delta != Vec2(0)) {
    refreshData(st);
    execute<IDragHandler>(st.drag.get(), "drag", [&](IDragHandler& h) { h.onDrag(st.data); });
  }
}

void UiEventSystem::release(PointerState& st, GameObject* hit) {
  refreshData(st);
  execute<IPointerUpHandler>(st.press.get(), "pointer up", [&](IPointerUpHandler& h) { h.onPointerUp(st.data); });
  GameObject* clickTarget = st.clickTarget.get();
  // Compares the click handlers, not the objects hit: pressing a button's label and letting go
  // over its icon is still a click, since both lead up to the same button.
  if (st.data.eligibleForClick && clickTarget && handlerOf<IPointerClickHandler>(hit) == clickTarget) {
    ++st.data.clickCount;
    execute<IPointerClickHandler>(clickTarget, "pointer click", [&](IPointerClickHandler& h) { h.onPointerClick(st.data); });
  }
  if (st.dragging)
    execute<IEndDragHandler>(st.drag.get(), "end drag", [&](IEndDragHandler& h) { h.onEndDrag(st.data); });
  st.down = false;
  st.dragging = false;
  st.data.eligibleForClick = false;
  st.rawPress = st.press = st.clickTarget = st.drag = {};
  refreshData(st);
}

}  // namespace ws
