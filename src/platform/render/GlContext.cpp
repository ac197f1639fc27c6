/*
 * Publishes the most recently constructed context through one global pointer and, on destruction,
 * calls forgetGl on the textures still tracked.
 */
#include "platform/render/GlContext.h"

#include "platform/render/Texture.h"

namespace ws {

namespace {
GlContext* liveContext = nullptr;
}

GlContext::GlContext() { liveContext = this; }

GlContext::~GlContext() {
  // Loops over a copy, so a texture that untracks itself during the call cannot invalidate the
  // iteration.
  auto textures = textures_;
  for (Texture* t : textures) t->forgetGl();
  if (liveContext == this) liveContext = nullptr;
}

GlContext* GlContext::current() { return liveContext; }

}  // namespace ws
