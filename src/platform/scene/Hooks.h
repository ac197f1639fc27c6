#pragma once
// The lifecycle hooks a component type has, found at compile time from what it overrides, so
// the frame loop keeps one list per hook and a component pays only for the hooks it has.
#include <cstdint>
#include <type_traits>

namespace ws {

enum Hook : uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookStart = 1u << 3,
  kHookPause = 1u << 4,
  kHookQuit = 1u << 5,
};

// The hooks the frame loop calls on every component that has them, one list each.
enum class FrameHook : int { Update, LateUpdate, FixedUpdate };
constexpr int kFrameHookLists = 3;
constexpr FrameHook kFrameHooks[kFrameHookLists] = {FrameHook::Update, FrameHook::LateUpdate, FrameHook::FixedUpdate};

constexpr int listIndex(FrameHook h) { return static_cast<int>(h); }
constexpr uint32_t hookBit(FrameHook h) {
  switch (h) {
    case FrameHook::Update: return kHookUpdate;
    case FrameHook::LateUpdate: return kHookLateUpdate;
    case FrameHook::FixedUpdate: return kHookFixedUpdate;
  }
  return 0;
}

class Component;

// `&T::update` names Component::update (type void (Component::*)()) unless T or a base between
// them declares its own.
template <class T>
constexpr uint32_t hookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::start), void (Component::*)()>) m |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>) m |= kHookPause;
  if constexpr (!std::is_same_v<decltype(&T::onApplicationQuit), void (Component::*)()>) m |= kHookQuit;
  return m;
}

}  // namespace ws
