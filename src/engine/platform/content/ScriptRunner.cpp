/*
 * Feeds due script lines into the engine in two passes a frame: afterInput lets go of last frame's
 * presses and then runs the input lines, afterDraw runs dumps, screenshots and quitting. Both
 * passes walk the time-sorted lines, stop at the first that is not due and mark in done_ what has
 * run. releases_ carries a key or tap press over to the next afterInput. ranLine_ is cleared there
 * and set by either pass, and nextWake reads it to ask for another frame at once.
 */
#include "platform/content/ScriptRunner.h"

#include "platform/Backend.h"
#include "platform/KeyNames.h"
#include "platform/content/StateDump.h"
#include "platform/ui/Button.h"

namespace cf {

namespace {
// Frame times are sums of frame lengths: 90 frames of 1/60 s fall a hair short of 1.5.
constexpr double kTimeSlack = 1e-6;
constexpr int kFirstFinger = 0;
}  // namespace

ScriptRunner::ScriptRunner(Script script) : script_(std::move(script)), done_(script_.lines.size(), false) {}

std::unique_ptr<ScriptRunner> ScriptRunner::load(const std::string& path) {
    return std::make_unique<ScriptRunner>(readScript(path));
}

// A last "key" or "tap" still has to be let go, so an empty releases_ is part of being finished.
bool ScriptRunner::finished() const {
    for (bool d : done_)
        if (!d) return false;
    return releases_.empty();
}

bool ScriptRunner::due(const Engine& engine, const ScriptLine& line) const {
    return line.at <= engine.time().unscaledTime + kTimeSlack;
}

Wake ScriptRunner::nextWake(const Engine&) const {
    if (ranLine_ || !releases_.empty()) return Wake::now();
    // Lines are sorted, so the first one not done is the earliest left. The slack is taken off
    // here because due() grants it: a line at 1.5 asks for a wake at 1.499999.
    for (size_t i = 0; i < script_.lines.size(); ++i)
        if (!done_[i]) return Wake::atUnscaled(script_.lines[i].at - kTimeSlack);
    return Wake::never();
}

void ScriptRunner::afterInput(Engine& engine) {
    ranLine_ = false;
    Input& in = engine.input();
    // Letting go comes first, so a key pressed last frame can be pressed anew by a line of this
    // frame. Presses made below are added after the clear and so last until the next frame.
    for (auto& r : releases_) {
        if (r.kind == ScriptLine::Kind::Key)
            for (const auto& k : keysOfChord(r.key)) in.keyUp(k);
        else if (r.touch) in.touchEnd(kFirstFinger);
        else in.mouseRelease();
    }
    releases_.clear();
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        const ScriptLine& line = script_.lines[i];
        if (!due(engine, line)) break;
        // Lines for after the draw are passed over unmarked, so afterDraw finds them still to do.
        if (done_[i] || line.afterDraw()) continue;
        done_[i] = true;
        ranLine_ = true;
        runInput(engine, line);
        if (engine.quitRequested()) return;  // a broken line stops the script
    }
}

void ScriptRunner::afterDraw(Engine& engine) {
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        const ScriptLine& line = script_.lines[i];
        if (!due(engine, line)) break;
        if (done_[i] || !line.afterDraw()) continue;
        done_[i] = true;
        ranLine_ = true;
        runAfterDraw(engine, line);
    }
}

void ScriptRunner::runInput(Engine& engine, const ScriptLine& line) {
    using K = ScriptLine::Kind;
    Input& in = engine.input();
    // Script points are in layout units and Input takes pixels: at 2 pixels per unit, "100 50"
    // becomes 200, 100.
    const Vec2 pixels = line.point * engine.screen().pixelsPerUnit();
    switch (line.kind) {
        case K::Key:
            for (const auto& k : keysOfChord(line.text)) in.keyDown(k);
            releases_.push_back({K::Key, line.text});
            break;
        case K::KeyDown:
            for (const auto& k : keysOfChord(line.text)) in.keyDown(k);
            break;
        case K::KeyUp:
            for (const auto& k : keysOfChord(line.text)) in.keyUp(k);
            break;
        case K::MouseDown:
            in.mouseMove(pixels);
            in.mousePress();
            break;
        case K::MouseMove: in.mouseMove(pixels); break;
        case K::MouseUp: in.mouseRelease(); break;
        case K::TouchBegin: in.touchBegin(kFirstFinger, pixels); break;
        case K::TouchMove: in.touchMove(kFirstFinger, pixels); break;
        case K::TouchEnd: in.touchEnd(kFirstFinger); break;
        case K::TouchCancel: in.touchEnd(kFirstFinger, true); break;
        case K::FocusLost: in.windowFocus(false); break;
        case K::FocusGained: in.windowFocus(true); break;
        case K::WindowMinimise: in.windowMinimise(true); break;
        case K::WindowRestore: in.windowMinimise(false); break;
        case K::Click: click(engine, line); break;
        case K::Tap: tap(engine, line); break;
        default: break;
    }
}

