#pragma once
// A 2D picture: loaded from PNG, made from pixels (font atlases, generated icons) or the target
// of a camera. Pixels stay on the CPU until a GL context exists; headless mode never uploads.
// A camera's target has no CPU pixels: it is drawn into on the GL side and read back from there.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ws {

class Resources;

class Texture {
 public:
  // RGBA8 pixels, rows from the top.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             std::string name = "");
  // Throws ContentError naming the file when it is missing or not a PNG.
  static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file);
  // A sprite by resource path ("Icon/Deer" → Resources/Icon/Deer.png), loaded once per engine.
  // Throws ContentError naming the path when it is missing or not a PNG.
  static std::shared_ptr<Texture> loadResource(Resources& resources, const std::string& path);
  // A texture a camera renders into (the weapon previews).
  static std::shared_ptr<Texture> renderTarget(int width, int height, std::string name = "");

  ~Texture();
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Empty for a render target.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool isRenderTarget() const { return renderTarget_; }
  // Replaces the pixels (same size); uploaded again on next use. Not for a render target.
  void setPixels(std::vector<uint8_t> rgba);
  // The pixels to change in place (a glyph atlas filling up); uploaded again on next use.
  std::vector<uint8_t>& editPixels();

  // GL side, used by the renderer only: the texture name (0 when there is no context).
  uint32_t glTexture();
  uint32_t glFramebuffer();
  // Called when the GL context goes: its names are gone with it; the pixels stay.
  void forgetGl();

 private:
  Texture() = default;
  void upload();
  void makeFramebuffer();
  int width_ = 0, height_ = 0;
  std::string name_;
  std::vector<uint8_t> pixels_;
  bool renderTarget_ = false;
  bool dirty_ = true;
  uint32_t glTex_ = 0, glFbo_ = 0, glDepth_ = 0;
};

}  // namespace ws
