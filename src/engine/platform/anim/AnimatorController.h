#pragma once
// An animation controller: the states an object's animation goes through,
// what each state animates, the events it calls, and the triggers and integer
// parameters that move it from state to state. Controllers are content files
// (content/anim/*.json), read once and shared by every animator that uses
// them.
//
// The file, with every key (keys marked optional may be left out):
//
// {
//   "defaultState": "idle",          optional; the first state when left out
//   "unscaled": false,               optional; true: runs at time scale 0 too
//                                    (a pause panel's closing animation)
//   "triggers": ["pause", "end"],    optional; the trigger names it knows
//   "parameters": [                  optional; integer parameters
//     {"name": "cmb", "default": 0}  "default" optional, 0
//   ],
//   "states": [                      at least one
//     {
//       "name": "open",
//       "length": 0.5,               optional, seconds, 0: holds its time-0 values
//       "loop": false,               optional; a looping state needs a length above 0
//       "next": "shown",             optional; entered when this state ends
//                                    (not on a looping state)
//       "tracks": [                  optional
//         {
//           "target": "Panel/Title", optional; a path below the animator's
//                                    object, "" (the default) is the object itself
//           "property": "alpha",     see below
//           "keys": [[0, 0], [0.5, 1]]   [time, value], at least one; times
//                                    from 0 to the length, never going back
//         }
//       ],
//       "events": [                  optional
//         {
//           "time": 0.5,             from 0 to the length
//           "method": "pauseSystem.AFTER_ANIMATION_RESUME_OR_RESTART",
//           "arg": 1                 optional; an integer, number, string or bool
//         }
//       ]
//     }
//   ],
//   "transitions": [                 optional
//     {"from": "any", "to": "open", "trigger": "pause"},
//     {"from": "idle", "to": "cmb1", "int": "cmb", "equals": 1}
//   ]
// }
//
// Properties and their values:
//   "alpha"     a number: the object's alpha (multiplies everything below it)
//   "position"  [x, y]: the anchored position, in layout units
//   "scale"     [x, y]
//   "rotation"  a number of degrees, counter-clockwise
//   "color"     "#RRGGBB" or "#RRGGBBAA": the tint of the target's image,
//               label, raw image or progress bar
//   "active"    true or false: shows or hides the target; a step, never blended
// Between two keys a value is blended linearly (a colour channel by channel);
// before the first key the first value holds, after the last the last one.
// Two keys at the same time make a jump.
//
// Events: "method" is "Type.method" (that component of the animator's own
// object) or "method" (every component of that object that has it). An event
// fires once when the state's time passes it; an event at time 0 fires when
// the state is entered, an event at the length when the state ends (for a
// looping state, at the end of each round).
//
// Transitions: "from" is a state name or "any"; exactly one condition:
// "trigger": a name from "triggers" (the trigger is used up by the
// transition), or "int": a name from "parameters" with one of "equals",
// "notEquals", "greater", "less" and an integer. Each frame at most one
// transition is taken: "any" transitions first, then those from the current
// state, each list in file order. A trigger transition restarts its state
// even when it is the current one; an integer transition never re-enters the
// current state (its condition would restart it every frame).
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Binder.h"

namespace cf {

enum class AnimProperty { Alpha, Position, Scale, Rotation, Color, Active };

// Up to four channels: alpha, rotation and active use the first, position
// and scale two, colours four.
using AnimValue = std::array<float, 4>;

struct AnimKey {
    float time = 0;
    AnimValue value{};
};

struct AnimTrack {
    std::string target;  // relative path; empty: the animator's own object
    AnimProperty property = AnimProperty::Alpha;
    std::vector<AnimKey> keys;  // at least one, times never going back

    // The value at `t`: blended between keys (a step for "active"), held
    // outside them.
    AnimValue sample(float t) const;
};

struct AnimEvent {
    float time = 0;
    std::string component;  // type name; empty: every component with the method
    std::string method;
    Arg arg;
};

struct AnimState {
    std::string name;
    float length = 0;
    bool loop = false;
    int next = -1;  // index of the state that follows the end; -1: none
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // in time order
};

struct AnimParameter {
    std::string name;
    int defaultValue = 0;
};

struct AnimTransition {
    enum class Condition { Trigger, Equals, NotEquals, Greater, Less };
    static constexpr int kAny = -1;
    int from = kAny;  // state index, or kAny
    int to = 0;
    Condition condition = Condition::Trigger;
    int input = 0;  // trigger index, or parameter index for integer conditions
    int value = 0;  // the integer compared with

    bool holds(int parameterValue) const;
};

class AnimatorController {
public:
    std::string displayPath;
    std::vector<AnimState> states;
    int defaultState = 0;
    bool unscaled = false;
    std::vector<std::string> triggers;
    std::vector<AnimParameter> parameters;
    std::vector<AnimTransition> transitions;

    // -1 when there is none of that name.
    int stateIndex(std::string_view name) const;
    int triggerIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
};

// Reads and checks a controller file; a bad file throws ContentError with
// one line: "<displayPath>: <JSON pointer>: expected ..., found ...".
std::shared_ptr<const AnimatorController> loadController(const std::filesystem::path& file,
                                                         const std::string& displayPath);
std::shared_ptr<const AnimatorController> parseController(const nlohmann::json& doc, const std::string& displayPath);

}  // namespace cf
