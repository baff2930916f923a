// Scenario scripts: what a line means, which frame it runs in, and what a
// broken line says.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../store/TempDir.h"
#include "TestComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/ScriptRunner.h"
#include "platform/ui/Button.h"

using namespace cf;
using namespace cf::test;
using namespace cf::test::content;
using nlohmann::json;

namespace {

// Script lines give seconds and the tests expect frame numbers, so a line's frame is its time
// multiplied by 60: 0.05 s is frame 3 and 0.30 s is frame 18.
constexpr double kFrame = 1.0 / 60;
constexpr Screen kScreen{772, 1158};  // two pixels per layout unit

// Notes the frames in which the game saw the key and the mouse.
class InputWatcher : public Component {
    CF_COMPONENT(InputWatcher)
    int downFrame = -1, upFrame = -1;
    Vec2 pressedAt;
    void update() override {
        const Input& in = engine().input();
        if (in.getKeyDown("q")) downFrame = int(engine().time().frameCount);
        if (in.getKeyUp("q")) upFrame = int(engine().time().frameCount);
        if (in.mouseButtonDown()) pressedAt = in.mousePosition();
    }
    void fields(Binder& b) override {
        b.field("downFrame", downFrame);
        b.field("upFrame", upFrame);
        b.field("pressedAt", pressedAt);
    }
};

// The fixture scene, a watcher, and a button that does not take clicks.
struct ScriptedLaunch {
    Engine engine;
    // The scenes have to be set before loadSceneNow can find Sample, and the extra objects come
    // after the load because Off hangs under the scene's Canvas and its action points at the
    // scene's Manager.
    ScriptedLaunch() {
        engine.screen() = kScreen;
        engine.setScenes(ContentScenes::open(contentFixture("basic"), testRegistry()));
        engine.loadSceneNow("Sample");
        engine.createObject("Watcher")->addComponent<InputWatcher>();
        GameObject* off = engine.createObject("Off", engine.findByPath("Canvas"));
        auto* b = off->addComponent<Button>();
        b->interactable = false;
        b->onClick.push_back({ObjectRef(engine.findByPath("Manager")), "Probe", "Bump", 100});
    }
    // Runs frames with the script hooked in until it asks to quit. The cap of 1000 frames, about
    // 16.7 s of game time, ends a run that never gets to a quit. The engine is given only the
    // runner's address, so the runner must live as long as frames are run.
    void run(ScriptRunner& script) {
        engine.setFrameHook(&script);
        for (int i = 0; i < 1000 && !engine.quitRequested(); ++i) engine.frame(kFrame);
    }
    int count() { return engine.findByPath("Manager")->getComponent<Probe>()->count; }
};

// Returns a reference into the dump, so the dump must outlive the result. Where objects share a
// path, the first one that has the component wins. A missing object or component throws, which
// fails the test with both names in the message.
const json& fieldsOf(const json& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == type) return c["fields"];
    throw std::runtime_error("no " + type + " on " + path + " in the dump");
}

