#pragma once
// Plays an animator controller on its object: keeps the parameter values and the play position
// of each layer, takes transitions, mixes clips and poses the object's parts. The animation
// system advances every enabled animator once a frame, after the navigation agents.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorControllerRef.h"
#include "platform/anim/AnimatorPose.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ws {

class Animator : public Component {
 public:
  AnimatorControllerRef controller;  // content field "controller": a resource path
  float speed = 1;                   // multiplies every state's speed
  bool unscaledTime = false;         // advance on real time, not game time (runs while paused)

  // The id of a parameter or state name; compute it once and use it in place of the name.
  static int stringToHash(std::string_view name);

  // Binds a controller: finds every part its clips move and starts each layer in its default
  // state. A part that is missing below this object throws ContentError naming the clip's file
  // and the part; the animator then keeps its previous controller.
  void setController(std::shared_ptr<const AnimatorController> c);
  void setController(const std::string& resourcePath);
  const AnimatorController* runtimeController() const { return bound_.get(); }
  // Finds the parts again (after the model's children were changed).
  void rebind();

  void setFloat(std::string_view name, float value);
  void setFloat(int id, float value);
  void setInteger(std::string_view name, int value);
  void setInteger(int id, int value);
  void setBool(std::string_view name, bool value);
  void setBool(int id, bool value);
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void setTrigger(std::string_view name);
  void setTrigger(int id);
  void resetTrigger(std::string_view name);
  void resetTrigger(int id);
  float getFloat(std::string_view name) const;
  float getFloat(int id) const;
  int getInteger(std::string_view name) const;
  int getInteger(int id) const;
  bool getBool(std::string_view name) const;
  bool getBool(int id) const;
  bool hasParameter(std::string_view name) const;

  // Jumps to a state at once (no crossfade), at `normalizedTime` lengths into it; layer -1 means
  // the first layer that has the state. Returns false (and logs) when there is no such state.
  bool play(std::string_view state, int layer = -1, float normalizedTime = 0);
  bool play(int stateHash, int layer = -1, float normalizedTime = 0);

  // The state a layer plays; during a crossfade that is the state being left.
  AnimatorStateInfo currentStateInfo(int layer = 0) const;
  bool isInState(std::string_view name, int layer = 0) const;
  const std::string& currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  AnimatorStateInfo nextStateInfo(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int layerIndex(std::string_view name) const;
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // Called with the state's name whenever a state is entered, on any layer. Returns an id for
  // removeStateEnterListener.
  int addStateEnterListener(std::function<void(const std::string& state)> listener);
  void removeStateEnterListener(int id);
  // Attaches a behaviour to every state of that name (on `layer`, or on all layers with -1).
  // Behaviours written in the controller file are attached when it is bound.
  void addBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> behaviour, int layer = -1);
  template <class T>
  T* getBehaviour() const;

  // Advances by `dt` seconds (before `speed`), takes due transitions and poses the parts.
  void advance(float dt);
  // Poses the parts on one step in `steps` only (1, the default: every step); states, times and
  // transitions still advance every step. For a model too far away or out of view for the
  // missing steps to show. Animators with the same interval pose on different steps.
  void setPoseInterval(int steps);
  int poseInterval() const { return poseInterval_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AnimationSystem;
  struct LayerPlayback {
    int state = -1;
    // In lengths of the state, in doubles: a looping state hours into a session counts
    // thousands of loops, where a float no longer moves on evenly frame by frame.
    double time = 0;
    bool entered = false;   // the enter callbacks of `state` have run
    int next = -1;          // the state faded into, or -1
    double nextTime = 0;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
  };
  struct Listener {
    int id;
    std::function<void(const std::string&)> fn;
  };
  struct AttachedBehaviour {
    int layer;
    std::string state;
    std::shared_ptr<StateMachineBehaviour> behaviour;
    bool fromController = false;  // written in the controller file, replaced with it
  };

  void bind(std::shared_ptr<const AnimatorController> c);
  std::vector<AttachedBehaviour> controllerBehaviours(const AnimatorController& c);
  int parameterByName(std::string_view name, ParameterType type, const char* action) const;
  int parameterById(int id, ParameterType type, const char* action) const;
  void setValue(int index, double value);
  double value(int index) const { return index >= 0 ? values_[index] : 0.0; }
  void warnOnce(const std::string& message) const;

  float stateLength(const AnimatorState& s) const;
  float treeLength(const BlendTree& tree) const;
  void advanceLayer(int layer, float dt);
  bool exitTimeReached(const AnimatorTransition& t, const AnimatorState& s, double before, double now) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  const AnimatorTransition* dueTransition(int layer, double before, double now) const;
  void take(int layer, const AnimatorTransition& t);
  void switchTo(int layer, int state, float normalizedTime);
  void finishFade(int layer);
  AnimatorStateInfo stateInfo(int layer, int state, double time) const;
  void enter(int layer, int state, double time);
  void exit(int layer, int state, double time);
  void updateBehaviours(int layer);

  void pose();
  void addState(int layer, int state, double time, float weight);
  void addTree(const BlendTree& tree, double time, bool loop, float weight);

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<double> values_;
  std::vector<LayerPlayback> layers_;
  AnimatorPose pose_;
  std::vector<Listener> listeners_;
  std::vector<AttachedBehaviour> behaviours_;
  int nextListenerId_ = 1;
  int systemSlot_ = -1;
  int poseInterval_ = 1;
  int stepsSincePose_ = 0;
  mutable std::set<std::string> warned_;
};

template <class T>
T* Animator::getBehaviour() const {
  for (const AttachedBehaviour& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.behaviour.get())) return t;
  return nullptr;
}

}  // namespace ws