void ScriptRunner::runAfterDraw(Engine& engine, const ScriptLine& line) {
    std::string error;
    switch (line.kind) {
        case ScriptLine::Kind::Dump:
            if (!writeDump(engine, line.text, error)) problem(engine, line, error);
            break;
        case ScriptLine::Kind::Screenshot:
            if (!engine.backend()) problem(engine, line, "no backend draws this launch");
            else if (!engine.backend()->screenshot(engine, line.text, error)) problem(engine, line, error);
            break;
        case ScriptLine::Kind::Quit: engine.quit(0); break;
        default: break;
    }
}

void ScriptRunner::problem(Engine& engine, const ScriptLine& line, const std::string& what) {
    engine.log("script " + script_.file + ":" + std::to_string(line.line) + ": " + what);
}

// Tries the instance number, then the path, then the first object of that name in allObjects()
// order. A null result has already been reported here, so callers just return.
GameObject* ScriptRunner::target(Engine& engine, const ScriptLine& line, const char* verb) {
    if (line.objectId) {
        // An instance number is exact: naming nothing is a broken line, not
        // a near miss to note and step over.
        GameObject* obj = engine.findByInstanceId(line.objectId);
        if (!obj)
            engine.fail("script " + script_.file + ":" + std::to_string(line.line) + ": " + verb + " " + line.text +
                        ": no living object has this instance number");
        return obj;
    }
    GameObject* obj = engine.findByPath(line.text);
    if (!obj)
        for (GameObject* o : engine.allObjects())
            if (o->name == line.text) {
                obj = o;
                break;
            }
    if (!obj) problem(engine, line, std::string(verb) + " " + line.text + ": no such object");
    return obj;
}

void ScriptRunner::click(Engine& engine, const ScriptLine& line) {
    GameObject* obj = target(engine, line, "click");
    if (!obj) return;
    auto* button = obj->getComponent<Button>();
    if (!button) return problem(engine, line, "click " + line.text + ": " + obj->path() + " has no Button");
    if (!button->takesClick())
        return problem(engine, line, "click " + line.text + ": the button is not shown and interactable");
    // Through the pointer interface, as a finger on the button would.
    PointerHandler& handler = *button;
    // Pressing or letting go may destroy the object, and `handler` with it, so the reference is
    // tested before each further call.
    ObjectRef alive(obj);
    handler.pointerDown();
    if (alive) handler.pointerUp();
    if (alive) handler.pointerClick();
}

void ScriptRunner::tap(Engine& engine, const ScriptLine& line) {
    GameObject* obj = target(engine, line, "tap");
    if (!obj) return;
    Quad q = obj->screenQuad();
    // The mean of the four corners is the middle even when the quad is rotated: (0,0), (40,0),
    // (40,20), (0,20) give (20,10). It goes to Input as it is, without the scaling that script
    // points get.
    Vec2 centre = (q.p[0] + q.p[1] + q.p[2] + q.p[3]) * 0.25f;
    Input& in = engine.input();
    if (engine.touchMode) {
        in.touchBegin(kFirstFinger, centre);
    } else {
        in.mouseMove(centre);
        in.mousePress();
    }
    // The mode is kept with the release, so the next frame ends the kind of press made here even
    // if touchMode has changed by then.
    releases_.push_back({ScriptLine::Kind::Tap, {}, engine.touchMode});
}

}  // namespace cf
