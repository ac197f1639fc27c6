/*
 * Gives the lower-case word for a parameter type; whatever the cases don't list reads as
 * "trigger".
 */
#include "platform/anim/AnimatorParameter.h"

namespace ws {

const char* parameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    default: return "trigger";
  }
}

}  // namespace ws
