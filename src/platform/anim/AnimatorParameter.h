#pragma once
// A named input of an animator controller that game code sets and transitions test.
#include <string>

namespace ws {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int id = 0;
  ParameterType type = ParameterType::Float;
  // The starting value; ints and bools (triggers too) are kept as floats here.
  float defaultValue = 0;
};

const char* parameterTypeName(ParameterType t);

}  // namespace ws
