/*
 * Plays an animator controller on one object: it holds the parameter values, moves each layer
 * through its states, calls back on enter, update and exit, and blends clips into a pose.
 * AnimationSystem calls advance, which runs advanceLayer for each layer and then, at the pose
 * interval, pose. values_ and layers_ run parallel to the bound controller's parameters and
 * layers, so bind replaces them together. Callbacks may play states or swap the controller, so
 * stepping code compares bound_ with the pointer it held before the call and stops when they
 * differ.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace ws {

namespace {

// currentStateName returns a reference, so the case without a state needs a string that outlives
// the call.
const std::string kNoState;

}  // namespace

int Animator::stringToHash(std::string_view name) { return animatorHash(name); }

// --- binding

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  // Setting the same controller again keeps its resource path; a different one given by pointer
  // has none. bind runs before the field is changed, so if it throws, the field still names the
  // old controller.
  bool same = c == controller.controller;
  bind(c);
  if (!same) controller = {"", std::move(c)};
}

void Animator::setController(const std::string& resourcePath) {
  auto c = AnimatorController::loadResource(engine().resources(), resourcePath);
  bind(c);
  controller = {resourcePath, std::move(c)};
}

void Animator::bind(std::shared_ptr<const AnimatorController> c) {
  // Clearing the controller drops only the behaviours that came from a controller file.
  if (!c) {
    bound_.reset();
    layers_.clear();
    values_.clear();
    pose_.clear();
    std::erase_if(behaviours_, [](const AttachedBehaviour& b) { return b.fromController; });
    return;
  }
  // Everything that can fail comes first, so a failed bind leaves the animator as it was.
  AnimatorPose pose;
  pose.bind(*c, transform());
  std::vector<AttachedBehaviour> authored;
  // Behaviours are made only for a new controller; a rebind keeps the existing objects and
  // whatever state they hold.
  if (bound_ != c) authored = controllerBehaviours(*c);
  pose_ = std::move(pose);
  if (bound_ == c) return;  // a rebind keeps parameters and play positions
  bound_ = std::move(c);
  std::erase_if(behaviours_, [](const AttachedBehaviour& b) { return b.fromController; });
  behaviours_.insert(behaviours_.end(), authored.begin(), authored.end());
  values_.clear();
  // A trigger starts unset whatever its default says, so binding alone cannot fire a transition
  // that waits for it to be set.
  for (const AnimatorParameter& p : bound_->parameters) values_.push_back(p.type == ParameterType::Trigger ? 0.0 : p.defaultValue);
  layers_.assign(bound_->layers.size(), {});
  // The default states are not announced here. advanceLayer sends their enter callbacks on the
  // first step, unless play has switched the layer before that.
  for (size_t l = 0; l < layers_.size(); ++l) {
    layers_[l].state = bound_->layers[l].defaultState;
    layers_[l].weight = bound_->layers[l].weight;
  }
}

std::vector<Animator::AttachedBehaviour> Animator::controllerBehaviours(const AnimatorController& c) {
  std::vector<AttachedBehaviour> out;
  for (size_t l = 0; l < c.layers.size(); ++l)
    for (const AnimatorState& s : c.layers[l].states)
      for (const BehaviourEntry& entry : s.behaviours) {
        // The factory runs for each entry whenever a new controller is bound, and may return null
        // to attach nothing.
        auto made = engine().system<AnimationSystem>().makeBehaviour(entry, c.file);
        if (made) out.push_back({static_cast<int>(l), s.name, std::move(made), true});
      }
  return out;
}

// For use after parts below the object were replaced: bind sees the same controller and refreshes
// only the pose.
void Animator::rebind() {
  if (bound_) bind(bound_);
}

// --- parameters

void Animator::warnOnce(const std::string& message) const {
  // The whole text is the key, so a call repeated each frame logs once, while the same mistake
  // with another name is still reported.
  if (warned_.insert(message).second) logWarning("Animator on {}: {}", gameObject().name(), message);
}

// Returns the index into values_, or -1 after a warning when there is no controller, no such name
// or a different type. The action text serves only the message.
int Animator::parameterByName(std::string_view name, ParameterType type, const char* action) const {
  if (!bound_) {
    warnOnce(std::string("no controller, so ") + action + " \"" + std::string(name) + "\" does nothing");
    return -1;
  }
  int i = bound_->findParameter(name);
  if (i < 0) {
    warnOnce("no parameter \"" + std::string(name) + "\" in " + bound_->file);
    return -1;
  }
  if (bound_->parameters[i].type != type) {
    warnOnce(std::string(action) + " \"" + std::string(name) + "\" does nothing: the parameter is of type " +
             parameterTypeName(bound_->parameters[i].type) + ", not " + parameterTypeName(type));
    return -1;
  }
  return i;
}

int Animator::parameterById(int id, ParameterType type, const char* action) const {
  if (!bound_) {
    warnOnce(std::string("no controller, so ") + action + " of parameter id " + std::to_string(id) + " does nothing");
    return -1;
  }
  int i = bound_->findParameterById(id);
  if (i < 0) {
    warnOnce("no parameter with id " + std::to_string(id) + " in " + bound_->file);
    return -1;
  }
  // Going on through the name keeps the type check and its warning in one place.
  return parameterByName(bound_->parameters[i].name, type, action);
}

void Animator::setValue(int index, double v) {
  // A failed lookup arrives as -1, which turns the setter into a no-op.
  if (index >= 0) values_[index] = v;
}

void Animator::setFloat(std::string_view name, float v) { setValue(parameterByName(name, ParameterType::Float, "setFloat"), v); }
void Animator::setFloat(int id, float v) { setValue(parameterById(id, ParameterType::Float, "setFloat"), v); }
void Animator::setInteger(std::string_view name, int v) { setValue(parameterByName(name, ParameterType::Int, "setInteger"), v); }
void Animator::setInteger(int id, int v) { setValue(parameterById(id, ParameterType::Int, "setInteger"), v); }
void Animator::setBool(std::string_view name, bool v) { setValue(parameterByName(name, ParameterType::Bool, "setBool"), v ? 1 : 0); }
void Animator::setBool(int id, bool v) { setValue(parameterById(id, ParameterType::Bool, "setBool"), v ? 1 : 0); }
// A set trigger stays at 1 until a transition that tests it is taken, resetTrigger clears it or a
// new controller is bound, so it can fire well after this call.
void Animator::setTrigger(std::string_view name) { setValue(parameterByName(name, ParameterType::Trigger, "setTrigger"), 1); }
void Animator::setTrigger(int id) { setValue(parameterById(id, ParameterType::Trigger, "setTrigger"), 1); }
void Animator::resetTrigger(std::string_view name) { setValue(parameterByName(name, ParameterType::Trigger, "resetTrigger"), 0); }
void Animator::resetTrigger(int id) { setValue(parameterById(id, ParameterType::Trigger, "resetTrigger"), 0); }

float Animator::getFloat(std::string_view name) const {
  return static_cast<float>(value(parameterByName(name, ParameterType::Float, "getFloat")));
}
float Animator::getFloat(int id) const { return static_cast<float>(value(parameterById(id, ParameterType::Float, "getFloat"))); }
int Animator::getInteger(std::string_view name) const {
  return static_cast<int>(std::lround(value(parameterByName(name, ParameterType::Int, "getInteger"))));
}
int Animator::getInteger(int id) const {
  return static_cast<int>(std::lround(value(parameterById(id, ParameterType::Int, "getInteger"))));
}
bool Animator::getBool(std::string_view name) const { return value(parameterByName(name, ParameterType::Bool, "getBool")) != 0; }
bool Animator::getBool(int id) const { return value(parameterById(id, ParameterType::Bool, "getBool")) != 0; }
// Asks without logging a warning, and does not look at the parameter's type.
bool Animator::hasParameter(std::string_view name) const { return bound_ && bound_->findParameter(name) >= 0; }

// --- playing states

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (!bound_) {
    warnOnce("no controller, so play(\"" + std::string(state) + "\") does nothing");
    return false;
  }
  // A negative layer means the first layer that has the state. The switch is a cut without a fade,
  // and its callbacks run before play returns.
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    int s = bound_->layers[l].findState(state);
    if (s >= 0) {
      switchTo(l, s, normalizedTime);
      return true;
    }
  }
  warnOnce("no state \"" + std::string(state) + "\"" + (layer >= 0 ? " on layer " + std::to_string(layer) : "") + " in " + bound_->file);
  return false;
}

bool Animator::play(int stateHash, int layer, float normalizedTime) {
  if (!bound_) {
    warnOnce("no controller, so play(" + std::to_string(stateHash) + ") does nothing");
    return false;
  }
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    int s = bound_->layers[l].findStateByHash(stateHash);
    if (s >= 0) {
      switchTo(l, s, normalizedTime);
      return true;
    }
  }
  warnOnce("no state with id " + std::to_string(stateHash) + " in " + bound_->file);
  return false;
}

// Needs a bound controller and valid indexes, which the callers ensure. The time counts state
// lengths, so in a looping state 2.5 is halfway through the third pass.
AnimatorStateInfo Animator::stateInfo(int layer, int state, double time) const {
  const AnimatorLayer& l = bound_->layers[layer];
  const AnimatorState& s = l.states[state];
  return {s.name, l.name, s.nameHash, static_cast<float>(time), stateLength(s), s.speed, s.loop};
}

// During a fade this is still the state being left; nextStateInfo gives the one coming in.
AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  if (!bound_ || layer < 0 || layer >= layerCount()) return {};
  return stateInfo(layer, layers_[layer].state, layers_[layer].time);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
  if (!isInTransition(layer)) return {};
  return stateInfo(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::isInState(std::string_view name, int layer) const {
  if (!bound_ || layer < 0 || layer >= layerCount()) return false;
  return currentStateInfo(layer).isName(name);
}

const std::string& Animator::currentStateName(int layer) const {
  if (!bound_ || layer < 0 || layer >= layerCount()) return kNoState;
  return bound_->layers[layer].states[layers_[layer].state].name;
}

float Animator::normalizedTime(int layer) const {
  return layer >= 0 && layer < layerCount() ? static_cast<float>(layers_[layer].time) : 0.0f;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

int Animator::layerIndex(std::string_view name) const { return bound_ ? bound_->findLayer(name) : -1; }

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

// Layer 0 stores a weight too, but pose blends it at 1 regardless.
void Animator::setLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- callbacks

int Animator::addStateEnterListener(std::function<void(const std::string& state)> listener) {
  listeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

// A listener removed while enter is calling its copy of the list may still be called once more.
void Animator::removeStateEnterListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// The state is matched by name when callbacks are sent, so a name that does not exist is simply
// never called. A negative layer matches every layer.
void Animator::addBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> behaviour, int layer) {
  behaviours_.push_back({layer, state, std::move(behaviour)});
}

// Attached behaviours are called before the plain listeners, so listeners see whatever the
// behaviours have already changed.
void Animator::enter(int layer, int state, double time) {
  AnimatorStateInfo info = stateInfo(layer, state, time);
  // Copies: a callback may add or remove callbacks.
  std::vector<AttachedBehaviour> behaviours = behaviours_;
  for (const AttachedBehaviour& b : behaviours)
    if ((b.layer < 0 || b.layer == layer) && b.state == info.name) b.behaviour->onStateEnter(*this, info, layer);
  std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) l.fn(info.name);
}

void Animator::exit(int layer, int state, double time) {
  AnimatorStateInfo info = stateInfo(layer, state, time);
  std::vector<AttachedBehaviour> behaviours = behaviours_;
  for (const AttachedBehaviour& b : behaviours)
    if ((b.layer < 0 || b.layer == layer) && b.state == info.name) b.behaviour->onStateExit(*this, info, layer);
}

void Animator::updateBehaviours(int layer) {
  // Saves building the info and copying the list on each step for animators without behaviours.
  if (behaviours_.empty()) return;
  // During a fade only the outgoing state gets updates; the incoming one starts once finishFade
  // has made it current.
  AnimatorStateInfo info = currentStateInfo(layer);
  std::vector<AttachedBehaviour> behaviours = behaviours_;
  for (const AttachedBehaviour& b : behaviours)
    if ((b.layer < 0 || b.layer == layer) && b.state == info.name) b.behaviour->onStateUpdate(*this, info, layer);
}

// --- stepping

float Animator::stateLength(const AnimatorState& s) const { return s.blendTree ? treeLength(*s.blendTree) : s.length; }

float Animator::treeLength(const BlendTree& tree) const {
  // A blend plays all its clips in step, over the weighted mean of their lengths.
  const BlendMix m = tree.mix(static_cast<float>(values_[tree.parameter]));
  float length = 0;
  for (int k = 0; k < m.count; ++k) {
    if (m.weight[k] <= 0) continue;
    const BlendChild& child = tree.children[m.child[k]];
    float childLength = child.tree ? treeLength(*child.tree) : bound_->clips[child.clip].length;
    // Weights 0.25 and 0.75 over lengths 1 and 2 give 0.25 + 1.5 = 1.75. A clip of length 0 counts
    // as 1, and the result stays above 0 because advanceLayer divides by it.
    length += m.weight[k] * (childLength > 0 ? childLength : 1.0f);
  }
  return length > 0 ? length : 1.0f;
}

void Animator::advance(float dt) {
  if (!bound_) return;
  const AnimatorController* c = bound_.get();
  float scaled = dt * speed;
  for (int l = 0; l < layerCount(); ++l) {
    advanceLayer(l, scaled);
    if (bound_.get() != c) return;  // a callback changed the controller
  }
  // Only posing is thinned out; play times, transitions and callbacks still run on every step.
  if (++stepsSincePose_ < poseInterval_) return;
  stepsSincePose_ = 0;
  pose();
}

void Animator::setPoseInterval(int steps) {
  steps = std::max(steps, 1);
  // Returning here keeps the count, so a caller that repeats the same interval each frame does not
  // keep putting the pose off.
  if (steps == poseInterval_) return;
  poseInterval_ = steps;
  // Spread over the steps by place in the system, so a crowd switched at once poses in turns.
  stepsSincePose_ = systemSlot_ >= 0 ? systemSlot_ % steps : 0;
}

void Animator::advanceLayer(int l, float dt) {
  const AnimatorController* c = bound_.get();
  if (!layers_[l].entered) {
    // Set before the call, so that a play from inside the callback treats this state as entered
    // and sends its exit.
    layers_[l].entered = true;
    enter(l, layers_[l].state, layers_[l].time);
    if (bound_.get() != c) return;
  }
  // Read only after the enter callback, which may have moved the layer to another state.
  LayerPlayback& lp = layers_[l];
  const AnimatorState& s = c->layers[l].states[lp.state];
  const double before = lp.time;
  // Time grows in state lengths: 0.1 seconds at speed 1 in a state 2 seconds long adds 0.05. For a
  // blend tree the length follows its parameter, so the pace can change from step to step.
  lp.time += static_cast<double>(dt) * s.speed / stateLength(s);
  if (lp.next >= 0) {
    const AnimatorState& n = c->layers[l].states[lp.next];
    lp.nextTime += static_cast<double>(dt) * n.speed / stateLength(n);
    // The fade is measured in seconds scaled by the animator's speed, so speed 0 freezes it, and
    // abs lets it finish under backward play. Transitions are not looked for during a fade, so it
    // runs to its end unless play or a new controller cuts in.
    lp.fadeElapsed += std::abs(dt);
    if (lp.fadeElapsed >= lp.fadeDuration) finishFade(l);
  } else if (const AnimatorTransition* t = dueTransition(l, before, lp.time)) {
    take(l, *t);
  }
  if (bound_.get() != c) return;
  updateBehaviours(l);
}

bool Animator::exitTimeReached(const AnimatorTransition& t, const AnimatorState& s, double before, double now) const {
  if (!t.hasExitTime) return true;
  // Here the answer stays true once the time is reached, so the conditions may come true later.
  if (!s.loop || t.exitTime >= 1) return now >= t.exitTime;
  // A looping state passes an exit time below 1 once every loop.
  const double point = std::floor(now - t.exitTime) + t.exitTime;
  // point is the latest pass of the exit time. With exit time 0.75, a step from 1.7 to 1.8 gives
  // 1.75 and counts; the next, from 1.8 to 1.9, does not. Conditions that fail on the passing step
  // wait for the next loop. At 0.1 point is -0.25, so nothing has been passed yet.
  return point >= 0 && point > before;
}

// A transition without conditions holds at once, which leaves the decision to its exit time.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    double v = values_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v != 0; break;
      case ConditionMode::IfNot: holds = v == 0; break;
      case ConditionMode::Greater: holds = v > c.threshold; break;
      case ConditionMode::Less: holds = v < c.threshold; break;
      // Values are kept as doubles, so equality compares them rounded to whole numbers.
      case ConditionMode::Equals: holds = std::lround(v) == std::lround(c.threshold); break;
      case ConditionMode::NotEqual: holds = std::lround(v) != std::lround(c.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

const AnimatorTransition* Animator::dueTransition(int l, double before, double now) const {
  const AnimatorLayer& layer = bound_->layers[l];
  int current = layers_[l].state;
  const AnimatorState& s = layer.states[current];
  // Any-state transitions are tried before the state's own, and the first match in list order
  // wins.
  for (const AnimatorTransition& t : layer.anyStateTransitions) {
    // Without this, a condition that stays true would restart the current state again and again.
    if (t.destination == current && !t.canTransitionToSelf) continue;
    if (exitTimeReached(t, s, before, now) && conditionsHold(t)) return &t;
  }
  for (const AnimatorTransition& t : s.transitions)
    if (exitTimeReached(t, s, before, now) && conditionsHold(t)) return &t;
  return nullptr;
}

void Animator::take(int l, const AnimatorTransition& t) {
  // Taking the transition uses up its triggers. values_ is shared by the layers, so a later layer
  // waiting for the same trigger no longer sees it set.
  for (const AnimatorCondition& c : t.conditions)
    if (bound_->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
  if (t.duration <= 0) {
    switchTo(l, t.destination, t.offset);
    return;
  }
  LayerPlayback& lp = layers_[l];
  lp.next = t.destination;
  lp.nextTime = t.offset;
  lp.fadeElapsed = 0;
  lp.fadeDuration = t.duration;
  // With a fade the new state is entered now and the old one exits in finishFade, whereas switchTo
  // sends the exit first. The call comes last because a callback may change the layer.
  enter(l, t.destination, t.offset);
}

void Animator::switchTo(int l, int state, float normalizedTime) {
  const AnimatorController* c = bound_.get();
  // A copy, because the layer is overwritten before the exits are sent; callbacks asking for the
  // current state then get the new one.
  LayerPlayback old = layers_[l];
  LayerPlayback& lp = layers_[l];
  lp.state = state;
  lp.time = normalizedTime;
  lp.next = -1;
  lp.entered = true;
  if (old.entered) exit(l, old.state, old.time);
  // Switching in the middle of a fade also exits the incoming state, since take had already
  // entered it.
  if (bound_.get() == c && old.next >= 0) exit(l, old.next, old.nextTime);
  // An exit callback may itself have moved the layer on; then that move stands.
  if (bound_.get() != c || layers_[l].state != state || layers_[l].next >= 0) return;
  enter(l, state, normalizedTime);
}

void Animator::finishFade(int l) {
  LayerPlayback& lp = layers_[l];
  int left = lp.state;
  const double leftTime = lp.time;
  // The incoming state carries on from the time it has played during the fade. Its enter was sent
  // by take, so only the exit of the old state is left to send.
  lp.state = lp.next;
  lp.time = lp.nextTime;
  lp.next = -1;
  exit(l, left, leftTime);
}

// --- posing

void Animator::pose() {
  if (pose_.empty()) return;
  pose_.beginFrame();
  for (int l = 0; l < layerCount(); ++l) {
    const LayerPlayback& lp = layers_[l];
    pose_.beginLayer();
    // 0.1 seconds into a fade of 0.4 gives 0.25, so the old state weighs 0.75 and the new one
    // 0.25.
    float fade = lp.next >= 0 && lp.fadeDuration > 0 ? std::clamp(lp.fadeElapsed / lp.fadeDuration, 0.0f, 1.0f) : 0.0f;
    addState(l, lp.state, lp.time, 1 - fade);
    if (lp.next >= 0) addState(l, lp.next, lp.nextTime, fade);
    pose_.endLayer(l == 0 ? 1.0f : lp.weight);
  }
  pose_.write();
}

void Animator::addState(int layer, int state, double time, float weight) {
  if (weight <= 0) return;
  const AnimatorState& s = bound_->layers[layer].states[state];
  // A state with neither a clip nor a blend tree adds nothing to the pose.
  if (s.clip >= 0) {
    const AnimationClip& clip = bound_->clips[s.clip];
    pose_.addClip(clip, s.clip, clip.clipTime(time, s.loop), weight);
  } else if (s.blendTree) {
    addTree(*s.blendTree, time, s.loop, weight);
  }
}

void Animator::addTree(const BlendTree& tree, double time, bool loop, float weight) {
  const BlendMix m = tree.mix(static_cast<float>(values_[tree.parameter]));
  for (int k = 0; k < m.count; ++k) {
    if (m.weight[k] <= 0) continue;
    const BlendChild& child = tree.children[m.child[k]];
    if (child.tree) {
      // Nested weights multiply: a child of weight 0.4 in a tree weighing 0.5 adds 0.2.
      addTree(*child.tree, time, loop, weight * m.weight[k]);
      continue;
    }
    const AnimationClip& clip = bound_->clips[child.clip];
    // Each clip turns the shared play position into its own seconds: 0.5 means 0.5 in a clip of
    // length 1 and 1.0 in one of length 2, which keeps them in step. Looping follows the state,
    // not the clip's own flag.
    pose_.addClip(clip, child.clip, clip.clipTime(time, loop), weight * m.weight[k]);
  }
}

// --- lifecycle

void Animator::awake() {
  if (!controller.controller) return;
  try {
    bind(controller.controller);
  } catch (const ContentError& e) {
    // A failed bind leaves bound_ as it was, so an animator that had no controller stays idle:
    // advance returns at once and setters only warn.
    logError("Animator on {} cannot play {}: {}", gameObject().name(), controller.path, e.what());
  }
}

void Animator::onEnable() { engine().system<AnimationSystem>().add(*this); }

void Animator::onDisable() {
  // During shutdown the engine or the system may already be gone, so both are checked before
  // leaving the list.
  if (Engine::exists())
    if (auto* s = engine().findSystem<AnimationSystem>()) s->remove(*this);
}

// Running onDisable a second time changes nothing, because remove returns at once for an animator
// that holds no slot.
void Animator::onDestroy() { onDisable(); }

}  // namespace ws
