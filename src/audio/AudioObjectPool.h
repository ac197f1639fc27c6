#pragma once
// Reusable sound objects, each with one audio source: idle ones are hidden and wait in `pool`
// in the order they became idle. The pool grows by one whenever every object is busy.
#include <vector>

#include "platform/scene/Ref.h"

namespace ws {

class GameObject;
class Transform;

class AudioObjectPool {
 public:
  // `parent` holds the copies (the audio manager's object).
  AudioObjectPool(GameObject* templateObject, int initialSize, Transform* parent);

  // A shown sound object, made first if none is idle.
  GameObject* GetInstance();
  // Hides the object and puts it back.
  void ReleaseInstance(GameObject* instance);

  Ref<GameObject> templateObject;
  std::vector<Ref<GameObject>> pool;

 private:
  void AlllocateInstance();
  Transform* parent_;
};

}  // namespace ws