// Gives the parser's message, or an empty text when the script parses. The expected messages all
// have words in them, so a bad line that is wrongly accepted fails the comparison too.
std::string parseError(const std::string& text) {
    try {
        parseScript(text, "t.script");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Script, KeyClickTapAndMouseLandInTheirFramesAndTheDumpShowsThem) {
    TempDir dir;
    const std::string dumpFile = (dir.path() / "state.json").string();
    const std::string never = (dir.path() / "never.json").string();
    ScriptedLaunch launch;
    // clang-format off
    ScriptRunner script(parseScript("# a key, two clicks, a tap, the mouse\n"
                                    "at 0.05 key q\n"
                                    "at 0.10 click Play\n"
                                    "at 0.10 click Off\n"
                                    "\n"
                                    "at 0.20 tap Canvas/Panel/Play\n"
                                    "at 0.25 mousedown 10 20\n"
                                    "at 0.26 mouseup\n"
                                    "at 0.30 dump " + dumpFile + "\n"
                                    "at 0.40 quit   # ends the run\n"
                                    "at 9 dump " + never + "\n",
                                    "t.script"));
    // clang-format on
    launch.run(script);

    EXPECT_EQ(launch.engine.time().frameCount, 24);  // quit at 0.40 s
    EXPECT_FALSE(std::filesystem::exists(never));
    std::ifstream in(dumpFile);
    ASSERT_TRUE(in) << "no dump written";
    json dump = json::parse(in);
    EXPECT_EQ(dump["frame"], 18);
    const json& watched = fieldsOf(dump, "Watcher", "InputWatcher");
    EXPECT_EQ(watched["downFrame"], 3);                          // 0.05 s
    EXPECT_EQ(watched["upFrame"], 4);                            // and up the next frame
    EXPECT_EQ(watched["pressedAt"], json::array({20.0, 40.0}));  // layout units to pixels
    // The click and the tap each ran the button's action; the disabled
    // button ran nothing.
    EXPECT_EQ(fieldsOf(dump, "Manager", "Probe")["count"], 2 + 3 + 3);
    const auto& log = launch.engine.logLines();
    EXPECT_NE(
        std::find(log.begin(), log.end(), "script t.script:4: click Off: the button is not shown and interactable"),
        log.end());
}

// The tap at frame 6 must run Play's action once, from 2 to 5. By the quit at frame 12 the touch
// must be gone again, or the game would go on seeing a finger on the screen.
TEST(Script, TapInTouchModeUsesTheFirstTouch) {
    ScriptedLaunch launch;
    launch.engine.touchMode = true;
    ScriptRunner script(parseScript("at 0.1 tap Play\nat 0.2 quit\n", "t.script"));
    launch.run(script);
    EXPECT_EQ(launch.count(), 2 + 3);
    EXPECT_TRUE(launch.engine.input().touches().empty());
}

// Notes each moment the window's focus or minimised state reached the game.
class WindowWatcher : public Component {
    CF_COMPONENT(WindowWatcher)
    std::vector<std::string> seen;
    void onApplicationFocus(bool focused) override {
        seen.push_back(std::to_string(engine().time().frameCount) + (focused ? " focus" : " no focus"));
    }
    void onApplicationPause(bool minimised) override {
        seen.push_back(std::to_string(engine().time().frameCount) + (minimised ? " minimised" : " restored"));
    }
};

// The lines fall in frames 3, 6, 9 and 12. In frame 9 the script restores the window before it
// gives focus, yet the game hears of the focus first, so the order of calls within a frame need
// not be the order of the lines.
TEST(Script, WindowLinesReachTheGameAsTheWindowsEventsDo) {
    ScriptedLaunch launch;
    auto* watcher = launch.engine.createObject("Window")->addComponent<WindowWatcher>();
    ScriptRunner script(
        parseScript("at 0.05 focus lost\n"
                    "at 0.10 window minimise\n"
                    "at 0.15 window restore\n"
                    "at 0.15 focus gained\n"
                    "at 0.20 focus gained\n"  // no change, no call
                    "at 0.30 quit\n",
                    "t.script"));
    launch.run(script);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"3 no focus", "6 minimised", "9 focus", "9 restored"}));
    EXPECT_TRUE(launch.engine.input().windowFocused());
    EXPECT_FALSE(launch.engine.input().windowMinimised());
}

// There is no keyup line, so both keys are still held when the run ends and can be asked for
// afterwards. The script's "shift" reaches the game as "left shift".
TEST(Script, AChordHoldsItsModifierWithTheKey) {
    ScriptedLaunch launch;
    ScriptRunner script(parseScript("at 0.05 keydown shift+tab\nat 0.1 quit\n", "t.script"));
    launch.run(script);
    EXPECT_TRUE(launch.engine.input().getKey("left shift"));
    EXPECT_TRUE(launch.engine.input().getKey("tab"));
}

// A name that finds nothing costs only its own line: the later click still takes the count from 2
// to 5. An instance number that finds nothing is treated more strictly and ends the launch.
TEST(Script, MissingTargetIsLoggedAndTheScriptGoesOn) {
    ScriptedLaunch launch;
    ScriptRunner script(parseScript("at 0 click Nowhere\nat 0.1 click Play\nat 0.2 quit\n", "t.script"));
    launch.run(script);
    EXPECT_EQ(launch.count(), 2 + 3);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(launch.engine.logLines().front(), "script t.script:1: click Nowhere: no such object");
}

// A # directly followed by digits names an object, while a # followed by a space starts a comment;
// the first line holds both. Click and tap each add 3, so the count goes 2, 5, 8.
TEST(Script, ClickAndTapNameAnObjectByItsInstanceNumber) {
    ScriptedLaunch launch;
    const std::string play = "#" + std::to_string(launch.engine.findByPath("Canvas/Panel/Play")->instanceId());
    // clang-format off
    ScriptRunner script(parseScript("at 0.1 click " + play + "   # the Play button\n"
                                    "at 0.2 tap " + play + "\n"
                                    "at 0.3 quit\n",
                                    "t.script"));
    // clang-format on
    launch.run(script);
    EXPECT_EQ(launch.engine.exitStatus(), 0);
    EXPECT_EQ(launch.count(), 2 + 3 + 3);
}

// The first click brings the count to 5. The tap fails at 0.2 s, and the click on the next line,
// due at the same time, must not run, or the count would be 8.
TEST(Script, AnInstanceNumberThatNamesNothingStopsTheLaunchAtItsLine) {
    ScriptedLaunch launch;
    ScriptRunner script(
        parseScript("at 0.1 click Play\n"
                    "at 0.2 tap #999999\n"
                    "at 0.2 click Play\n"
                    "at 0.5 quit\n",
                    "t.script"));
    launch.run(script);
    EXPECT_EQ(launch.engine.exitStatus(), 2);
    EXPECT_LT(launch.engine.time().unscaledTime, 0.25);
    EXPECT_EQ(launch.engine.logLines().back(),
              "script t.script:2: tap #999999: no living object has this instance number");
    EXPECT_EQ(launch.count(), 2 + 3);  // nothing after the broken line ran
}

