// Reading controller files: what a good file gives, and the one line a
// broken file stops the launch with.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../store/TempDir.h"
#include "platform/SceneSource.h"
#include "platform/anim/AnimatorController.h"

using namespace cf;

namespace {

// Checks how controller JSON is turned into states, events and transitions, and how faults in it
// are reported. A table pairs short texts, one fault in each, with the exact message expected; one
// test runs them through a helper that turns the thrown ContentError into a string. The other
// tests go through loadController with a temporary directory: one for broken syntax and a missing
// file, one for a good file whose parsed content is read back. Messages begin with the display
// path passed in, not the path on disk, so the expected lines do not depend on where the files
// lie.
struct BrokenCase {
    // Shown through SCOPED_TRACE when a case fails; the parser does not see it.
    const char* what;
    // Must be well-formed JSON, as the fault to be found lies in its content.
    const char* json;
    // The whole message, compared character for character: display path, JSON pointer to the
    // faulty place, what was expected, what was found.
    const char* line;
};

// Turns the outcome of a parse into text that the table can compare. Only ContentError is caught,
// so a text that nlohmann::json itself rejects escapes with its own exception instead of giving a
// line.
std::string errorOf(const std::string& text) {
    try {
        parseController(nlohmann::json::parse(text), "anim/panel.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    // A faulty text that is accepted ends here. The string equals no expected line, so the case
    // fails instead of passing unnoticed.
    return "(no error)";
}

// Pointers count from 0: in /states/0/tracks/0/keys/1/0 the 1 is the second key and the last 0 its
// time, where a last 1 would be its value. Limits come from the text: with keys at 0.5 and then
// 0.2 in a state of length 1, the allowed range is 0.5 to 1. Name lists such as (idle, open)
// follow the order in the text. Rewording a message, or giving the top level or a state a new key,
// means changing the matching lines here.
const BrokenCase kBroken[] = {
    {"top is not an object", R"([])", "anim/panel.json: expected an object, found an empty array"},
    {"unknown top key", R"({"states": [{"name": "a"}], "default": "a"})",
     "anim/panel.json: /default: expected one of the keys defaultState, unscaled, triggers, parameters, states, "
     "transitions, found an unknown key"},
    {"no states", R"({})", "anim/panel.json: /states: expected an array of states, found nothing"},
    {"empty states", R"({"states": []})", "anim/panel.json: /states: expected at least one state, found none"},
    {"state without name", R"({"states": [{"length": 1}]})",
     "anim/panel.json: /states/0/name: expected a state name, found nothing"},
    {"state named twice", R"({"states": [{"name": "a"}, {"name": "a"}]})",
     "anim/panel.json: /states/1/name: expected a state named once, found \"a\" again"},
    {"misspelt state key", R"({"states": [{"name": "a", "lenght": 1}]})",
     "anim/panel.json: /states/0/lenght: expected one of the keys name, length, loop, next, tracks, events, found an "
     "unknown key"},
    {"length is text", R"({"states": [{"name": "a", "length": "1"}]})",
     "anim/panel.json: /states/0/length: expected a number, found \"1\""},
    {"looping without length", R"({"states": [{"name": "a", "loop": true}]})",
     "anim/panel.json: /states/0/length: expected a length above 0 for a looping state, found nothing"},
    {"next on a loop", R"({"states": [{"name": "a", "length": 1, "loop": true, "next": "a"}]})",
     "anim/panel.json: /states/0/next: expected no \"next\" on a looping state (it never ends), found \"a\""},
    {"next names no state", R"({"states": [{"name": "a", "next": "b"}]})",
     "anim/panel.json: /states/0/next: expected the name of a state (a), found \"b\""},
    {"unknown property",
     R"({"states": [{"name": "a", "length": 1, "tracks": [{"property": "opacity", "keys": [[0, 1]]}]}]})",
     "anim/panel.json: /states/0/tracks/0/property: expected one of alpha, position, scale, rotation, color, active, "
     "found \"opacity\""},
    {"track without keys", R"({"states": [{"name": "a", "tracks": [{"property": "alpha", "keys": []}]}]})",
     "anim/panel.json: /states/0/tracks/0/keys: expected at least one [time, value] key, found none"},
    {"key is not a pair", R"({"states": [{"name": "a", "tracks": [{"property": "alpha", "keys": [[0]]}]}]})",
     "anim/panel.json: /states/0/tracks/0/keys/0: expected a [time, value] key, found an array of 1 item"},
    {"key after the end",
     R"({"states": [{"name": "a", "length": 0.5, "tracks": [{"property": "alpha", "keys": [[0.7, 1]]}]}]})",
     "anim/panel.json: /states/0/tracks/0/keys/0/0: expected a time from 0 to 0.5, found 0.7"},
    {"keys going back",
     R"({"states": [{"name": "a", "length": 1, "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}]})",
     "anim/panel.json: /states/0/tracks/0/keys/1/0: expected a time from 0.5 to 1 (keys never go back), found 0.2"},
    {"bad colour", R"({"states": [{"name": "a", "tracks": [{"property": "color", "keys": [[0, "red"]]}]}]})",
     "anim/panel.json: /states/0/tracks/0/keys/0/1: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"red\""},
    {"position not a pair", R"({"states": [{"name": "a", "tracks": [{"property": "position", "keys": [[0, 3]]}]}]})",
     "anim/panel.json: /states/0/tracks/0/keys/0/1: expected [x, y], found 3"},
    {"active not a bool",
     R"({"states": [{"name": "a", "tracks": [{"target": "VFX", "property": "active", "keys": [[0, 1]]}]}]})",
     "anim/panel.json: /states/0/tracks/0/keys/0/1: expected true or false, found 1"},
    {"event after the end", R"({"states": [{"name": "a", "length": 1, "events": [{"time": 2, "method": "END"}]}]})",
     "anim/panel.json: /states/0/events/0/time: expected a time from 0 to 1, found 2"},
    {"event method with two dots", R"({"states": [{"name": "a", "events": [{"time": 0, "method": "a.b.c"}]}]})",
     "anim/panel.json: /states/0/events/0/method: expected \"method\" or \"Type.method\", found \"a.b.c\""},
    {"event arg null", R"({"states": [{"name": "a", "events": [{"time": 0, "method": "m", "arg": null}]}]})",
     "anim/panel.json: /states/0/events/0/arg: expected an integer, number, string or bool, found null"},
    {"default state missing", R"({"defaultState": "closed", "states": [{"name": "idle"}, {"name": "open"}]})",
     "anim/panel.json: /defaultState: expected the name of a state (idle, open), found \"closed\""},
    {"trigger named twice", R"({"triggers": ["end", "end"], "states": [{"name": "a"}]})",
     "anim/panel.json: /triggers/1: expected a trigger named once, found \"end\" again"},
    {"parameter default not an integer",
     R"({"parameters": [{"name": "cmb", "default": 1.5}], "states": [{"name": "a"}]})",
     "anim/panel.json: /parameters/0/default: expected an integer, found 1.5"},
    {"transition to no state",
     R"({"triggers": ["go"], "states": [{"name": "a"}], "transitions": [{"from": "any", "to": "b", "trigger": "go"}]})",
     "anim/panel.json: /transitions/0/to: expected the name of a state (a), found \"b\""},
    {"transition from no state",
     R"({"triggers": ["go"], "states": [{"name": "a"}], "transitions": [{"from": "x", "to": "a", "trigger": "go"}]})",
     "anim/panel.json: /transitions/0/from: expected the name of a state (a), found \"x\""},
    {"transition on an unknown trigger",
     R"({"triggers": ["go"], "states": [{"name": "a"}], "transitions": [{"from": "any", "to": "a", "trigger": "og"}]})",
     "anim/panel.json: /transitions/0/trigger: expected a trigger listed in /triggers (go), found \"og\""},
    {"transition without condition", R"({"states": [{"name": "a"}], "transitions": [{"from": "any", "to": "a"}]})",
     "anim/panel.json: /transitions/0: expected a \"trigger\" or an \"int\" condition, found neither"},
    {"transition with both conditions",
     R"({"triggers": ["go"], "parameters": [{"name": "n"}], "states": [{"name": "a"}],
       "transitions": [{"from": "any", "to": "a", "trigger": "go", "int": "n", "equals": 1}]})",
     "anim/panel.json: /transitions/0/int: expected either \"trigger\" or \"int\", found both"},
    {"int transition without comparison", R"({"parameters": [{"name": "n"}], "states": [{"name": "a"}],
       "transitions": [{"from": "any", "to": "a", "int": "n"}]})",
     "anim/panel.json: /transitions/0: expected one of \"equals\", \"notEquals\", \"greater\", \"less\" with \"int\", "
     "found none"},
    {"int transition on an unknown parameter", R"({"parameters": [{"name": "n"}], "states": [{"name": "a"}],
       "transitions": [{"from": "any", "to": "a", "int": "m", "less": 2}]})",
     "anim/panel.json: /transitions/0/int: expected a parameter listed in /parameters (n), found \"m\""},
};

}  // namespace

