/*
 * Drives the game frame by frame and carries objects and components from creation to teardown.
 * step() runs the phases of a frame in a fixed order. A component gets awake and onEnable as its
 * tree is activated, waits on the start list, and only then joins the per-frame hook lists.
 * Destruction has two stages: destroy() marks and queues, and finishDestruction() runs the last
 * hooks and lets the objects go near the end of the frame. Objects are owned by their parent or,
 * for roots, by their scene, and searches walk down from those roots.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <tuple>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

namespace ws {

namespace {
// Each thread runs at most one engine: the simulator runs hunts in threads of one process.
thread_local Engine* currentEngine = nullptr;
// Bounds the catch-up after a slow frame: once this many fixed steps have run, the backlog is
// dropped, so game time slips instead of each slow frame causing a slower one.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// A failing hook is logged and the frame goes on, except for broken content: nothing can be
// trusted to run on it, so that error reaches whoever runs the engine.
template <class Fn>
void guarded(Component& c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const ContentError&) {
    // Handlers are tried in order, so this one has to stay ahead of the std::exception one, which
    // would otherwise swallow a content error derived from it.
    throw;
  } catch (const std::exception& e) {
    logError("{} of a component on {} failed: {}", hook, c.gameObject().name(), e.what());
  }
}
}  // namespace

Engine::Engine() {
  // Throwing here leaves currentEngine pointing at the engine already running, because the
  // destructor does not run for an object whose constructor threw.
  if (currentEngine) throw std::logic_error("only one engine instance may exist at a time on a thread");
  // Set before the managers are built, so Engine::get() already works while they are constructed.
  currentEngine = this;
  scenes_ = std::make_unique<SceneManager>(*this);
  resources_ = std::make_unique<Resources>(*this);
  // Kept apart from loaded_, so loadedScenes() does not list it and unloadScene() does not drop
  // it; walks over all objects have to visit it separately.
  persistent_ = std::make_unique<Scene>();
  persistent_->name = "DontDestroyOnLoad";
  persistent_->persistent = true;
}

Engine::~Engine() {
  // Counts by index and reads the size again on each pass, because a hook run during teardown may
  // add a scene and make the vector reallocate.
  for (size_t i = 0; i < loaded_.size(); ++i) destroyAllIn(*loaded_[i]);
  destroyAllIn(*persistent_);
  // Takes what is still queued, since destroyAllIn() does not flush the queue for a scene with no
  // roots.
  finishDestruction();
  routines_.clear();
  loaded_.clear();
  resources_->clearCache();
  // Systems go last: components talk to them while they are torn down.
  systemOrder_.clear();
  systems_.clear();
  // Runs in reverse order of registration, while currentEngine is still set, so a shutdown hook
  // can still call Engine::get().
  for (auto hook = shutdownHooks_.rbegin(); hook != shutdownHooks_.rend(); ++hook) (*hook)();
  currentEngine = nullptr;
}

Engine& Engine::get() {
  if (!currentEngine) throw std::logic_error("no engine instance exists");
  return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::throwSystemMissing(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter. When demangling
  // fails, status is not 0 and the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  throw std::logic_error(std::string("engine system ") + (status == 0 ? name.get() : type.name()) +
                         " was asked for but never started: start the engine's systems when making the engine");
}

void Engine::step(double realDelta) {
  time_.advance(realDelta);
  for (EngineSystem* s : systemsNow()) s->inputStep();
  int steps = 0;
  // Runs zero or more times, depending on the time built up. It comes before runStartHooks(), so a
  // component waiting for its first start() gets no fixedUpdate() in this frame.
  while (time_.takeFixedStep()) {
    runHookList(FrameHook::FixedUpdate);
    for (EngineSystem* s : systemsNow()) s->physicsStep(time_.fixedDeltaTime());
    if (++steps == kMaxPhysicsStepsPerFrame) {
      time_.dropFixedBacklog();
      break;
    }
  }
  runStartHooks();
  runHookList(FrameHook::Update);
  routines_.tick();
  // Objects whose delay runs out here are only marked and queued. They still get lateUpdate() and
  // are drawn in this frame, then go in finishDestruction() below.
  tickDelayedDestroys();
  for (EngineSystem* s : systemsNow()) s->tweenStep();
  for (EngineSystem* s : systemsNow()) s->navigationStep();
  for (EngineSystem* s : systemsNow()) s->animationStep();
  runHookList(FrameHook::LateUpdate);
  for (EngineSystem* s : systemsNow()) s->renderStep();
  routines_.tickEndOfFrame();
  for (EngineSystem* s : systemsNow()) s->endOfFrame();
  // Kept after the last hooks and system phases, so that pointers to objects destroyed during the
  // frame hold until those are done.
  finishDestruction();
  scenes_->endOfFrame();
}

void Engine::runHookList(FrameHook hook) {
  const int list = listIndex(hook);
  HookList& l = lists_[list];
  // Hooks may add or remove components while the list is walked, so the size is read each time and
  // empty places are skipped. Closing the gaps waits until after the loop, or a component could
  // shift past the index and miss its turn.
  for (size_t i = 0; i < l.size(); ++i) {
    Component* c = l.at(i);
    if (!c || !c->enabledCalled_) continue;
    switch (hook) {
      case FrameHook::Update: guarded(*c, "update", [c] { c->update(); }); break;
      case FrameHook::LateUpdate: guarded(*c, "lateUpdate", [c] { c->lateUpdate(); }); break;
      case FrameHook::FixedUpdate: guarded(*c, "fixedUpdate", [c] { c->fixedUpdate(); }); break;
    }
  }
  // The lambda hands compact() the component's own slot number for this list, which has to follow
  // when the component moves.
  l.compact([list](Component* c) -> int& { return c->hookSlots_[list]; });
}

void Engine::runStartHooks() {
  // A start() may create components that need starting too. If A makes B in its start(), B is
  // started in the second round and still gets update() in this frame. The limit ends an endless
  // chain; what is left waits for the next frame.
  for (int round = 0; round < 64 && startList_.size() > 0; ++round) {
    std::vector<Component*> due;
    for (size_t i = 0; i < startList_.size(); ++i)
      if (Component* c = startList_.at(i)) due.push_back(c);
    // The due components leave the list before any start() runs, so whatever is on it after the
    // round was put there by these hooks.
    for (Component* c : due) startList_.remove(c->startSlot_);
    startList_.compact([](Component* c) -> int& { return c->startSlot_; });
    for (Component* c : due) {
      // An earlier start() in this round may have disabled this component; it then stays unstarted
      // until it is enabled again. One disabled and enabled again is back on the list, and
      // started_ keeps the next round from starting it twice.
      if (!c->enabledCalled_ || c->started_) continue;
      // Set before the hook, so a start() that throws counts as done and is not repeated.
      c->started_ = true;
      if (c->hooks_ & kHookStart) guarded(*c, "start", [c] { c->start(); });
      if (c->enabledCalled_) addToLists(*c);
    }
  }
}

void Engine::addToLists(Component& c) {
  for (FrameHook hook : kFrameHooks) {
    const int list = listIndex(hook);
    // Only the hooks flagged in hooks_ earn a place, so components without an update() cost
    // nothing per frame.
    if (c.hooks_ & hookBit(hook)) lists_[list].add(&c, c.hookSlots_[list]);
  }
}

void Engine::removeFromLists(Component& c) {
  for (int k = 0; k < kFrameHookLists; ++k) lists_[k].remove(c.hookSlots_[k]);
  startList_.remove(c.startSlot_);
}

void Engine::awakeAndEnable(Component& c) {
  if (c.isDestroyPending()) return;
  if (!c.awoken_) {
    // Set before the call, so an awake() that leads back here, or one that throws, does not make
    // it run again.
    c.awoken_ = true;
    guarded(c, "awake", [&c] { c.awake(); });
  }
  // Tested after awake(), which may itself have disabled the component or deactivated its object.
  if (c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy()) componentEnabled(c);
}

// Pairs with componentDisabled() through enabledCalled_, so onEnable and onDisable strictly
// alternate. The first enabling goes by way of the start list; later ones go straight to the hook
// lists, as start() runs once.
void Engine::componentEnabled(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  guarded(c, "onEnable", [&c] { c.onEnable(); });
  // onEnable() may have disabled the component again, and it must then stay off every list.
  if (!c.enabledCalled_) return;
  if (c.started_)
    addToLists(c);
  else
    startList_.add(&c, c.startSlot_);
}

void Engine::componentDisabled(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  removeFromLists(c);
  guarded(c, "onDisable", [&c] { c.onDisable(); });
}

void Engine::activateTree(GameObject& go) {
  if (go.isDestroyPending()) return;
  // awake() and onEnable() may add components to this object, so the loop goes by index, and the
  // shared pointer keeps the current component alive through its own hooks. Activation stops as
  // soon as a hook deactivates the object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy()) return;
    std::shared_ptr<Component> keep = go.components_[i];
    awakeAndEnable(*keep);
  }
  // Works on a copy because hooks may change the child list. The parent test then leaves out a
  // child that was moved elsewhere in the meantime.
  std::vector<std::shared_ptr<GameObject>> kids = go.ownedChildren_;
  for (auto& k : kids)
    if (k->activeSelf() && k->transform().parent() == &go.transform() && go.activeInHierarchy())
      activateTree(*k);
}

void Engine::deactivateTree(GameObject& go, bool stopRoutines) {
  for (auto& c : go.components_) {
    componentDisabled(*c);
    if (stopRoutines) c->stopAllRoutines();
  }
  // A child that is itself switched off is passed over with its whole branch, as it was not active
  // under this parent.
  std::vector<std::shared_ptr<GameObject>> kids = go.ownedChildren_;
  for (auto& k : kids)
    if (k->activeSelf()) deactivateTree(*k, stopRoutines);
}

void Engine::applicationPause(bool paused) {
  for (GameObject* go : allObjects(false))
    for (auto& c : go->components())
      if ((c->hooks_ & kHookPause) && c->isActiveAndEnabled())
        guarded(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
}

void Engine::applicationQuit() {
  for (GameObject* go : allObjects(false))
    for (auto& c : go->components())
      if ((c->hooks_ & kHookQuit) && c->isActiveAndEnabled())
        guarded(*c, "onApplicationQuit", [&] { c->onApplicationQuit(); });
}

Scene& Engine::activeSceneOrDefault() {
  if (Scene* s = scenes_->activeScene()) return *s;
  // Gives objects made before any scene is loaded a place to live; it becomes the active scene, so
  // later ones join it.
  Scene& s = addScene("Untitled", "");
  scenes_->setActive(&s);
  return s;
}

Scene& Engine::addScene(const std::string& name, const std::string& file) {
  auto s = std::make_unique<Scene>();
  s->handle = nextSceneHandle_++;
  s->name = name;
  s->file = file;
  // The vector holds pointers, so the returned reference stays good while more scenes are added,
  // until this one is unloaded.
  loaded_.push_back(std::move(s));
  return *loaded_.back();
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

void Engine::destroyAllIn(Scene& scene) {
  // Hooks run while objects go may make new ones (a singleton asked for in onDestroy): a few
  // passes take those too, and what is left after them is dropped without hooks.
  for (int pass = 0; pass < 8 && !scene.roots.empty(); ++pass) {
    // The copy keeps the roots alive and the iteration valid while destroyNow() takes them out of
    // their scene.
    auto roots = scene.roots;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) destroyNow(**it);
    std::erase_if(scene.roots, [](const auto& r) { return r->isDestroyed(); });
    finishDestruction();
  }
  if (!scene.roots.empty()) logWarning("{} objects were made while scene {} was torn down", scene.roots.size(), scene.name);
  scene.roots.clear();
}

void Engine::unloadScene(Scene& scene) {
  destroyAllIn(scene);
  // Systems are told once the objects are gone but while the Scene still exists. The active scene
  // is cleared before the erase, which frees `scene` and would leave that pointer dangling.
  for (EngineSystem* s : systemsNow()) s->sceneUnloaded(scene);
  if (scenes_->activeScene() == &scene) scenes_->setActive(nullptr);
  loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.get() == &scene; }),
                loaded_.end());
}

GameObject* Engine::createObject(const std::string& name, Transform* parent) {
  auto go = std::make_shared<GameObject>(name);
  go->engine_ = this;
  GameObject* raw = go.get();
  if (parent) {
    go->adoptScene(parent->gameObject().scene(), this);
    raw->transform_.setParentLink(parent);
    parent->gameObject().ownedChildren_.push_back(std::move(go));
  } else {
    Scene& s = activeSceneOrDefault();
    go->adoptScene(&s, this);
    s.roots.push_back(std::move(go));
  }
  return raw;
}

std::shared_ptr<GameObject> Engine::cloneDetached(GameObject& original) {
  CloneContext ctx;
  std::vector<std::pair<Component*, Component*>> pairs;
  std::function<std::shared_ptr<GameObject>(GameObject&)> cloneTree = [&](GameObject& src) {
    auto dst = std::make_shared<GameObject>(src.name());
    dst->engine_ = this;
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->active_ = src.active_;
    dst->transform_.localPosition_ = src.transform_.localPosition_;
    dst->transform_.localRotation_ = src.transform_.localRotation_;
    dst->transform_.localScale_ = src.transform_.localScale_;
    ctx.map[&src] = dst.get();
    for (auto& c : src.components_) {
      if (c->isDestroyPending()) continue;
      const ComponentType* t = c->type_ ? c->type_ : registry_.typeOf(*c);
      if (!t || !t->create) {
        // The clone simply lacks this component, and ctx.map has no entry for it.
        logError("cannot clone a component of {}: its type is not registered", src.name());
        continue;
      }
      auto made = t->create();
      made->owner_ = dst.get();
      made->hooks_ = t->hooks;
      made->type_ = t;
      made->enabled_ = c->enabled_;
      ctx.map[c.get()] = made.get();
      pairs.emplace_back(c.get(), made.get());
      components_.add(*made);
      dst->components_.push_back(std::move(made));
    }
    for (auto& child : src.ownedChildren_) {
      auto k = cloneTree(*child);
      k->transform_.setParentLink(&dst->transform_);
      dst->ownedChildren_.push_back(std::move(k));
    }
    return dst;
  };
  auto root = cloneTree(original);
  for (auto& [from, to] : pairs)
    for (const FieldInfo& f : to->type_->fields) f.copy(*from, *to, ctx);
  return root;
}

GameObject* Engine::place(std::shared_ptr<GameObject> root, Transform* parent) {
  GameObject* raw = root.get();
  if (parent) {
    root->adoptScene(parent->gameObject().scene(), this);
    raw->transform_.setParentLink(parent);
    parent->gameObject().ownedChildren_.push_back(std::move(root));
  } else {
    Scene& s = activeSceneOrDefault();
    root->adoptScene(&s, this);
    s.roots.push_back(std::move(root));
  }
  // Hooks run only now, so awake() already sees the final scene and parent. Under an inactive
  // parent they wait until the tree is activated.
  if (raw->isLive() && raw->activeInHierarchy()) activateTree(*raw);
  return raw;
}

GameObject* Engine::instantiate(GameObject& original, Transform* parent) {
  return place(cloneDetached(original), parent);
}

GameObject* Engine::instantiate(const Template& tpl, Transform* parent) {
  return place(cloneDetached(tpl.root()), parent);
}

GameObject* Engine::instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent) {
  auto root = cloneDetached(tpl.root());
  Transform* parentT = parent;
  if (parentT) {
    // position and rotation are in world space, so they are converted to the parent's. With an
    // unrotated, unscaled parent at (10, 0, 0), a position of (12, 0, 0) becomes (2, 0, 0)
    // locally. This is done before place(), so awake() finds the object where it belongs.
    root->transform_.localPosition_ = parentT->inverseTransformPoint(position);
    root->transform_.localRotation_ = glm::normalize(glm::inverse(parentT->rotation()) * rotation);
  } else {
    root->transform_.localPosition_ = position;
    root->transform_.localRotation_ = rotation;
  }
  root->transform_.markMoved();
  return place(std::move(root), parent);
}

void Engine::destroy(GameObject* go, float delay) {
  if (!go || go->isDestroyPending()) return;
  if (delay > 0) {
    // Not marked yet, so the object can still be destroyed sooner by another call; the Ref does
    // not keep it alive.
    delayedDestroy_.push_back({Ref<Object>(go), delay});
    return;
  }
  // Marks the whole branch at once, so children also report being destroyed from now on. Only the
  // top object is queued, as destroyNow() goes down to the rest.
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.destroyPending_ = true;
    for (auto& c : g.ownedChildren_) mark(*c);
  };
  mark(*go);
  pendingDestroy_.push_back(Ref<Object>(go));
}

void Engine::destroy(Component* c, float delay) {
  if (!c || c->isDestroyPending()) return;
  if (delay > 0) {
    delayedDestroy_.push_back({Ref<Object>(c), delay});
    return;
  }
  c->destroyPending_ = true;
  pendingDestroy_.push_back(Ref<Object>(c));
}

void Engine::tickDelayedDestroys() {
  if (delayedDestroy_.empty()) return;
  std::vector<DelayedDestroy> keep;
  std::vector<Object*> due;
  for (auto& d : delayedDestroy_) {
    // Counts in game time, once per frame: a delay of 0.5 with frames of 0.2 goes 0.3, 0.1, -0.1
    // and falls due on the third. Entries whose target is already gone are dropped.
    d.remaining -= time_.deltaTime();
    Object* o = d.target.get();
    if (!o) continue;
    if (d.remaining <= 0)
      due.push_back(o);
    else
      keep.push_back(d);
  }
  delayedDestroy_ = std::move(keep);
  for (Object* o : due) {
    if (auto* go = dynamic_cast<GameObject*>(o))
      destroy(go);
    else if (auto* c = dynamic_cast<Component*>(o))
      destroy(c);
  }
}

void Engine::finishDestruction() {
  for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
    // The queue is moved out, so whatever onDestroy() hooks destroy lands in a fresh one and is
    // taken in the next round. After 64 rounds the rest waits for the next call.
    auto due = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : due) {
      Object* o = r.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        destroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o))
        destroyComponentNow(*c);
    }
  }
}

void Engine::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  // Erasing from the owner's list may drop the last other reference, so this one keeps the
  // component alive until the function returns.
  std::shared_ptr<Component> keep = std::static_pointer_cast<Component>(c.shared_from_this());
  c.destroyPending_ = true;
  componentDisabled(c);
  c.stopAllRoutines();
  // A component that never had awake(), such as one on an object that was never active, gets no
  // onDestroy() either.
  if (c.awoken_) guarded(c, "onDestroy", [&c] { c.onDestroy(); });
  c.destroyed_ = true;
  auto& list = c.owner_->components_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
}

void Engine::destroyNow(GameObject& go) {
  if (go.destroyed_) return;
  std::shared_ptr<GameObject> keep = std::static_pointer_cast<GameObject>(go.shared_from_this());
  go.destroyPending_ = true;
  // Children go first, last to first, from a copy, because each takes itself out of its parent's
  // list.
  std::vector<std::shared_ptr<GameObject>> kids = go.ownedChildren_;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) destroyNow(**it);
  // Two passes: every component of the object is disabled before the first onDestroy() runs, so no
  // sibling is still enabled by then.
  for (auto& c : go.components_) {
    c->destroyPending_ = true;
    componentDisabled(*c);
    c->stopAllRoutines();
  }
  for (auto& c : go.components_) {
    if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    c->destroyed_ = true;
  }
  go.takeOwnership();
  go.destroyed_ = true;
  go.components_.clear();
}

void Engine::dontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The whole tree moves, since a child is owned by its parent and cannot change scene alone. The
  // local pointer holds the root between leaving one list and joining the other.
  GameObject* root = &go->transform().root()->gameObject();
  if (root->scene() == persistent_.get()) return;
  auto self = root->takeOwnership();
  root->adoptScene(persistent_.get(), this);
  persistent_->roots.push_back(std::move(self));
}

void Engine::collectObjects(GameObject& go, bool includeInactive, std::vector<GameObject*>& out) const {
  // An inactive object hides its whole branch. One that is only marked for destruction is still
  // collected until it is really destroyed.
  if (!includeInactive && !go.activeSelf()) return;
  if (go.isDestroyed()) return;
  out.push_back(&go);
  for (auto& c : go.ownedChildren_) collectObjects(*c, includeInactive, out);
}

// Where an object comes in allObjects(false): its scene, then the place of each object from its
// root down. Empty when that walk does not reach it (inactive, destroyed, not in a scene).
std::vector<size_t> Engine::orderKey(const GameObject& go) const {
  std::vector<size_t> key;
  const GameObject* at = &go;
  for (;;) {
    if (!at->activeSelf() || at->isDestroyed()) return {};
    const Transform* parent = at->transform().parent();
    if (!parent) break;
    const auto& siblings = parent->gameObject().ownedChildren_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == at; });
    if (it == siblings.end()) return {};
    key.push_back(static_cast<size_t>(it - siblings.begin()));
    at = &parent->gameObject();
  }
  const Scene* scene = at->scene();
  if (!scene) return {};
  // Objects of the persistent scene get loaded_.size(), one past the last loaded scene, which
  // matches allObjects() visiting them last.
  size_t sceneOrder = loaded_.size();
  for (size_t i = 0; i < loaded_.size(); ++i)
    if (loaded_[i].get() == scene) sceneOrder = i;
  if (sceneOrder == loaded_.size() && scene != persistent_.get()) return {};
  auto it = std::find_if(scene->roots.begin(), scene->roots.end(), [&](auto& r) { return r.get() == at; });
  if (it == scene->roots.end()) return {};
  key.push_back(static_cast<size_t>(it - scene->roots.begin()));
  key.push_back(sceneOrder);
  // Places were gathered from the object upwards. The third child of the second root in the first
  // scene pushes 2, 1, 0, which becomes {0, 1, 2}.
  std::reverse(key.begin(), key.end());
  return key;
}

std::vector<Component*> Engine::inWalkOrder(std::vector<Component*> found) const {
  struct Placed {
    std::vector<size_t> key;
    size_t slot;
    Component* c;
  };
  std::vector<Placed> placed;
  for (Component* c : found) {
    if (c->isDestroyPending() || !c->owner_) continue;
    std::vector<size_t> key = orderKey(*c->owner_);
    if (key.empty()) continue;
    const auto& list = c->owner_->components_;
    auto at = std::find_if(list.begin(), list.end(), [&](auto& k) { return k.get() == c; });
    if (at == list.end()) continue;
    placed.push_back({std::move(key), static_cast<size_t>(at - list.begin()), c});
  }
  // Keys compare element by element and a shorter prefix comes first, so parent {0, 1} precedes
  // its child {0, 1, 2}, as in the walk. The slot orders components on the same object.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return std::tie(a.key, a.slot) < std::tie(b.key, b.slot); });
  std::vector<Component*> out;
  out.reserve(placed.size());
  for (auto& p : placed) out.push_back(p.c);
  return out;
}

std::vector<GameObject*> Engine::allObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  for (auto& s : loaded_)
    for (auto& r : s->roots) collectObjects(*r, includeInactive, out);
  for (auto& r : persistent_->roots) collectObjects(*r, includeInactive, out);
  return out;
}

GameObject* Engine::find(const std::string& nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string::npos) {
    for (GameObject* go : allObjects(false))
      if (go->name() == nameOrPath) return go;
    return nullptr;
  }
  // "UI/Menu/Play" splits into the root name "UI" and the rest "Menu/Play". Only objects without a
  // parent can match the first part, and if one lacks the path, the next root of that name is
  // tried.
  std::string rootName = nameOrPath.substr(0, slash);
  std::string rest = nameOrPath.substr(slash + 1);
  for (GameObject* go : allObjects(false)) {
    if (go->transform().parent() || go->name() != rootName) continue;
    // The target is checked for being active, because only the root is known to be so from the
    // walk.
    if (Transform* t = go->transform().find(rest); t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  for (GameObject* go : allObjects(false))
    if (go->tag() == tag) return go;
  return nullptr;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* go : allObjects(false))
    if (go->tag() == tag) out.push_back(go);
  return out;
}

}  // namespace ws