// Lines are sorted by time, and those with equal times keep their order in the text, so the key
// stays before the screenshot and the touch written first comes last. Each line still remembers
// its place in the text, which is the number that messages quote.
TEST(Script, LinesRunInTimeOrderAndKeepTheirWords) {
    Script s = parseScript(
        "at 2 touch begin 1.5 2\n"
        "at 1 key left shift\n"
        "at 1 screenshot shots/a b.png\n",
        "t.script");
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].kind, ScriptLine::Kind::Key);
    EXPECT_EQ(s.lines[0].text, "left shift");
    EXPECT_EQ(s.lines[1].kind, ScriptLine::Kind::Screenshot);
    EXPECT_EQ(s.lines[1].text, "shots/a b.png");
    EXPECT_EQ(s.lines[2].kind, ScriptLine::Kind::TouchBegin);
    EXPECT_EQ(s.lines[2].point, Vec2(1.5f, 2.f));
    EXPECT_EQ(s.lines[2].line, 1);
}

struct BadLine {
    const char* name;
    const char* text;
    const char* error;
};

// GoogleTest finds this overload through the type of its argument, so it has to stay in BadLine's
// namespace. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }

class BadScript : public testing::TestWithParam<BadLine> {};

TEST_P(BadScript, NamesTheLine) { EXPECT_EQ(parseError(GetParam().text), GetParam().error); }

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScript,
    testing::Values(
        BadLine{"no at first", "key q", R"(script t.script:1: expected "at SECONDS COMMAND", found "key")"},
        BadLine{"a bad time on line three", "# fine\n\nat x key q",
                R"(script t.script:3: expected the time in seconds (0 or more), found "x")"},
        BadLine{"a negative time", "at -1 quit",
                R"(script t.script:1: expected the time in seconds (0 or more), found "-1")"},
        BadLine{"no command", "at 1", "script t.script:1: expected a command after the time"},
        BadLine{"a key without its name", "at 1 key", R"(script t.script:1: expected a key name after "key")"},
        BadLine{"an unknown command", "at 1 jump",
                "script t.script:1: unknown command \"jump\" (expected key, keydown, keyup, mousedown, "
                "mousemove, mouseup, touch, focus, window, click, tap, dump, screenshot or quit)"},
        BadLine{"mousedown with one number", "at 1 mousedown 3",
                R"(script t.script:1: expected X and Y in layout units after "mousedown")"},
        BadLine{"mousemove with a word for Y", "at 1 mousemove 3 up",
                R"(script t.script:1: expected a number for Y, found "up")"},
        BadLine{"an unknown touch phase", "at 1 touch wiggle",
                R"(script t.script:1: expected begin, move, end or cancel after "touch", found "wiggle")"},
        BadLine{"focus without lost or gained", "at 1 focus",
                R"(script t.script:1: expected lost or gained after "focus")"},
        BadLine{"window close", "at 1 window close",
                R"(script t.script:1: expected minimise or restore after "window", found "close")"},
        BadLine{"focus lost with a word after", "at 1 focus lost now",
                R"(script t.script:1: unexpected "now" after "lost")"},
        BadLine{"quit with a word after", "at 1 quit now", R"(script t.script:1: unexpected "now" after "quit")"},
        BadLine{"dump without a file", "at 1 dump", R"(script t.script:1: expected a file name after "dump")"},
        BadLine{"an instance number with letters", "at 1 click #12x",
                R"(script t.script:1: expected an instance number after "#", found "#12x")"},
        BadLine{"instance number zero", "at 1 tap #0",
                R"(script t.script:1: expected an instance number after "#", found "#0")"},
        BadLine{"an instance number with more words", "at 1 click #7 Play",
                R"(script t.script:1: expected an instance number after "#", found "#7 Play")"},
        BadLine{"click with only a comment", "at 1 click # the button",
                R"(script t.script:1: expected an object name or path after "click")"},
        BadLine{"a key the table does not name", "at 1 key F13",
                R"(script t.script:1: unknown key "F13" (keys are named as in "q", "escape", "left shift"))"},
        BadLine{"two letters as a key", "at 1 keydown qq",
                R"(script t.script:1: unknown key "qq" (keys are named as in "q", "escape", "left shift"))"},
        BadLine{"a capital letter as a key", "at 1 keyup Q",
                R"(script t.script:1: unknown key "Q" (keys are named as in "q", "escape", "left shift"))"}));

// Opening a pipe for reading waits for a writer, and /dev/zero never comes to an end. Reading
// either would hang the test instead of failing it, so the refusal has to come before the first
// read.
TEST(Script, APipeOrADeviceIsNotReadAsAScript) {
    TempDir dir;
    const std::string fifo = (dir.path() / "t.script").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        try {
            readScript(path);
            ADD_FAILURE() << path << " was read";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), "script " + path + ": not a regular file");
        }
    }
}

TEST(Script, UnreadableFileIsAnError) { EXPECT_THROW(ScriptRunner::load("/nonexistent/t.script"), ContentError); }
