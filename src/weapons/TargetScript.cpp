/*
 * Drops a target once isHit is set and raises it again after a random delay. While routineStarted
 * is true update starts no second fall, and DelayTimer clears both flags together at its end, so a
 * hit that lands during the wait is dropped.
 */
#include "weapons/TargetScript.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

namespace ws {

void TargetScript::PlayMotion(const char* motion) {
  if (Animator* a = gameObject().getComponentInChildren<Animator>(true)) a->play(motion);
}

void TargetScript::update() {
  randomTime = engine().random().range(minTime, maxTime);
  if (!isHit || routineStarted) return;
  PlayMotion("target_down");
  if (ws::AudioSource* audio = audioSource.get()) {
    audio->clip = downSound;
    audio->play();
  }
  routineStarted = true;
  startRoutine(DelayTimer());
}

Routine TargetScript::DelayTimer() {
  co_await Wait::seconds(randomTime);
  PlayMotion("target_up");
  if (ws::AudioSource* audio = audioSource.get()) {
    audio->clip = upSound;
    audio->play();
  }
  isHit = false;
  routineStarted = false;
}

}  // namespace ws
