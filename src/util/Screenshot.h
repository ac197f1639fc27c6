#pragma once
// Development tool: saves pictures of the game as PNG files — a camera's view at a fixed size
// (icons) into the data folder, the screen into the working folder, or a screen capture every
// second while `capture` stays on. Nothing in the game calls it; bind its operations to a key
// or call them by hand.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RgbImage.h"
#include "platform/scene/Component.h"

namespace ws {

class Camera;
class Texture;

class Screenshot : public Component {
 public:
  int32_t width = 1920;
  int32_t height = 1080;
  Ref<Camera> cam;  // empty: the camera on this object
  bool capture = false;
  std::shared_ptr<Texture> mtexture;  // the last picture taken
  std::shared_ptr<Texture> rt;        // where the last camera capture was drawn
  std::string name;                   // file name of the camera capture, without ".png"
  Vec4 ret{0};                        // region read back: x, y, width, height from the bottom left
  // Milliseconds since 1970-01-01 UTC; names the screen captures.
  std::function<int64_t()> unixTimeMs = systemUnixTimeMs;

  void start() override;

  // Starts a camera capture with `cam` (or the own camera for M2) and leaves `capture` on.
  void M1();
  void M2();
  Routine CaptureAndSave01();
  Routine CaptureAndSave02();
  Routine CaptureAndSave03();

  static int64_t systemUnixTimeMs();

 private:
  // Reads `ret` (sized width x height, at the origin) out of `picture` into `mtexture`.
  void ReadPixels(const RgbImage& picture);
  RgbImage PictureOfTexture() const;
  bool Save(const std::string& file);
};

}  // namespace ws
