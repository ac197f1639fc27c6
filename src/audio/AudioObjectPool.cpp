#include "audio/AudioObjectPool.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

AudioObjectPool::AudioObjectPool(GameObject* templateObject_, int initialSize, Transform* parent)
    : templateObject(templateObject_), parent_(parent) {
  for (int i = 0; i < initialSize; ++i) AlllocateInstance();
}

void AudioObjectPool::AlllocateInstance() {
  // A copy of the template's source settings on a fresh object: nothing of what the template
  // happens to be playing comes along.
  GameObject* copy = Engine::get().createObject("AudioObjectPool", parent_);
  auto* source = copy->addComponent<AudioSource>();
  if (GameObject* t = templateObject.get()) {
    if (auto* from = t->getComponent<AudioSource>()) {
      source->spatialBlend = from->spatialBlend;
      source->minDistance = from->minDistance;
      source->maxDistance = from->maxDistance;
    }
  }
  source->playOnAwake = false;
  copy->setActive(false);
  pool.emplace_back(copy);
}

GameObject* AudioObjectPool::GetInstance() {
  // Objects destroyed from outside are dropped rather than handed out.
  while (!pool.empty() && !pool.front()) pool.erase(pool.begin());
  if (pool.empty()) AlllocateInstance();
  GameObject* go = pool.front().get();
  pool.erase(pool.begin());
  go->setActive(true);
  return go;
}

void AudioObjectPool::ReleaseInstance(GameObject* instance) {
  instance->setActive(false);
  pool.emplace_back(instance);
}

}  // namespace ws
