#pragma once
// Cuts a picture into the nine pieces of a nine-slice frame: four square corners of `Corner`
// pixels, the four edge strips between them and the centre, each a texture of its own, so a
// panel can be drawn with fixed corners and stretched edges.
//
// Rows of the map run from the bottom of the picture: TextureMap()[0] is the bottom band,
// [2] the top band; columns run from the left. Pieces of no width or height (a side exactly
// twice the corner) stay empty.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace ws {

class Texture;

class TiledTexture2D {
 public:
  using Row = std::array<std::shared_ptr<Texture>, 3>;
  using Map = std::array<Row, 3>;

  // A missing picture, or a corner that is negative or more than half of a side, is logged and
  // leaves an object without pieces.
  TiledTexture2D(std::shared_ptr<Texture> sourceTexture, int32_t corner);

  // The nine pieces, [row][column]; none when the arguments were refused.
  const std::optional<Map>& TextureMap() const { return textureMap_; }
  const std::shared_ptr<Texture>& Source() const { return source_; }
  int32_t Corner() const { return corner_; }

 private:
  void Slice();
  // The piece at (x, y) from the bottom left, of w x h pixels; empty when it has no area.
  std::shared_ptr<Texture> Cut(int x, int y, int w, int h) const;

  std::optional<Map> textureMap_;
  std::shared_ptr<Texture> source_;
  int32_t corner_ = 0;
};

}  // namespace ws
