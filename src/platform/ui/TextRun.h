#pragma once
// A stretch of text drawn in one colour and weight.
#include <string>

#include "platform/core/Math.h"

namespace ws {

struct TextRun {
  std::string text;  // UTF-8
  Vec4 color{1};
  bool bold = false;

  bool operator==(const TextRun&) const = default;
};

}  // namespace ws
