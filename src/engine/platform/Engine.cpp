/*
 * Owns the game objects of a launch and drives them through each frame, from input to drawing.
 * Creating, moving, activating or destroying an object marks the pass lists as changed, and the
 * passes fetch them afresh before walking them. Destruction and scene requests are only noted when
 * they are made; endOfFrame() carries them out, after the scheduler and animators have run.
 * Background loads read files on their own thread, while building objects and waking them stays
 * with the thread that runs the frame.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/Backend.h"
#include "platform/EscapedText.h"
#include "platform/Scheduler.h"
#include "platform/physics/TriggerArea.h"
#include "platform/physics/TriggerWorld.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LeaderboardService.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Random.h"
#include "platform/services/RecordingApplication.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"

namespace cf {

// The background half of an asynchronous load: reads and checks the scene's
// files off the frame.
struct AsyncLoad::Worker {
    // Written by the loading thread and read by endOfFrame() while the load still runs, hence
    // atomic.
    std::atomic<float> progress{0};
    // Set last by the thread. The plain fields below are read only once this is true, so the store
    // also publishes them.
    std::atomic<bool> finished{false};
    std::unique_ptr<PreparedScene> prepared;
    std::string error;
    std::thread thread;
    ~Worker() {
        if (thread.joinable()) thread.join();
    }
};

Engine::Engine(Backend* backend)
    : backend_(backend),
      scheduler_(std::make_unique<Scheduler>(*this)),
      triggers_(std::make_unique<TriggerWorld>()),
      events_(std::make_unique<EventSystem>()),
      focus_(std::make_unique<KeyboardFocus>()),
      store_(std::make_unique<MemoryStore>()),
      app_(std::make_unique<RecordingApplication>()),
      clock_(std::make_unique<SystemClock>()),
      random_(std::make_unique<Random>(0)) {}

// Loading threads are joined first, then sequences end while their objects still exist. The roots
// are freed here in the body, when the scheduler, store and other members that an onDestroy() may
// use are still alive.
Engine::~Engine() {
    for (auto& l : asyncLoads_)
        if (l->worker_ && l->worker_->thread.joinable()) l->worker_->thread.join();
    scheduler_->endAll();
    auto all = roots();
    for (auto* r : all) freeObject(r);
}

SettingsStore& Engine::store() { return *store_; }
// Replacing the store deletes the old one, so a reference taken earlier from store() must not be
// kept across this call. The same holds for the application, clock and random setters below.
void Engine::setStore(std::unique_ptr<SettingsStore> s) { store_ = std::move(s); }
Application& Engine::app() { return *app_; }
void Engine::setApp(std::unique_ptr<Application> a) { app_ = std::move(a); }
LocalClock& Engine::clock() { return *clock_; }
void Engine::setClock(std::unique_ptr<LocalClock> c) { clock_ = std::move(c); }
Random& Engine::random() { return *random_; }
void Engine::seed(uint64_t s) { random_ = std::make_unique<Random>(s); }
size_t Engine::runningSequences() const { return scheduler_->runningSequences(); }
size_t Engine::pendingInvokes() const { return scheduler_->pendingInvokes(); }

// ---------------------------------------------------------------- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    // The table owns the object; the root and child lists hold plain pointers. No awake or enable
    // is sent here, which lets a template build a whole tree before awakeTree() runs over it.
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->id_ = table_.add(std::move(obj));
    raw->instanceId_ = ++lastInstanceId_;
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(raw);
    else sceneRoots_.push_back(raw);
    // An object made under an inactive parent starts out inactive in the hierarchy, even though
    // its own flag is on.
    raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
    passes_.changed();
    return raw;
}

// Appends parents before their children, siblings in list order. onActivationChanged() depends on
// this order.
void Engine::collect(GameObject* obj, std::vector<GameObject*>& out) const {
    out.push_back(obj);
    for (auto* c : obj->children_) collect(c, out);
}

void Engine::awakeTree(GameObject* root) {
    std::vector<GameObject*> objs;
    collect(root, objs);
    // References are taken before the first awake runs, because game code called from there may
    // free or deactivate objects further down the list. The raw pointer is used only while its
    // reference still holds.
    std::vector<ObjectRef> refs(objs.begin(), objs.end());
    for (size_t i = 0; i < objs.size(); ++i)
        if (refs[i] && objs[i]->activeInHierarchy_) sendEnable(objs[i]);
}

void Engine::wake(GameObject* root) { awakeTree(root); }

GameObject* Engine::instantiate(const ObjectTemplate& tmpl, GameObject* parent) {
    // build() returns the tree unwoken; waking it after the last child is in place lets an awake()
    // find its whole tree.
    GameObject* root = tmpl.build(*this, parent);
    if (root) awakeTree(root);
    return root;
}

GameObject* Engine::instantiate(const TemplateRef& tmpl, GameObject* parent) {
    if (!tmpl) {
        log("instantiate: empty template");
        return nullptr;
    }
    return instantiate(*tmpl, parent);
}

void Engine::destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    // The whole subtree is marked at once, so passes skip it from now on, but only its top is
    // queued because freeObject() descends by itself. A second call on the object or on a child of
    // it returns early.
    std::vector<GameObject*> objs;
    collect(obj, objs);
    for (auto* o : objs) o->destroying_ = true;
    pendingDestroy_.push_back(ObjectRef(obj));
    passes_.changed();
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Keeping works on whole trees: asking for a child moves its topmost parent, and everything
    // below that, out of the scene's roots. switchScene() frees only what is in sceneRoots_.
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    if (root->kept_) return;
    std::vector<GameObject*> objs;
    collect(root, objs);
    for (auto* o : objs) o->kept_ = true;
    std::erase(sceneRoots_, root);
    keptRoots_.push_back(root);
    passes_.changed();
}

void Engine::reparent(GameObject* obj, GameObject* parent) {
    if (obj->parent_ == parent) return;
    // Walks up from the new parent. Meeting the object on the way means the move would make a
    // cycle, on which collect() would recurse without end.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == obj) return;  // never under itself
    if (obj->parent_) std::erase(obj->parent_->children_, obj);
    else {
        // A root is in one of the two lists; erasing from both saves asking which.
        std::erase(sceneRoots_, obj);
        std::erase(keptRoots_, obj);
    }
    obj->parent_ = parent;
    if (parent) {
        parent->children_.push_back(obj);
        std::vector<GameObject*> objs;
        collect(obj, objs);
        // The moved subtree takes over the kept state of its new parent. Moved out to the root
        // instead, it holds on to the state it had, which picks the list below.
        for (auto* o : objs) o->kept_ = parent->kept_;
    } else if (obj->kept_) {
        keptRoots_.push_back(obj);
    } else {
        sceneRoots_.push_back(obj);
    }
    passes_.changed();
    // The new parent may be inactive where the old one was active, or the reverse, so the
    // effective state is worked out again and components are told.
    onActivationChanged(obj);
}

// Awake (once) and enable for each component, in order; one that an earlier
// component's awake deactivated or destroyed waits.
void Engine::sendEnable(GameObject* obj) {
    ObjectRef ref(obj);
    // The count is fixed before the loop, so components that an awake() adds are not visited here.
    // Indexing rather than iterating stays valid if the vector grows meanwhile.
    size_t n = obj->components_.size();
    for (size_t i = 0; i < n && ref && obj->activeInHierarchy_; ++i) {
        Component* c = obj->components_[i].get();
        if (!c->awoken_) {
            // The flag is set before the call, so that a nested activation from inside awake()
            // does not run it a second time. enabledCalled_ below works the same way.
            c->awoken_ = true;
            c->awake();
        }
        if (ref && obj->activeInHierarchy_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
}

void Engine::sendDisable(GameObject* obj) {
    for (auto& c : obj->components_) {
        // Only components that had their onEnable() get an onDisable(), which keeps the two in
        // pairs.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
}

void Engine::onActivationChanged(GameObject* obj) {
    // Recompute the effective state of the subtree, then tell the components
    // whose state changed: enables top-down, disables too.
    std::vector<GameObject*> objs;
    collect(obj, objs);
    std::vector<std::pair<GameObject*, bool>> changed;
    for (auto* o : objs) {
        // Parents come first in the list, so the parent's flag read here is already the new one.
        // With A over B over C, all switched on themselves, turning A off makes A false, then B
        // false from A, then C false from B.
        bool now = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            changed.push_back({o, now});
        }
    }
    if (!changed.empty()) passes_.changed();
    // All flags are settled before any component hears of it. The handlers may free objects, so
    // references guard the raw pointers in the list.
    std::vector<ObjectRef> refs;
    for (auto& [o, _] : changed) refs.push_back(ObjectRef(o));
    for (size_t i = 0; i < changed.size(); ++i) {
        auto [o, now] = changed[i];
        if (!refs[i]) continue;
        if (now) {
            // An earlier handler may have switched the object off again; that nested call has
            // already dealt with it.
            if (o->activeInHierarchy_) sendEnable(o);
        } else {
            // Sequences end before onDisable() runs.
            scheduler_->endSequencesOf(o);
            sendDisable(o);
        }
    }
}

void Engine::freeObject(GameObject* obj) {
    // Children first, so that no component outlives its parent's.
    auto kids = obj->children_;
    for (auto* c : kids) freeObject(c);
    if (obj->activeInHierarchy_) sendDisable(obj);
    for (auto& c : obj->components_) {
        c->onDestroy();
        // A component that never started is still waiting in unstarted_ and would leave a dangling
        // pointer there.
        if (!c->started_) std::erase(unstarted_, c.get());
    }
    scheduler_->forget(obj);
    if (obj->parent_) std::erase(obj->parent_->children_, obj);
    else {
        std::erase(sceneRoots_, obj);
        std::erase(keptRoots_, obj);
    }
    // Comes last, since the table owns the object and the lines above still read it.
    table_.remove(obj->id_);
    passes_.changed();
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    for (auto* o : allObjects())
        if (o->activeInHierarchy_ && o->tag == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto* o : allObjects())
        if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o);
    return out;
}

GameObject* Engine::findByPath(const std::string& path) const {
    size_t slash = path.find('/');
    // For "A/B/C" the head is "A" and find() gets "B/C"; without a slash the head is the whole
    // path. Several roots may share a name, so a root that lacks the rest does not end the search.
    std::string head = path.substr(0, slash);
    for (auto* r : roots())
        if (r->name == head) {
            if (slash == std::string::npos) return r;
            if (auto* f = r->find(std::string_view(path).substr(slash + 1))) return f;
        }
    return nullptr;
}

GameObject* Engine::findByInstanceId(int64_t id) const {
    for (GameObject* o : allObjects())
        if (o->instanceId() == id) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out = keptRoots_;
    out.insert(out.end(), sceneRoots_.begin(), sceneRoots_.end());
    return out;
}

std::vector<GameObject*> Engine::allObjects() const {
    std::vector<GameObject*> out;
    for (auto* r : keptRoots_) collect(r, out);
    for (auto* r : sceneRoots_) collect(r, out);
    return out;
}

// The reverse root order of allObjects(): kept objects come last and so are drawn over the scene.
std::vector<GameObject*> Engine::drawOrder() const {
    std::vector<GameObject*> out;
    for (auto* r : sceneRoots_) collect(r, out);
    for (auto* r : keptRoots_) collect(r, out);
    return out;
}

// ---------------------------------------------------------------- scenes

void Engine::setScenes(std::shared_ptr<SceneSource> scenes) { scenes_ = std::move(scenes); }

std::vector<std::string> Engine::sceneNames() const {
    return scenes_ ? scenes_->sceneNames() : std::vector<std::string>{};
}

// Gives -1 when the current name is not in the list, as before the first scene is loaded.
int Engine::sceneIndex() const {
    auto names = sceneNames();
    auto it = std::find(names.begin(), names.end(), sceneName_);
    return it == names.end() ? -1 : int(it - names.begin());
}

void Engine::loadScene(const std::string& name) {
    auto names = sceneNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        log("loadScene: no scene named \"" + name + "\" in the scene list");
        return;
    }
    // Only a request, carried out by endOfFrame(). A later valid request in the same frame
    // replaces it, and an invalid one leaves it standing.
    pendingScene_ = name;
}

void Engine::loadScene(int buildIndex) {
    auto names = sceneNames();
    if (buildIndex < 0 || buildIndex >= int(names.size())) {
        log("loadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = names[buildIndex];
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = name;
    auto names = sceneNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        log("loadSceneAsync: no scene named \"" + name + "\" in the scene list");
        // This load has no worker and is not queued, so its progress stays 0 and isDone() stays
        // false. endOfFrame() relies on every queued load having a worker.
        return load;
    }
    load->worker_ = std::make_shared<AsyncLoad::Worker>();
    auto worker = load->worker_;
    auto scenes = scenes_;
    // The thread holds its own shares of the worker and the scene source, and a copy of the name,
    // so setScenes() can replace the source while it reads. An exception leaving a thread would
    // end the process; its text is stored instead and reported by endOfFrame().
    worker->thread = std::thread([worker, scenes, name] {
        try {
            worker->prepared = scenes->prepare(name, worker->progress);
        } catch (const std::exception& e) {
            worker->error = e.what();
        }
        worker->finished = true;
    });
    asyncLoads_.push_back(load);
    return load;
}

void Engine::loadSceneNow(const std::string& name) {
    if (!scenes_) {
        fail("no scenes to load");
        return;
    }
    std::atomic<float> progress{0};
    std::unique_ptr<PreparedScene> prepared;
    try {
        // Files are read before anything is freed, so a scene that cannot be read leaves the
        // current one in place, though fail() still asks the launch to stop.
        prepared = scenes_->prepare(name, progress);
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    switchScene(name, std::move(prepared));
}

void Engine::switchScene(const std::string& name, std::unique_ptr<PreparedScene> prepared) {
    // A copy, since freeObject() takes each root out of sceneRoots_. Kept roots are not touched.
    auto leaving = sceneRoots_;
    for (auto* r : leaving) freeObject(r);
    pendingDestroy_.clear();
    sceneName_ = name;
    time_.sceneLoadTime = time_.time;
    // Usually 0, but an onDestroy() above may have created new roots. Only roots from this index
    // on belong to the new scene and are woken below.
    size_t first = sceneRoots_.size();
    try {
        scenes_->build(*prepared, *this);
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    // Copied before waking, because an awake() may add or remove roots.
    std::vector<GameObject*> built(sceneRoots_.begin() + long(first), sceneRoots_.end());
    for (auto* r : built)
        if (ObjectRef(r)) awakeTree(r);
}

// ---------------------------------------------------------------- the frame

void Engine::componentAttached(Component* c) {
    // What the component takes part in is worked out once, when it is attached. The role bits are
    // added here so that the passes need no cast per component.
    c->moments_ = c->moments();
    if (dynamic_cast<TriggerArea*>(c)) c->moments_ |= PassLists::kTriggerAreaRole;
    if (dynamic_cast<Graphic*>(c)) c->moments_ |= PassLists::kGraphicRole;
    unstarted_.push_back(c);
    passes_.changed();
}

const PassLists& Engine::passes() {
    passes_.refresh(keptRoots_, sceneRoots_);
    return passes_;
}

void Engine::runStarts() {
    // Most frames, every waiting component still waits for its object.
    auto ready = [](const Component* c) {
        const GameObject& o = *c->object_;
        // A component on a destroyed object counts as ready, so that the full walk below runs and
        // drops it from the list.
        return o.destroying_ || (o.activeInHierarchy_ && c->enabled);
    };
    if (std::none_of(unstarted_.begin(), unstarted_.end(), ready)) return;
    // Components waiting for their start, in the order they were made; one
    // on an inactive object waits until it is active.
    std::vector<Component*> waiting = std::move(unstarted_);
    unstarted_.clear();
    std::vector<Component*> later;
    for (size_t i = 0; i < waiting.size(); ++i) {
        Component* c = waiting[i];
        GameObject& o = c->gameObject();
        if (o.destroying_) continue;
        if (!o.activeInHierarchy_ || !c->enabled) {
            later.push_back(c);
            continue;
        }
        c->started_ = true;
        c->start();
    }
    // Those still waiting go back in front of the new ones. With A inactive and B ready, where B's
    // start() attaches C, the list goes from A, B to A, C.
    unstarted_.insert(unstarted_.begin(), later.begin(), later.end());
}

void Engine::stepFixed() {
    const float step = time_.fixedDeltaTime;
    float saved = time_.deltaTime;
    // Scaled time not yet used up carries over: with a step of 0.02, going from 0 to 0.05 runs two
    // steps and leaves 0.01 for the next frame. The small tolerance keeps rounding from delaying a
    // step that is just due.
    while (time_.fixedTime + step <= time_.time + 1e-9) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Code called in a fixed step sees the step's length as deltaTime; the frame's own value
        // is put back after the loop.
        time_.deltaTime = step;
        runStarts();
        runPass(kFixedUpdateMoment, &Component::fixedUpdate, true);
        triggers_->step(*this);
        time_.inFixedStep = false;
    }
    time_.deltaTime = saved;
}

void Engine::runPass(unsigned moment, void (Component::*call)(), bool startedOnly) {
    // The snapshot: what takes part now and is enabled. What the calls
    // create, enable or change takes part from the next pass on.
    std::vector<Taking> snapshot = std::move(passSnapshot_);
    snapshot.clear();
    for (Component* c : passes().taking(moment))
        if (c->enabled) snapshot.push_back({c, c->object_->id_});
    for (const Taking& t : snapshot) {
        Component* c = t.component;
        // Looked up by id, so a component whose object was freed since the snapshot is never
        // touched through its pointer.
        GameObject* o = table_.find(t.object);
        // Destroyed or deactivated earlier in this pass: skipped (the call
        // that did it still runs to its end).
        if (!o || o->destroying_ || !o->activeInHierarchy_ || (startedOnly && !c->started_)) continue;
        (c->*call)();
    }
    passSnapshot_ = std::move(snapshot);
}

void Engine::tellWindowChanges() {
    const bool focus = input_.windowFocusChanged(), minimise = input_.windowMinimisedChanged();
    if (!focus && !minimise) return;
    const bool focused = input_.windowFocused(), minimised = input_.windowMinimised();
    std::vector<Component*> comps;
    for (Component* c : passes().taking(kApplicationMoment))
        if (c->enabled) comps.push_back(c);
    // The references are made before any handler runs. The focus handler may free its own object,
    // hence the second check before the pause call.
    std::vector<ObjectRef> refs(comps.size());
    for (size_t i = 0; i < comps.size(); ++i) refs[i] = ObjectRef(&comps[i]->gameObject());
    for (size_t i = 0; i < comps.size(); ++i) {
        GameObject* o = refs[i].get();
        if (!o || o->destroying_ || !o->activeInHierarchy_) continue;
        if (focus) comps[i]->onApplicationFocus(focused);
        if (minimise && refs[i]) comps[i]->onApplicationPause(minimised);
    }
}

void Engine::runUpdates() {
    // Runs again after the fixed steps, so that components created there are started before this
    // update; runPass() leaves out those not started.
    runStarts();
    runPass(kUpdateMoment, &Component::update, true);
}

// Animators step whether or not their start() has run.
void Engine::runAnimators() { runPass(kAnimatorStepMoment, &Component::animatorStep, false); }

void Engine::endOfFrame() {
    // Downloads that ended during the frame are seen from the next one on.
    if (auto* http = service<HttpClient>()) http->deliver();
    if (auto* board = service<LeaderboardService>()) board->deliver();
    // The queue is moved out first, so a destroy() called from an onDestroy() lands in a fresh
    // queue. A reference is empty if its object has already gone, for instance with a parent freed
    // before it.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : pending)
        if (GameObject* o = ref.get()) freeObject(o);

    // Background loads: publish progress, switch when one is ready.
    std::shared_ptr<AsyncLoad> ready;
    for (auto& l : asyncLoads_) {
        auto& w = *l->worker_;
        // Waiting for the thread makes the load ready in this very frame, whatever the speed of
        // the disk.
        if (deterministicLoads && !w.finished && w.thread.joinable()) w.thread.join();
        // Reading fills the first 0.9: a worker at 0.5 shows 0.45. The value becomes 1 only when
        // the scene is switched.
        l->progress_ = std::min(0.9f, w.progress.load() * 0.9f);
        // The earliest requested load that has finished wins; others stay queued, as one scene
        // switch is made per frame.
        if (w.finished && !ready) ready = l;
    }
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        loadSceneNow(name);
        // A direct request goes first. A background load that is ready stays in the list and is
        // switched to at the end of a later frame.
        return;
    }
    if (ready) {
        std::erase(asyncLoads_, ready);
        // The thread has set its flag but may not have returned yet.
        if (ready->worker_->thread.joinable()) ready->worker_->thread.join();
        if (!ready->worker_->error.empty()) {
            fail(ready->worker_->error);
            return;
        }
        // Set before the switch, so that the new scene's awake() calls already see the load as
        // done.
        ready->progress_ = 1;
        ready->done_ = true;
        switchScene(ready->name_, std::move(ready->worker_->prepared));
    }
}

void Engine::frame(double unscaledDelta) {
    // The clock.
    time_.unscaledDeltaTime = float(unscaledDelta);
    time_.unscaledTime += unscaledDelta;
    // The cap applies to real time, before scaling: a frame of 0.5 s with a maximum of 0.1 and a
    // time scale of 2 advances the game by 0.2. unscaledTime takes the full 0.5.
    float clamped = std::min(float(unscaledDelta), time_.maximumDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // Compared after the frame to learn whether objects or components changed during it.
    const uint64_t structure = passes_.version();
    size_t ran = 0;

    // 1. Input and pointer events.
    input_.beginFrame();
    if (backend_) backend_->pollInput(*this);
    if (hook_) hook_->afterInput(*this);
    tellWindowChanges();
    events_->dispatch(*this);
    focus_->step(*this);
    // 2. Fixed steps.
    stepFixed();
    // 3. Start and update.
    runUpdates();
    // 4. Delayed calls, then sequences.
    ran += scheduler_->runInvokes();
    // Sequences come second, so they see what the delayed calls did in this frame.
    ran += scheduler_->runSequences();
    // 5. Animators.
    runAnimators();
    // 6. Destruction and scene changes.
    endOfFrame();
    // Settings changes that met another program's lock.
    store_->retryWaitingWrites();
    // The first reason that applies is kept, so a frame that ran a delayed call and also changed
    // objects names the call. This is set before drawing, so changes made by draw() or afterDraw()
    // do not count.
    settling_ = ran > 0                          ? "the last frame ran delayed calls or sequences"
                : passes_.version() != structure ? "the last frame changed the objects"
                : input_.stirring()              ? "input came or is held"
                                                 : nullptr;
    // 7. Draw.
    if (backend_) backend_->draw(*this);
    if (hook_) hook_->afterDraw(*this);
}

// ---------------------------------------------------------------- ending

void Engine::fail(const std::string& line, int status) {
    // Only the printed line is escaped; logLines_ keeps the text as it was given.
    const std::string shown = escapedForTerminal(line);
    if (gameName.empty()) std::fprintf(stderr, "%s\n", shown.c_str());
    else std::fprintf(stderr, "%s: %s\n", gameName.c_str(), shown.c_str());
    logLines_.push_back(line);
    // Ending is only a flag for the caller to read. The current frame runs on, and a later fail()
    // or quit() overwrites the status.
    quit_ = true;
    exitStatus_ = status;
}

void Engine::quit(int status) {
    quit_ = true;
    exitStatus_ = status;
}

void Engine::log(const std::string& line) {
    std::fprintf(stderr, "%s\n", escapedForTerminal(line).c_str());
    logLines_.push_back(line);
}

}  // namespace cf
