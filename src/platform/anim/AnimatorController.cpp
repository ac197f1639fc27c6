/*
 * Turns a JSON animator controller into the AnimatorController that an Animator plays, and looks
 * up its parameters and layers. A resource path goes through loadFile to fromJson, which hands an
 * empty controller to ControllerReader to fill in place. The reader takes parameters, then named
 * clips, then layers, because states, blend trees and conditions refer to the earlier parts and
 * store indices into the controller's vectors. Layers are visited twice, first for names and then
 * for contents. The first problem found throws ContentError, so a caller gets a whole controller
 * or none.
 */
#include "platform/anim/AnimatorController.h"

#include <map>
#include <set>

#include "platform/anim/AnimatorHash.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Resources.h"

namespace ws {

namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Reads one controller file; every method throws ContentError naming the file and the place.
class ControllerReader {
 public:
  ControllerReader(AnimatorController& out, Resources* resources) : c_(out), resources_(resources) {}

  // "parameters" and "clips" may be left out, but "layers" must hold at least one entry. Moving
  // the layers ahead of the other two would make every parameter or named clip they mention look
  // unknown.
  void read(const Json& doc) {
    if (!doc.is_object()) fail("", "a controller object with \"parameters\" and \"layers\"");
    checkKeys(doc, "", {"parameters", "clips", "layers"}, "a controller");
    if (doc.contains("parameters")) readParameters(doc["parameters"]);
    if (doc.contains("clips")) readNamedClips(doc["clips"]);
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
      fail("/layers", "an array of at least one layer");
    const Json& layers = doc["layers"];
    // Every layer is declared before the first one is filled: readLayer holds a reference into
    // c_.layers, which a later push_back could leave dangling.
    for (size_t i = 0; i < layers.size(); ++i) declareLayer(layers[i], "/layers/" + std::to_string(i));
    for (size_t i = 0; i < layers.size(); ++i) readLayer(layers[i], c_.layers[i], "/layers/" + std::to_string(i));
  }

 private:
  // Marked noreturn so that parameterType and defaultValue can end in a call to it without
  // returning a value, and so that code after a failed check can rely on what was checked.
  [[noreturn]] void fail(const std::string& pointer, const std::string& expected) const {
    throw ContentError(c_.file, pointer, expected);
  }

  // Rejects unknown keys, since a misspelt optional key would otherwise just leave its fallback in
  // force. The set is sorted, so the message lists the keys alphabetically: "default, name, type"
  // for a parameter.
  void checkKeys(const Json& j, const std::string& p, const std::set<std::string>& allowed, const std::string& what) const {
    for (auto& [key, value] : j.items())
      if (!allowed.count(key)) {
        std::string list;
        for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
        fail(p + "/" + key, "a key of " + what + " (one of " + list + ")");
      }
  }

  // For a required text: a missing key, a value of another type and an empty string all fail with
  // the same message.
  std::string string(const Json& j, const std::string& key, const std::string& p, const std::string& what) const {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) fail(p + "/" + key, what);
    return j[key].get<std::string>();
  }

