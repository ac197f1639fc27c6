#pragma once
// The live OpenGL context, if any. Headless mode has none, and then nothing touches GL.
// Textures made before or after the context upload themselves on first use and are told
// when the context goes, so none of them deletes a name of a dead context.
#include <set>

namespace ws {

class Texture;

class GlContext {
 public:
  GlContext();
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // The current context, or nullptr when there is none.
  static GlContext* current();

  void track(Texture* t) { textures_.insert(t); }
  void untrack(Texture* t) { textures_.erase(t); }

 private:
  std::set<Texture*> textures_;
};

}  // namespace ws
