#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PassLists.h"
#include "platform/SceneSource.h"
#include "platform/Time.h"
#include "platform/Wake.h"

namespace cf {

class Backend;
class SettingsStore;
class Application;
class LocalClock;
class Random;
class TriggerWorld;
class EventSystem;
class Scheduler;
class KeyboardFocus;

// The canvas is this many layout units high, whatever the screen.
inline constexpr float kCanvasHeight = 579.f;

struct Screen {
    int width = 540;
    int height = 960;
    float pixelsPerUnit() const { return float(height) / kCanvasHeight; }
    float canvasWidth() const { return kCanvasHeight * float(width) / float(height); }
};

// A stored object tree that can be copied under a parent.
class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    std::string name;
    // Creates the tree under `parent` without waking it.
    virtual GameObject* build(Engine& engine, GameObject* parent) const = 0;
};

// A scene being read in the background. Progress runs to 0.9 while the files
// are read and checked; the scene switches when it is ready, and then the
// load is done.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    struct Worker;
    std::shared_ptr<Worker> worker_;
};

// Called by the runner around each frame (the scenario script, tools).
class FrameHook {
public:
    virtual ~FrameHook() = default;
    // After the devices were polled, before pointer events are dispatched.
    virtual void afterInput(Engine&) {}
    // After the frame was drawn.
    virtual void afterDraw(Engine&) {}
    // When the hook next needs a frame (see Engine::nextWake).
    virtual Wake nextWake(const Engine&) const { return Wake::now(); }
};