  // The fallback stands in only for a missing key; a key that is present with null or a quoted
  // number fails.
  float number(const Json& j, const std::string& key, const std::string& p, float fallback) const {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) fail(p + "/" + key, "a number");
    return j[key].get<float>();
  }

  bool boolean(const Json& j, const std::string& key, const std::string& p, bool fallback) const {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) fail(p + "/" + key, "a boolean");
    return j[key].get<bool>();
  }

  // --- parameters

  void readParameters(const Json& list) {
    if (!list.is_array()) fail("/parameters", "an array of parameters");
    for (size_t i = 0; i < list.size(); ++i) readParameter(list[i], "/parameters/" + std::to_string(i));
  }

  void readParameter(const Json& j, const std::string& p) {
    if (!j.is_object()) fail(p, "a parameter {\"name\", \"type\", \"default\"}");
    checkKeys(j, p, {"name", "type", "default"}, "a parameter");
    AnimatorParameter param;
    param.name = string(j, "name", p, "a parameter name");
    param.id = animatorHash(param.name);
    param.type = parameterType(string(j, "type", p, "a parameter type (float, int, bool or trigger)"), p + "/type");
    // The repeated name is tested before the id, because equal names also have equal ids and would
    // get the less helpful message. The parameter itself is not in the list yet, so it can't match
    // itself.
    if (c_.findParameter(param.name) >= 0) fail(p + "/name", "a parameter name used once (" + inQuotes(param.name) + " repeats)");
    // Two different names can hash to the same id. findParameterById returns the first match, so
    // the second parameter could never be reached by its id.
    if (int other = c_.findParameterById(param.id); other >= 0)
      fail(p + "/name", "a name whose id differs from that of " + inQuotes(c_.parameters[other].name));
    if (j.contains("default")) param.defaultValue = defaultValue(j["default"], param.type, p + "/default");
    c_.parameters.push_back(param);
  }

  ParameterType parameterType(const std::string& s, const std::string& p) const {
    if (s == "float") return ParameterType::Float;
    if (s == "int") return ParameterType::Int;
    if (s == "bool") return ParameterType::Bool;
    if (s == "trigger") return ParameterType::Trigger;
    fail(p, "a parameter type (float, int, bool or trigger)");
  }

  // All types share one float: a bool becomes 1 or 0, and an int must be written without a
  // fraction, so 2 passes and 2.0 fails. A trigger fails whatever default is given.
  float defaultValue(const Json& j, ParameterType t, const std::string& p) const {
    switch (t) {
      case ParameterType::Float:
        if (!j.is_number()) fail(p, "a number");
        return j.get<float>();
      case ParameterType::Int:
        if (!j.is_number_integer()) fail(p, "an integer");
        return static_cast<float>(j.get<int>());
      case ParameterType::Bool:
        if (!j.is_boolean()) fail(p, "a boolean");
        return j.get<bool>() ? 1.0f : 0.0f;
      default:
        fail(p, "no default (a trigger starts unset)");
    }
  }

  // --- clips

  void readNamedClips(const Json& clips) {
    if (!clips.is_object()) fail("/clips", "an object of clips by name");
    for (auto& [name, clip] : clips.items()) {
      // The size before the push is the index the clip is about to get, so this line must stay
      // ahead of the push_back.
      named_[name] = static_cast<int>(c_.clips.size());
      c_.clips.push_back(AnimationClip::fromJson(clip, name, c_.file, "/clips/" + name));
    }
  }

  // A clip written in place, named in "clips", or named by resource path.
  int clipOf(const Json& j, const std::string& p, const std::string& inlineName) {
    if (j.is_object()) {
      c_.clips.push_back(AnimationClip::fromJson(j, inlineName, c_.file, p));
      return static_cast<int>(c_.clips.size()) - 1;
    }
    if (!j.is_string()) fail(p, "a clip: an object, a name from \"clips\" or a clip resource path");
    std::string name = j.get<std::string>();
    if (auto it = named_.find(name); it != named_.end()) return it->second;
    if (auto it = fromResources_.find(name); it != fromResources_.end()) return it->second;
    // Without a Resources object the path stays empty, so only clips written in place or named in
    // "clips" can be used.
    std::filesystem::path found = resources_ ? resources_->find(name, {".json"}) : std::filesystem::path();
    if (found.empty()) fail(p, "a clip named in \"clips\" or a clip resource (" + inQuotes(name) + " is neither)");
    // The clip's own file and an empty pointer are passed, so that errors name the clip file and
    // not the controller that mentions it.
    c_.clips.push_back(AnimationClip::fromJson(Files::readJson(found), name, found.string(), ""));
    // Remembered by path, so states that share a clip resource share one entry and the file is
    // read once for this controller.
    fromResources_[name] = static_cast<int>(c_.clips.size()) - 1;
    return fromResources_[name];
  }

  // --- layers and states

  // First pass: names only, so transitions may lead to states written further down.
  void declareLayer(const Json& j, const std::string& p) {
    if (!j.is_object()) fail(p, "a layer object with \"states\"");
    checkKeys(j, p, {"name", "weight", "defaultState", "states", "anyStateTransitions"}, "a layer");
    AnimatorLayer layer;
    // An unnamed layer is numbered by its position from 0, named layers included: the second layer
    // becomes "Layer 1" even if the first has a name.
    layer.name = j.contains("name") ? string(j, "name", p, "a layer name") : "Layer " + std::to_string(c_.layers.size());
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
      fail(p + "/states", "an array of at least one state");
    const Json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
      std::string sp = p + "/states/" + std::to_string(i);
      if (!states[i].is_object()) fail(sp, "a state object with a \"name\"");
      AnimatorState s;
      s.name = string(states[i], "name", sp, "a state name");
      s.nameHash = animatorHash(s.name);
      // Names need to be unique only within a layer, since transitions and the default state are
      // resolved in their own layer.
      if (layer.findState(s.name) >= 0) fail(sp + "/name", "a state name used once in its layer (" + inQuotes(s.name) + " repeats)");
      // States are kept in file order, one for each JSON entry; readLayer pairs them up again by
      // index.
      layer.states.push_back(s);
    }
    c_.layers.push_back(std::move(layer));
  }

  // Second pass. It uses j["states"] unchecked, relying on declareLayer having verified the array
  // and each object in it.
  void readLayer(const Json& j, AnimatorLayer& layer, const std::string& p) {
    layer.weight = number(j, "weight", p, 1);
    if (j.contains("defaultState")) layer.defaultState = stateIndex(layer, j["defaultState"], p + "/defaultState");
    const Json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) readState(states[i], layer, layer.states[i], p + "/states/" + std::to_string(i));
    if (j.contains("anyStateTransitions"))
      layer.anyStateTransitions = transitions(j["anyStateTransitions"], layer, p + "/anyStateTransitions", true);
  }

  int stateIndex(const AnimatorLayer& layer, const Json& j, const std::string& p) const {
    if (!j.is_string()) fail(p, "a state name");
    int i = layer.findState(j.get<std::string>());
    if (i < 0) fail(p, "a state of layer " + inQuotes(layer.name) + " (" + inQuotes(j.get<std::string>()) + " is not one)");
    return i;
  }

  // Fills the state that declareLayer created, whose name and hash are already set. A state with
  // neither clip nor blend tree is accepted and doesn't loop unless "loop" says so.
  void readState(const Json& j, const AnimatorLayer& layer, AnimatorState& s, const std::string& p) {
    checkKeys(j, p, {"name", "clip", "blendTree", "speed", "loop", "transitions", "behaviours"}, "a state");
    if (j.contains("clip") && j.contains("blendTree")) fail(p + "/blendTree", "either a clip or a blend tree, not both");
    s.speed = number(j, "speed", p, 1);
    bool clipLoops = false;
    if (j.contains("clip")) {
      s.clip = clipOf(j["clip"], p + "/clip", s.name);
      clipLoops = c_.clips[s.clip].loop;
      // A clip of length 0 leaves the state's initial length in place. For a blend tree no length
      // is stored here.
      if (c_.clips[s.clip].length > 0) s.length = c_.clips[s.clip].length;
    }
    if (j.contains("blendTree")) {
      s.blendTree = blendTree(j["blendTree"], p + "/blendTree", s.name);
      // A blend tree takes its default looping from its first clip, however deeply nested; an
      // explicit "loop" below overrides it.
      clipLoops = c_.clips[firstClip(*s.blendTree)].loop;
    }
    s.loop = boolean(j, "loop", p, clipLoops);
    if (j.contains("transitions")) s.transitions = transitions(j["transitions"], layer, p + "/transitions", false);
    if (j.contains("behaviours")) s.behaviours = behaviours(j["behaviours"], p + "/behaviours");
  }

  // Only the shape is checked here; the types are looked up when an animator binds the controller.
  std::vector<BehaviourEntry> behaviours(const Json& list, const std::string& p) const {
    if (!list.is_array()) fail(p, "an array of state behaviours");
    std::vector<BehaviourEntry> out;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string bp = p + "/" + std::to_string(i);
      if (!list[i].is_object()) fail(bp, "a state behaviour {\"type\": ..., fields...}");
      BehaviourEntry entry;
      entry.type = string(list[i], "type", bp, "a state behaviour type name");
      entry.fields = list[i];
      // The type has its own member, so what remains are just the behaviour's own settings. The
      // pointer is kept so that the entry can still be traced to its place in the file.
      entry.fields.erase("type");
      entry.pointer = bp;
      out.push_back(std::move(entry));
    }
    return out;
  }

  // Calls itself for nested trees, extending the name with the child's index: in state "Move", a
  // clip written in place as child 0 of the tree at child 1 is named "Move/1/0".
  BlendTree blendTree(const Json& j, const std::string& p, const std::string& stateName) {
    if (!j.is_object()) fail(p, "a blend tree {\"parameter\", \"children\"}");
    checkKeys(j, p, {"parameter", "children"}, "a blend tree");
    BlendTree tree;
    tree.parameter = parameterIndex(j, p);
    if (c_.parameters[tree.parameter].type != ParameterType::Float)
      fail(p + "/parameter", "a float parameter (" + inQuotes(c_.parameters[tree.parameter].name) + " is not one)");
    if (!j.contains("children") || !j["children"].is_array() || j["children"].empty())
      fail(p + "/children", "an array of at least one child {\"clip\", \"threshold\"}");
    const Json& children = j["children"];
    for (size_t i = 0; i < children.size(); ++i) {
      std::string cp = p + "/children/" + std::to_string(i);
      const Json& cj = children[i];
      // The two tests are equal when the child has both keys or neither, so this lets through
      // exactly one of them.
      if (!cj.is_object() || cj.contains("clip") == cj.contains("blendTree"))
        fail(cp, "a child {\"clip\", \"threshold\"} or {\"blendTree\", \"threshold\"}");
      checkKeys(cj, cp, {"clip", "blendTree", "threshold"}, "a blend child");
      BlendChild child;
      if (cj.contains("clip"))
        child.clip = clipOf(cj["clip"], cp + "/clip", stateName + "/" + std::to_string(i));
      else
        child.tree = std::make_shared<BlendTree>(blendTree(cj["blendTree"], cp + "/blendTree", stateName + "/" + std::to_string(i)));
      // A missing threshold is the child's index, so three children without any get 0, 1 and 2.
      // Mixing needs care: after a first child at 5, a second without a threshold gets 1 and fails
      // the order check. Equal neighbours are allowed.
      child.threshold = number(children[i], "threshold", cp, static_cast<float>(i));
      if (!tree.children.empty() && child.threshold < tree.children.back().threshold)
        fail(cp + "/threshold", "thresholds in rising order");
      tree.children.push_back(child);
    }
    return tree;
  }

  // front() is valid at every depth because blendTree refuses an empty child list.
  static int firstClip(const BlendTree& tree) {
    const BlendChild& first = tree.children.front();
    return first.tree ? firstClip(*first.tree) : first.clip;
  }

  int parameterIndex(const Json& j, const std::string& p) const {
    std::string name = string(j, "parameter", p, "a parameter name");
    int i = c_.findParameter(name);
    if (i < 0) fail(p + "/parameter", "a parameter of the controller (" + inQuotes(name) + " is not one)");
    return i;
  }

  // --- transitions

  std::vector<AnimatorTransition> transitions(const Json& list, const AnimatorLayer& layer, const std::string& p, bool fromAny) const {
    if (!list.is_array()) fail(p, "an array of transitions");
    std::vector<AnimatorTransition> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(transition(list[i], layer, p + "/" + std::to_string(i), fromAny));
    return out;
  }

  // The destination is looked up in the given layer only, so a transition can't lead to another
  // layer. Without "conditions" the list stays empty.
  AnimatorTransition transition(const Json& j, const AnimatorLayer& layer, const std::string& p, bool fromAny) const {
    if (!j.is_object() || !j.contains("to")) fail(p, "a transition with \"to\"");
    std::set<std::string> keys = {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset"};
    // Only transitions from any state may carry this key. In a state's own list checkKeys rejects
    // it, so the flag read further down is then always false.
    if (fromAny) keys.insert("canTransitionToSelf");
    checkKeys(j, p, keys, fromAny ? "a transition from any state" : "a transition");
    AnimatorTransition t;
    t.destination = stateIndex(layer, j["to"], p + "/to");
    t.hasExitTime = boolean(j, "hasExitTime", p, false);
    t.exitTime = number(j, "exitTime", p, 1);
    t.duration = number(j, "duration", p, 0);
    t.offset = number(j, "offset", p, 0);
    t.canTransitionToSelf = boolean(j, "canTransitionToSelf", p, false);
    if (t.duration < 0) fail(p + "/duration", "a duration of 0 or more seconds");
    // The exit time is checked only when it is in use; a negative one without "hasExitTime" is
    // stored as it is.
    if (t.hasExitTime && t.exitTime < 0) fail(p + "/exitTime", "an exit time of 0 or more");
    if (j.contains("conditions")) {
      const Json& cs = j["conditions"];
      if (!cs.is_array()) fail(p + "/conditions", "an array of conditions");
      for (size_t i = 0; i < cs.size(); ++i) t.conditions.push_back(condition(cs[i], p + "/conditions/" + std::to_string(i)));
    }
    return t;
  }

  AnimatorCondition condition(const Json& j, const std::string& p) const {
    if (!j.is_object()) fail(p, "a condition {\"parameter\", \"mode\", \"threshold\"}");
    checkKeys(j, p, {"parameter", "mode", "threshold"}, "a condition");
    AnimatorCondition c;
    c.parameter = parameterIndex(j, p);
    c.mode = conditionMode(string(j, "mode", p, "a condition mode (If, IfNot, Greater, Less, Equals or NotEqual)"), p + "/mode");
    const AnimatorParameter& param = c_.parameters[c.parameter];
    if (!modeFits(c.mode, param.type))
      fail(p + "/mode", std::string("a mode that applies to the ") + parameterTypeName(param.type) + " parameter " + inQuotes(param.name));
    // If and IfNot test a flag and need no threshold, which then defaults to 0. For the comparing
    // modes a missing one fails, so that a forgotten value doesn't pass as 0.
    bool needsThreshold = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
    if (needsThreshold && !j.contains("threshold")) fail(p + "/threshold", "a threshold to compare with");
    c.threshold = number(j, "threshold", p, 0);
    return c;
  }

  ConditionMode conditionMode(const std::string& s, const std::string& p) const {
    static const std::map<std::string, ConditionMode> modes = {
        {"If", ConditionMode::If},         {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
        {"Less", ConditionMode::Less},     {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
    auto it = modes.find(s);
    if (it == modes.end()) fail(p, "a condition mode (If, IfNot, Greater, Less, Equals or NotEqual)");
    return it->second;
  }

  // Flags take only If and IfNot, numbers take Greater and Less, and Equals and NotEqual are for
  // ints alone: testing a float for equality is refused.
  static bool modeFits(ConditionMode m, ParameterType t) {
    switch (m) {
      case ConditionMode::If:
      case ConditionMode::IfNot: return t == ParameterType::Bool || t == ParameterType::Trigger;
      case ConditionMode::Greater:
      case ConditionMode::Less: return t == ParameterType::Float || t == ParameterType::Int;
      default: return t == ParameterType::Int;
    }
  }

  AnimatorController& c_;
  // May be null; clipOf then finds no clip resources.
  Resources* resources_;
  // Both maps lead from a name to an index in c_.clips: this one for the "clips" section, the next
  // for resource paths already loaded.
  std::map<std::string, int> named_;
  std::map<std::string, int> fromResources_;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& doc, const std::string& file, Resources* resources) {
  auto c = std::make_shared<AnimatorController>();
  // Set before reading, because the reader's errors and the clips read from this document take the
  // file name from here.
  c->file = file;
  ControllerReader(*c, resources).read(doc);
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::loadFile(const std::filesystem::path& path, Resources* resources) {
  return fromJson(Files::readJson(path), path.string(), resources);
}

// The prefix keeps the cache key distinct from a plain path. The result is const because animators
// share it; each Animator keeps its own parameter values and play positions.
std::shared_ptr<const AnimatorController> AnimatorController::loadResource(Resources& resources, const std::string& path) {
  return resources.cached<AnimatorController>("AnimatorController:" + path,
                                              [&] { return loadFile(resources.require(path, {".json"}), &resources); });
}

// Returns the index that conditions and blend trees store, or -1 when there is none, so test the
// result before indexing.
int AnimatorController::findParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findParameterById(int id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

// Layer names are not checked for repeats when read, so with two of the same name the first one is
// found.
int AnimatorController::findLayer(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace ws