TEST(AnimatorControllerErrors, EachBrokenFileGivesItsOneLine) {
    for (const auto& c : kBroken) {
        // All cases share one check, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.what);
        // EXPECT lets the loop go on, so a single run reports every case that differs.
        EXPECT_EQ(errorOf(c.json), c.line);
    }
}

// Needs loadController: parseController takes JSON that is already parsed, so bad syntax and
// missing files can only show up while loading.
TEST(AnimatorControllerErrors, FileThatIsNotJsonOrMissingGivesOneLine) {
    test::TempDir dir;
    auto file = dir.path() / "bad.json";
    test::writeBytes(file, "{\n  \"states\": [\n    {\"name\": \"a\",}\n  ]\n}\n");
    try {
        loadController(file, "anim/bad.json");
        // FAIL also returns from the test, so the missing-file half below is not reached.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        std::string line = e.what();
        // With start 0, rfind can match only at the beginning, which makes this a prefix check.
        // The wording after "bad JSON: " is left open, while the pointer, line and column are
        // fixed.
        EXPECT_EQ(line.rfind("anim/bad.json: /states/0: line 3, column 18: bad JSON: ", 0), 0u) << line;
        // The input spans several lines, but the message must stay on one.
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    try {
        // Nothing is written under this name, so the load has no file to open.
        loadController(dir.path() / "none.json", "anim/none.json");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "anim/none.json: expected a readable JSON file, found no such file");
    }
}

