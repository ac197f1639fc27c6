#pragma once
// Paints an animal's icon from its model: every part's mesh placed by the part hierarchy,
// seen from the front left in orthographic view, flat-shaded by a sun from the upper left,
// with a dark outline, on a transparent background. Pure software, so the build needs no GPU.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/render/MeshData.h"

namespace ws::icons {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

class IconPainter {
 public:
  explicit IconPainter(int size) : size_(size) {}
  // The parts of a "Model" component as a template writes them; throws ContentError naming
  // `file` when a part is malformed.
  void addModel(const Json& parts, const std::string& file);
  // A size x size picture of everything added, the model filling it with a small margin.
  Image paint() const;

 private:
  int size_;
  MeshData mesh_;
};

}  // namespace ws::icons