// One launch of the game: every object, the clock, the devices and the
// services. Nothing of a launch lives outside it, so a test can make many.
//
// One frame, in this order:
//  1. input is polled; a change of the window's focus or minimised state
//     goes to every active component; pointer events go to the objects
//     under the pointer, then the keyboard moves the focus and presses
//     the focused button;
//  2. fixed steps of 0.02 s of scaled time: start() of components not yet
//     started, fixedUpdate(), then new trigger contacts (none at scale 0);
//  3. start() of components not yet started, then update();
//  4. delayed calls that are due, then timed sequences that are due;
//  5. animators advance and fire their events;
//  6. deferred destruction; a requested scene change happens here;
//  7. draw.
// Each pass walks a snapshot: what is created, scheduled or destroyed during
// a pass takes effect in the next one, and what was destroyed is skipped.
//
// An inactive object gets no update, fixed step, trigger contact or pointer
// event, and its timed sequences stop when it is deactivated (they are not
// resumed by activating it again). Its delayed calls stay scheduled and run.
// An object faded out to alpha 0 takes no pointer hit either (the pointer
// reaches what lies beneath), and a button there takes no click.
class Engine {
public:
    explicit Engine(Backend* backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- clock, devices, services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    // Which object the pointer is over.
    const EventSystem& pointerEvents() const { return *events_; }
    // Which button the keyboard is on, in the front-most focus scope.
    KeyboardFocus& keyboardFocus() { return *focus_; }
    const KeyboardFocus& keyboardFocus() const { return *focus_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Backend* backend() const { return backend_; }
    void setBackend(Backend* b) { backend_ = b; }
    // Pointer input comes from the first touch instead of the mouse.
    bool touchMode = false;
    // Background loads finish on the next frame, so seeded runs repeat.
    bool deterministicLoads = false;
    // Starts the lines fail() writes to the error stream.
    std::string gameName;

    SettingsStore& store();
    void setStore(std::unique_ptr<SettingsStore> s);
    Application& app();
    void setApp(std::unique_ptr<Application> a);
    LocalClock& clock();
    void setClock(std::unique_ptr<LocalClock> c);
    Random& random();
    void seed(uint64_t seed);

    // Services that later layers provide (audio, ads, ...), by interface.
    template <class I>
    I* service() const {
        auto it = services_.find(typeid(I));
        return it == services_.end() ? nullptr : static_cast<I*>(it->second.get());
    }
    template <class I>
    void provide(std::shared_ptr<I> s) {
        services_[typeid(I)] = std::move(s);
    }

    // Class-wide fields of a component class, for this launch only.
    template <class T>
    T& shared() {
        auto& slot = shared_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // --- objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    GameObject* instantiate(const ObjectTemplate& tmpl, GameObject* parent);
    GameObject* instantiate(const TemplateRef& tmpl, GameObject* parent);
    // Deferred to the end of the frame; the object and its children go.
    void destroy(GameObject* obj);
    // The object's root survives scene loads from now on.
    void dontDestroyOnLoad(GameObject* obj);
    // Wakes an object tree built without waking (content building).
    void wake(GameObject* root);

    // Lookups in hierarchy order: kept objects first, then the scene's.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
    GameObject* findByPath(const std::string& path) const;
    // The object with this instance number, while it is there (until it is
    // freed at the end of the frame it was destroyed in); null otherwise.
    GameObject* findByInstanceId(int64_t id) const;
    std::vector<GameObject*> roots() const;       // kept roots, then scene roots
    std::vector<GameObject*> allObjects() const;  // depth first, lookup order
    std::vector<GameObject*> drawOrder() const;   // scene first, kept ones on top
    const ObjectTable& table() const { return table_; }

    // --- scenes
    void setScenes(std::shared_ptr<SceneSource> scenes);
    std::vector<std::string> sceneNames() const;
    // Takes effect at the end of this frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Builds a scene at once (the first scene of a launch).
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const;

    // --- the frame
    void frame(double unscaledDelta);

    // --- sleeping between frames (the desktop window; headless runs never sleep)
    // When, with no input arriving, the next frame could change anything:
    // at once while anything takes part in a per-frame pass and does not
    // say it can wait (see Component::nextWake), while objects wait for
    // destruction, a scene loads, a component waits for its start, a write
    // or a download or a leaderboard answer is pending, trigger areas are
    // checked, the devices are in use, or the last frame ran delayed calls
    // or sequences or changed the objects (their effects reach the next
    // frame's first steps); otherwise when the earliest delayed call or
    // sequence is due (never, for scaled time at time scale 0). When unsure:
    // at once. `why`, when given, names what keeps the game awake.
    Wake nextWake(std::string* why = nullptr);
    // Moves the clocks on by `seconds` of real time in which no frame ran,
    // because nothing needed one: scaled time by the same span times the
    // time scale, without the per-frame cap (nothing moved meanwhile that a
    // long step could jump). The fixed steps of the span are passed, not run:
    // nothing took part in them.
    void passIdleTime(double seconds);

    // --- ending
    // Stops the launch with one line on the error stream.
    void fail(const std::string& line, int status = 2);
    void quit(int status = 0);
    bool quitRequested() const { return quit_; }
    int exitStatus() const { return exitStatus_; }
    void log(const std::string& line);
    const std::vector<std::string>& logLines() const { return logLines_; }
    void setFrameHook(FrameHook* hook) { hook_ = hook; }

    // --- diagnostics
    size_t runningSequences() const;
    size_t pendingInvokes() const;

    // What the passes walk, brought up to date.
    const PassLists& passes();
    // Children or root order changed, or something the lists hold no longer
    // holds: they are made anew before their next use.
    void orderChanged() { passes_.changed(); }

private:
    // The engine's own objects and components reach its insides; the game
    // sees only the face above.
    friend class Component;
    friend class GameObject;

    // --- for GameObject
    void onActivationChanged(GameObject* obj);
    void reparent(GameObject* obj, GameObject* parent);
    void componentAttached(Component* c);

    void stepFixed();
    void runStarts();
    void runUpdates();
    void runAnimators();
    // One moment for every live component that overrides it, over a
    // snapshot of them.
    void runPass(unsigned moment, void (Component::*call)(), bool startedOnly);
    void tellWindowChanges();
    void endOfFrame();
    void freeObject(GameObject* obj);
    void switchScene(const std::string& name, std::unique_ptr<PreparedScene> prepared);
    void awakeTree(GameObject* obj);
    void collect(GameObject* obj, std::vector<GameObject*>& out) const;
    void sendEnable(GameObject* obj);
    void sendDisable(GameObject* obj);

    Backend* backend_;
    Time time_;
    Input input_;
    Screen screen_;
    ObjectTable table_;
    int64_t lastInstanceId_ = 0;
    std::vector<GameObject*> sceneRoots_;
    std::vector<GameObject*> keptRoots_;
    std::vector<ObjectRef> pendingDestroy_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<Component*> unstarted_;
    PassLists passes_;
    struct Taking {
        Component* component;
        ObjectId object;
    };
    std::vector<Taking> passSnapshot_;
    std::unique_ptr<TriggerWorld> triggers_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<KeyboardFocus> focus_;
    std::shared_ptr<SceneSource> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<LocalClock> clock_;
    std::unique_ptr<Random> random_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
    std::vector<std::string> logLines_;
    FrameHook* hook_ = nullptr;
    // What in the last frame makes the next one run before any sleep (it
    // ran delayed calls or sequences, took input or changed the objects);
    // null when nothing did.
    const char* settling_ = "the first frame";
    bool quit_ = false;
    int exitStatus_ = 0;
};

// Builds a tree from a function (tests, tools).
class CodeTemplate : public ObjectTemplate {
public:
    using Builder = std::function<GameObject*(Engine&, GameObject* parent)>;
    explicit CodeTemplate(Builder b) : build_(std::move(b)) {}
    GameObject* build(Engine& engine, GameObject* parent) const override { return build_(engine, parent); }

private:
    Builder build_;
};

}  // namespace cf