// 0.7 has no exact binary form: keys and events at the length must still fit.
TEST(AnimatorControllerRead, GoodFileGivesStatesTransitionsAndSortedEvents) {
    test::TempDir dir;
    auto file = dir.path() / "pause.json";
    // The event at 0.7 is listed before the one at 0.1, so the checks can tell sorting from
    // keeping the file's order. One key and one event lie exactly on the length. As a float 0.7 is
    // about 0.69999999, so comparing that with the double would put them past the end.
    test::writeBytes(file, R"({
      "defaultState": "closing", "unscaled": true, "triggers": ["Restart"],
      "parameters": [{"name": "n", "default": 4}],
      "states": [
        {"name": "shown"},
        {"name": "closing", "length": 0.7, "next": "shown",
         "tracks": [{"property": "scale", "keys": [[0, [1, 1]], [0.2, [1.2, 1.2]], [0.7, [0, 0]]]}],
         "events": [{"time": 0.7, "method": "pauseSystem.AFTER_ANIMATION_RESUME_OR_RESTART"},
                    {"time": 0.1, "method": "Note", "arg": 2.5}]}
      ],
      "transitions": [{"from": "shown", "to": "closing", "trigger": "Restart"},
                      {"from": "any", "to": "shown", "int": "n", "notEquals": 4}]
    })");
    auto c = loadController(file, "anim/pause.json");
    EXPECT_EQ(c->displayPath, "anim/pause.json");
    EXPECT_TRUE(c->unscaled);
    // States refer to each other by their position in the list: "shown" is 0 and "closing" is 1. A
    // default that is not the first state proves that the field is read.
    EXPECT_EQ(c->defaultState, 1);
    EXPECT_EQ(c->parameters.at(0).defaultValue, 4);
    const AnimState& closing = c->states.at(1);
    EXPECT_EQ(closing.next, 0);
    // ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(closing.events.size(), 2u);
    EXPECT_EQ(closing.events[0].method, "Note");
    // std::get throws if the variant holds another type, so this also checks that 2.5 was kept as
    // a float. The value is exact in binary, so plain equality works.
    EXPECT_EQ(std::get<float>(closing.events[0].arg), 2.5f);
    // The name is split at its dot: the part before it picks the component, the part after it the
    // method.
    EXPECT_EQ(closing.events[1].component, "pauseSystem");
    EXPECT_EQ(closing.events[1].method, "AFTER_ANIMATION_RESUME_OR_RESTART");
    ASSERT_EQ(c->transitions.size(), 2u);
    EXPECT_EQ(c->transitions[0].from, 0);
    // "any" becomes a marker and is not looked up among the state names.
    EXPECT_EQ(c->transitions[1].from, AnimTransition::kAny);
    EXPECT_EQ(c->transitions[1].condition, AnimTransition::Condition::NotEquals);
}
