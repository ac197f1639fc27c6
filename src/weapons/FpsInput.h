#pragma once
// The input names the first-person controller reads: axes and buttons of the input system.
#include <string>

#include "platform/scene/RecordCodec.h"

namespace ws {

class InputSystem;
class TouchMove;

struct FpsInput {
  std::string rotateX = "Mouse X";
  std::string rotateY = "Mouse Y";
  std::string move = "Horizontal";
  std::string strafe = "Vertical";
  std::string run = "Fire3";
  std::string jump = "Jump";

  // The touch surface's drag on a touch device, else the raw axis.
  float RotateX(InputSystem& input) const;
  float RotateY(InputSystem& input) const;
  float Move(InputSystem& input) const;
  float Strafe(InputSystem& input) const;
  bool Run(InputSystem& input) const;
  bool Jump(InputSystem& input) const;

  static constexpr auto recordFields() {
    return std::make_tuple(member("rotateX", &FpsInput::rotateX), member("rotateY", &FpsInput::rotateY),
                           member("move", &FpsInput::move), member("strafe", &FpsInput::strafe),
                           member("run", &FpsInput::run), member("jump", &FpsInput::jump));
  }
};

}  // namespace ws
