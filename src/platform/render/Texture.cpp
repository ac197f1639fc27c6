/*
 * Keeps a picture as RGBA bytes on the CPU and creates its GL objects lazily, on the first request
 * made while a context is current. The factories fill in size, name and pixels without touching
 * GL. Pixel changes only raise a dirty flag, and the next glTexture() uploads the whole picture.
 * Render targets share that path but get empty storage plus a framebuffer. A texture is tracked by
 * the context from the moment it owns a GL name until it is destroyed.
 */
#include "platform/render/Texture.h"

#include "platform/render/GlApi.h"
#include <stb/stb_image.h>

#include <stdexcept>

#include "platform/core/ContentError.h"
#include "platform/core/Files.h"
#include "platform/render/GlContext.h"
#include "platform/scene/Resources.h"

namespace ws {

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  // Exactly four bytes per pixel: 2 x 3 needs 24. Width is widened before multiplying, so large
  // sizes do not overflow int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("texture \"" + name + "\": " + std::to_string(rgba.size()) + " bytes do not make " +
                                std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(rgba);
  t->name_ = std::move(name);
  return t;
}

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& file) {
  auto bytes = Files::readText(file);
  if (!bytes) throw ContentError(file.string(), "", "a PNG image (the file cannot be read)");
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand every image to RGBA; `channels` only receives the file's own
  // count.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()),
                                        &w, &h, &channels, 4);
  if (!data) throw ContentError(file.string(), "", std::string("a PNG image (") + stbi_failure_reason() + ")");
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return fromPixels(w, h, std::move(rgba), file.stem().string());
}

// The loader captures by reference, so it must run before this call returns.
std::shared_ptr<Texture> Texture::loadResource(Resources& resources, const std::string& path) {
  return resources.cached<Texture>("texture:" + path, [&] { return loadPng(resources.require(path, {".png"})); });
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, std::string name) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("render texture \"" + name + "\": size " + std::to_string(width) + " x " +
                                std::to_string(height) + " is not positive");
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->name_ = std::move(name);
  t->renderTarget_ = true;
  return t;
}

Texture::~Texture() {
  GlContext* ctx = GlContext::current();
  // Without a context there is nothing to delete the names with; without names the texture was
  // never tracked.
  if (!ctx || (!glTex_ && !glFbo_)) return;
  if (glFbo_) glDeleteFramebuffers(1, &glFbo_);
  if (glDepth_) glDeleteRenderbuffers(1, &glDepth_);
  if (glTex_) glDeleteTextures(1, &glTex_);
  ctx->untrack(this);
}

void Texture::setPixels(std::vector<uint8_t> rgba) {
  if (renderTarget_)
    throw std::invalid_argument("texture \"" + name_ + "\": a camera draws this one; it takes no pixels");
  // The size stays fixed because upload() reads width x height x 4 bytes from this buffer.
  if (rgba.size() != pixels_.size())
    throw std::invalid_argument("texture \"" + name_ + "\": new pixels are " + std::to_string(rgba.size()) +
                                " bytes, expected " + std::to_string(pixels_.size()));
  pixels_ = std::move(rgba);
  dirty_ = true;
}

// The flag is raised at the call, not at the write: after an upload, call this again before
// changing more. The vector must keep its length.
std::vector<uint8_t>& Texture::editPixels() {
  if (renderTarget_)
    throw std::invalid_argument("texture \"" + name_ + "\": a camera draws this one; it has no pixels to change");
  dirty_ = true;
  return pixels_;
}

// Binds the texture only when it creates or uploads, so callers must bind the returned name
// themselves.
uint32_t Texture::glTexture() {
  GlContext* ctx = GlContext::current();
  if (!ctx) return 0;
  if (!glTex_) {
    glGenTextures(1, &glTex_);
    glBindTexture(GL_TEXTURE_2D, glTex_);
    // GL's default minifying filter expects mipmaps; only level 0 is uploaded, so the texture
    // would be incomplete with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ctx->track(this);
    dirty_ = true;
  }
  if (dirty_) upload();
  return glTex_;
}

void Texture::upload() {
  glBindTexture(GL_TEXTURE_2D, glTex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               renderTarget_ ? nullptr : pixels_.data());
  // A target is never marked dirty by pixel edits, so this runs once per GL name and later calls
  // do not wipe what was drawn.
  dirty_ = false;
  // A target starts transparent black, as if its camera had not drawn yet.
  if (renderTarget_) makeFramebuffer();
}

uint32_t Texture::glFramebuffer() {
  if (!renderTarget_) return 0;
  // Calling glTexture() first matters: it creates glFbo_ as a side effect.
  return glTexture() ? glFbo_ : 0;
}

void Texture::makeFramebuffer() {
  // This can run in the middle of drawing, so the caller's framebuffer binding and clear colour
  // are saved and put back.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  if (!glFbo_) {
    glGenRenderbuffers(1, &glDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, glDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &glFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, glFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, glDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, glFbo_);
  GLfloat clearColour[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);  // its camera clears the depth before it draws
  glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

// Deletes nothing. Zeroed names keep the destructor from freeing stale ones and make glTexture()
// start afresh in a new context.
void Texture::forgetGl() {
  glTex_ = glFbo_ = glDepth_ = 0;
  dirty_ = true;
}

}  // namespace ws
