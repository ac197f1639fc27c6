#pragma once
// What the game asks of the pointer. On a desktop the mouse is the finger, so Locked and Confined
// both keep the pointer inside the window and neither takes it away from the interface.
namespace ws {

enum class CursorLockMode { None, Locked, Confined };

}  // namespace ws
