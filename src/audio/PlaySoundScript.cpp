/*
 * Plays a clip when an animator state is entered, and registers the factory that builds this
 * behaviour from controller JSON. The factory loads the clip, so a bad sound name fails there and
 * not when the state is entered.
 */
#include "audio/PlaySoundScript.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace ws {

void PlaySoundScript::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  auto* source = animator.getComponent<AudioSource>();
  // An object without an audio source stays silent.
  if (!source || !soundClip) return;
  source->clip = soundClip;
  source->play();
}

void PlaySoundScript::Register(Engine& engine) {
  // The factory keeps this reference, so the resources must live as long as it can be called.
  Resources& resources = engine.resources();
  engine.system<AnimationSystem>().addBehaviourType(
      "PlaySoundScript", [&resources](const Json& fields, const std::string& file, const std::string& pointer) {
        auto behaviour = std::make_shared<PlaySoundScript>();
        if (!fields.contains("soundClip") || !fields["soundClip"].is_string())
          throw ContentError(file, pointer + "/soundClip", "the name of the sound to play");
        std::string name = fields["soundClip"].get<std::string>();
        try {
          behaviour->soundClip = AudioClip::loadResource(resources, name);
        } catch (const ContentError& e) {
          // Rethrown with the controller's file and pointer, so that the message leads to the
          // entry naming the sound.
          throw ContentError(file, pointer + "/soundClip", "the sound '" + name + "' (" + e.what() + ")");
        }
        return std::static_pointer_cast<StateMachineBehaviour>(behaviour);
      });
}

}  // namespace ws
