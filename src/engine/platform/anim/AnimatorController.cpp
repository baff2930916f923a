/*
 * Evaluates animation tracks and transition conditions, and turns a JSON document into the
 * controller data that Animator plays. Names of states, triggers and parameters become list
 * indexes while parsing, so the lists are read before whatever refers to them. A mismatch throws a
 * ContentError that gives the file, the place in the document, what was expected and what was
 * found. The evaluation code and Animator lean on these checks: a parsed track has at least one
 * key, its key times do not go back, and a looping state has a length above 0.
 */
#include "platform/anim/AnimatorController.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/JsonFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/SceneSource.h"

namespace cf {

// ---------------------------------------------------------------- evaluation

AnimValue AnimTrack::sample(float t) const {
    // Summed frame times land a hair short of a key now and then (thirty
    // steps of 1/60 s make 0.4999999): a key counts as reached that close.
    const float probe = t + 1e-5f;
    // The first key later than that; keys at the same time are behind it,
    // so two keys at one time make a jump to the later one.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), probe, [](float time, const AnimKey& k) { return time < k.time; });
    // Outside the keyed range the nearest key's value holds. readTrack() demands at least one key,
    // so front() and back() exist.
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const AnimKey& a = *(after - 1);
    if (property == AnimProperty::Active) return a.value;
    const AnimKey& b = *after;
    // Keys at 0.5 and 1 with values 10 and 20, sampled at 0.75, give k = 0.5 and a result of 15.
    // The clamp covers a t up to 1e-5 short of a.time, where k would be slightly negative. The
    // probe lies at or past a.time and before b.time, so the divisor is above 0.
    float k = std::clamp((t - a.time) / (b.time - a.time), 0.f, 1.f);
    AnimValue out;
    // Rotation is blended as a plain number too: 350 to 10 runs down through 180, not across 360.
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * k;
    return out;
}

// A trigger has no value to compare, so it gives false here; Animator::transitionDue() reads the
// trigger's slot itself.
bool AnimTransition::holds(int v) const {
    switch (condition) {
        case Condition::Equals: return v == value;
        case Condition::NotEquals: return v != value;
        case Condition::Greater: return v > value;
        case Condition::Less: return v < value;
        case Condition::Trigger: break;
    }
    return false;
}

namespace {
// Gives the first match in list order, or -1. The parser refuses repeated names, so a name has one
// index, which also serves as the slot number in Animator's trigger and integer vectors.
template <class List>
int indexOf(const List& list, std::string_view name, auto nameOf) {
    for (size_t i = 0; i < list.size(); ++i)
        if (nameOf(list[i]) == name) return int(i);
    return -1;
}
}  // namespace

int AnimatorController::stateIndex(std::string_view name) const {
    return indexOf(states, name, [](const AnimState& s) -> const std::string& { return s.name; });
}
int AnimatorController::triggerIndex(std::string_view name) const {
    return indexOf(triggers, name, [](const std::string& s) -> const std::string& { return s; });
}
int AnimatorController::parameterIndex(std::string_view name) const {
    return indexOf(parameters, name, [](const AnimParameter& p) -> const std::string& { return p.name; });
}

// ---------------------------------------------------------------- reading

namespace {

using nlohmann::json;

constexpr std::pair<const char*, AnimProperty> kProperties[] = {
    {"alpha", AnimProperty::Alpha},       {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale},
    {"rotation", AnimProperty::Rotation}, {"color", AnimProperty::Color},       {"active", AnimProperty::Active},
};

// %g hides the digits a float gains when widened: 0.7f as a double prints as 0.7, not 0.699999988.
std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// What a value is, for the "found ..." half of a message.
std::string describe(const json& j) {
    switch (j.type()) {
        case json::value_t::array:
            if (j.empty()) return "an empty array";
            return "an array of " + std::to_string(j.size()) + (j.size() == 1 ? " item" : " items");
        case json::value_t::object: return "an object";
        case json::value_t::string: {
            // dump() adds the quotes and escapes. Past 60 characters the first 56 are kept and
            // three dots and a closing quote added, which makes 60 again.
            std::string s = j.dump();
            return s.size() > 60 ? s.substr(0, 56) + "...\"" : s;
        }
        default: return j.dump();
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// Reads one document into one controller. ctrl_ points into the object that parse() holds, so the
// read methods work only while parse() runs. The `at` strings they hand down grow with each level
// and name the place in an error message.
class ControllerParser {
public:
    explicit ControllerParser(const std::string& displayPath) : file_(displayPath) {}

    std::shared_ptr<const AnimatorController> parse(const json& doc) {
        auto c = std::make_shared<AnimatorController>();
        c->displayPath = file_;
        ctrl_ = c.get();
        if (!doc.is_object()) throw ContentError(file_ + ": expected an object, found " + describe(doc));
        // The order below matters: states come before defaultState and transitions, and triggers
        // and parameters before transitions, because a name is looked up at once and refused when
        // not yet listed. An absent optional key leaves its field at the initial value.
        onlyKeys(doc, "", {"defaultState", "unscaled", "triggers", "parameters", "states", "transitions"});
        if (auto* u = find(doc, "unscaled")) ctrl_->unscaled = boolean(*u, "/unscaled");
        if (auto* t = find(doc, "triggers")) readTriggers(*t);
        if (auto* p = find(doc, "parameters")) readParameters(*p);
        const json* states = find(doc, "states");
        if (!states) fail("/states", "an array of states", "nothing");
        readStates(*states);
        if (auto* d = find(doc, "defaultState")) ctrl_->defaultState = stateName(*d, "/defaultState");
        if (auto* t = find(doc, "transitions")) readTransitions(*t);
        return c;
    }

private:
    [[noreturn]] void fail(const std::string& pointer, const std::string& expected, const std::string& found) const {
        throw ContentError(file_ + ": " + pointer + ": expected " + expected + ", found " + found);
    }

    // Null means the key is absent. A key that holds JSON null is present and goes on to the type
    // check, which refuses it. The pointer aims into `obj`, so the document must outlive its use.
    static const json* find(const json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    // Turns a misspelt optional key, which would otherwise have no effect, into an error that
    // lists the valid ones. Callers check first that `obj` is an object, since an array's
    // iterators have no key().
    void onlyKeys(const json& obj, const std::string& pointer, std::initializer_list<const char*> known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (ok) continue;
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            fail(pointerAppend(pointer, it.key()), "one of the keys " + list, "an unknown key");
        }
    }

    const json& object(const json& j, const std::string& pointer, const char* what) const {
        if (!j.is_object()) fail(pointer, what, describe(j));
        return j;
    }
    const json& array(const json& j, const std::string& pointer, const char* what) const {
        if (!j.is_array()) fail(pointer, what, describe(j));
        return j;
    }
    const json& required(const json& obj, const std::string& pointer, const char* key, const char* what) const {
        const json* v = find(obj, key);
        if (!v) fail(pointerAppend(pointer, key), what, "nothing");
        return *v;
    }
    std::string string(const json& j, const std::string& pointer) const {
        if (!j.is_string()) fail(pointer, "a string", describe(j));
        return j.get<std::string>();
    }
    std::string name(const json& j, const std::string& pointer) const {
        std::string s = string(j, pointer);
        if (s.empty()) fail(pointer, "a name", "an empty string");
        return s;
    }
    bool boolean(const json& j, const std::string& pointer) const {
        if (!j.is_boolean()) fail(pointer, "true or false", describe(j));
        return j.get<bool>();
    }
    double number(const json& j, const std::string& pointer) const {
        if (!j.is_number()) fail(pointer, "a number", describe(j));
        return j.get<double>();
    }
    int integer(const json& j, const std::string& pointer) const {
        // A JSON integer past the signed 64-bit range turns negative as long long:
        // 18446744073709551615 reads as -1 and would pass the first two bounds, hence the unsigned
        // test. A number written 3.0 is a float to the JSON library and is refused.
        if (!j.is_number_integer() || j.get<long long>() < INT_MIN || j.get<long long>() > INT_MAX ||
            (j.is_number_unsigned() && j.get<unsigned long long>() > INT_MAX))
            fail(pointer, "an integer", describe(j));
        return j.get<int>();
    }
    float time(const json& j, const std::string& pointer, double from, double to, const char* note = "") const {
        // Compared as stored: a length of 0.7 is kept as a float, and a key
        // at 0.7 must not land past it.
        float t = float(number(j, pointer));
        if (t < float(from) || t > float(to))
            fail(pointer, "a time from " + formatNumber(from) + " to " + formatNumber(to) + note, describe(j));
        return t;
    }

    void readTriggers(const json& list) {
        array(list, "/triggers", "an array of trigger names");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string n = name(list[i], pointerAppend("/triggers", i));
            // Tested before the push, so it sees the earlier entries alone. A repeated name could
            // not be reached, as triggerIndex() returns the first match.
            if (ctrl_->triggerIndex(n) >= 0)
                fail(pointerAppend("/triggers", i), "a trigger named once", describe(list[i]) + " again");
            ctrl_->triggers.push_back(n);
        }
    }

    void readParameters(const json& list) {
        array(list, "/parameters", "an array of {\"name\", \"default\"}");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = pointerAppend("/parameters", i);
            object(list[i], at, "{\"name\", \"default\"}");
            onlyKeys(list[i], at, {"name", "default"});
            AnimParameter p;
            p.name = name(required(list[i], at, "name", "a parameter name"), pointerAppend(at, "name"));
            if (ctrl_->parameterIndex(p.name) >= 0)
                fail(pointerAppend(at, "name"), "a parameter named once", "\"" + p.name + "\" again");
            // Without a default the parameter keeps the field's initial value. Animator copies
            // these into its integers_ when it adopts the controller, in this list's order.
            if (auto* d = find(list[i], "default")) p.defaultValue = integer(*d, pointerAppend(at, "default"));
            ctrl_->parameters.push_back(p);
        }
    }

    void readStates(const json& list) {
        array(list, "/states", "an array of states");
        // An enabled animator enters the default state straight away, so there must be a state to
        // index.
        if (list.empty()) fail("/states", "at least one state", "none");
        // Names first: "next" and the transitions may name any state.
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = pointerAppend("/states", i);
            object(list[i], at, "a state object");
            AnimState s;
            s.name = name(required(list[i], at, "name", "a state name"), pointerAppend(at, "name"));
            // readTransition() tests for this word before it looks up state names, so a state
            // called that could not be used in "from".
            if (s.name == "any")
                fail(pointerAppend(at, "name"), "a name other than \"any\" (it means every state)", "\"any\"");
            if (ctrl_->stateIndex(s.name) >= 0)
                fail(pointerAppend(at, "name"), "a state named once", "\"" + s.name + "\" again");
            ctrl_->states.push_back(std::move(s));
        }
        // The vector has its full size by now, so no push can move the state handed to
        // readState(), and stateName() can resolve one that stands later in the list.
        for (size_t i = 0; i < list.size(); ++i) readState(list[i], pointerAppend("/states", i), ctrl_->states[i]);
    }

    void readState(const json& j, const std::string& at, AnimState& s) {
        onlyKeys(j, at, {"name", "length", "loop", "next", "tracks", "events"});
        // Length is read first because the loop check and the time ranges of tracks and events are
        // measured against it.
        if (auto* l = find(j, "length")) {
            double len = number(*l, pointerAppend(at, "length"));
            if (len < 0) fail(pointerAppend(at, "length"), "a length of 0 seconds or more", describe(*l));
            s.length = float(len);
        }
        if (auto* l = find(j, "loop")) s.loop = boolean(*l, pointerAppend(at, "loop"));
        // Tested on the stored float, so a tiny length that rounds to 0 is refused too.
        // Animator::advance() takes the length off the time once per round; with 0 the time would
        // not shrink, and the fmod() there would give NaN.
        if (s.loop && s.length <= 0)
            fail(pointerAppend(at, "length"), "a length above 0 for a looping state",
                 find(j, "length") ? describe(j["length"]) : "nothing");
        if (auto* n = find(j, "next")) {
            if (s.loop) fail(pointerAppend(at, "next"), "no \"next\" on a looping state (it never ends)", describe(*n));
            s.next = stateName(*n, pointerAppend(at, "next"));
        }
        if (auto* t = find(j, "tracks")) {
            array(*t, pointerAppend(at, "tracks"), "an array of tracks");
            for (size_t i = 0; i < t->size(); ++i)
                s.tracks.push_back(readTrack((*t)[i], pointerAppend(pointerAppend(at, "tracks"), i), s.length));
        }
        if (auto* e = find(j, "events")) {
            array(*e, pointerAppend(at, "events"), "an array of events");
            for (size_t i = 0; i < e->size(); ++i)
                s.events.push_back(readEvent((*e)[i], pointerAppend(pointerAppend(at, "events"), i), s.length));
            // fireEvents() walks the list front to back, so sorting makes a long step fire its
            // events in time order; the stable sort keeps file order for events at the same time.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        }
    }

    AnimTrack readTrack(const json& j, const std::string& at, float length) const {
        object(j, at, "a track object");
        onlyKeys(j, at, {"target", "property", "keys"});
        AnimTrack t;
        if (auto* tg = find(j, "target")) t.target = string(*tg, pointerAppend(at, "target"));
        const json& p = required(j, at, "property", "a property");
        std::string prop = string(p, pointerAppend(at, "property"));
        auto it =
            std::find_if(std::begin(kProperties), std::end(kProperties), [&](auto& e) { return prop == e.first; });
        if (it == std::end(kProperties))
            fail(pointerAppend(at, "property"), "one of alpha, position, scale, rotation, color, active", describe(p));
        t.property = it->second;
        const json& keys = required(j, at, "keys", "an array of [time, value] keys");
        std::string kat = pointerAppend(at, "keys");
        array(keys, kat, "an array of [time, value] keys");
        if (keys.empty()) fail(kat, "at least one [time, value] key", "none");
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string at_i = pointerAppend(kat, i);
            const json& k = keys[i];
            if (!k.is_array() || k.size() != 2) fail(at_i, "a [time, value] key", describe(k));
            // The lower bound is the time of the key before, which gives sample() the ascending
            // order its binary search needs. Equal times pass: 0, 0.5, 0.5 is accepted, while a
            // following 0.4 fails as below 0.5.
            double from = t.keys.empty() ? 0.0 : t.keys.back().time;
            AnimKey key;
            key.time = time(k[0], pointerAppend(at_i, 0), from, length, t.keys.empty() ? "" : " (keys never go back)");
            key.value = value(k[1], pointerAppend(at_i, 1), t.property);
            t.keys.push_back(key);
        }
        return t;
    }

    // Slots a property does not use stay 0. Animator::apply() reads the same layout: x and y in
    // slots 0 and 1, a colour as r, g, b, a, and a single number or on/off flag in slot 0.
    AnimValue value(const json& j, const std::string& at, AnimProperty p) const {
        AnimValue v{};
        switch (p) {
            case AnimProperty::Alpha:
            case AnimProperty::Rotation: v[0] = float(number(j, at)); break;
            case AnimProperty::Position:
            case AnimProperty::Scale:
                if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
                    fail(at, "[x, y]", describe(j));
                v[0] = j[0].get<float>();
                v[1] = j[1].get<float>();
                break;
            case AnimProperty::Color: {
                Color32 c32;
                if (!j.is_string() || !parseColor(j.get<std::string>(), c32))
                    fail(at, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", describe(j));
                Color c(c32);
                v = {c.r, c.g, c.b, c.a};
                break;
            }
            case AnimProperty::Active: v[0] = boolean(j, at) ? 1.f : 0.f; break;
        }
        return v;
    }

    AnimEvent readEvent(const json& j, const std::string& at, float length) const {
        object(j, at, "an event object");
        onlyKeys(j, at, {"time", "method", "arg"});
        AnimEvent e;
        e.time = time(required(j, at, "time", "a time"), pointerAppend(at, "time"), 0, length);
        std::string m = string(required(j, at, "method", "a method name"), pointerAppend(at, "method"));
        // "Door.open" splits into component Door and method open; "open" leaves the component
        // empty, which makes Animator::fire() try each component on the object. The test below
        // refuses "", ".open", "Door." and "a.b.c", the last because its second dot stays in the
        // method.
        size_t dot = m.find('.');
        if (dot == std::string::npos) e.method = m;
        else {
            e.component = m.substr(0, dot);
            e.method = m.substr(dot + 1);
        }
        if (e.method.empty() || (dot != std::string::npos && e.component.empty()) ||
            e.method.find('.') != std::string::npos)
            fail(pointerAppend(at, "method"), "\"method\" or \"Type.method\"", describe(j["method"]));
        if (auto* a = find(j, "arg")) {
            // The JSON spelling picks the stored type: 3 becomes an int and 3.0 a float.
            if (a->is_boolean()) e.arg = a->get<bool>();
            else if (a->is_string()) e.arg = a->get<std::string>();
            else if (a->is_number_integer()) e.arg = integer(*a, pointerAppend(at, "arg"));
            else if (a->is_number_float()) e.arg = a->get<float>();
            else fail(pointerAppend(at, "arg"), "an integer, number, string or bool", describe(*a));
        }
        return e;
    }

    int stateName(const json& j, const std::string& at) const {
        std::string n = string(j, at);
        int i = ctrl_->stateIndex(n);
        if (i < 0) fail(at, "the name of a state (" + joined(stateNames()) + ")", describe(j));
        return i;
    }

    std::vector<std::string> stateNames() const {
        std::vector<std::string> out;
        for (auto& s : ctrl_->states) out.push_back(s.name);
        return out;
    }

    void readTransitions(const json& list) {
        array(list, "/transitions", "an array of transitions");
        // File order is kept and counts: transitionDue() takes the first one that holds, among
        // those from "any" and then among the current state's own.
        for (size_t i = 0; i < list.size(); ++i)
            ctrl_->transitions.push_back(readTransition(list[i], pointerAppend("/transitions", i)));
    }

    AnimTransition readTransition(const json& j, const std::string& at) const {
        using C = AnimTransition::Condition;
        static constexpr std::pair<const char*, C> kComparisons[] = {
            {"equals", C::Equals}, {"notEquals", C::NotEquals}, {"greater", C::Greater}, {"less", C::Less}};
        // A transition has exactly one input, a trigger or an integer parameter, and the integer
        // needs exactly one comparison. For example, "int": "level" with "greater": 3 gives
        // condition Greater and value 3, which holds at 4 but not at 3.
        object(j, at, "a transition object");
        onlyKeys(j, at, {"from", "to", "trigger", "int", "equals", "notEquals", "greater", "less"});
        AnimTransition t;
        const json& from = required(j, at, "from", "a state name or \"any\"");
        if (from.is_string() && from.get<std::string>() == "any") t.from = AnimTransition::kAny;
        else t.from = stateName(from, pointerAppend(at, "from"));
        t.to = stateName(required(j, at, "to", "a state name"), pointerAppend(at, "to"));

        const json* trigger = find(j, "trigger");
        const json* param = find(j, "int");
        if (trigger && param) fail(pointerAppend(at, "int"), "either \"trigger\" or \"int\"", "both");
        if (!trigger && !param) fail(at, "a \"trigger\" or an \"int\" condition", "neither");
        const char* comparison = nullptr;
        // The loop goes on after a match, so that a second comparison, or one beside a trigger, is
        // an error instead of being dropped unseen.
        for (auto& [key, cond] : kComparisons) {
            const json* v = find(j, key);
            if (!v) continue;
            if (trigger) fail(pointerAppend(at, key), "no comparison with a trigger", describe(*v));
            if (comparison)
                fail(pointerAppend(at, key), std::string("one comparison (already \"") + comparison + "\")",
                     describe(*v));
            comparison = key;
            t.condition = cond;
            t.value = integer(*v, pointerAppend(at, key));
        }
        if (trigger) {
            std::string n = string(*trigger, pointerAppend(at, "trigger"));
            t.condition = C::Trigger;
            // `input` indexes the trigger list here and the parameter list in the other branch;
            // `condition` tells Animator which of its vectors to read.
            t.input = ctrl_->triggerIndex(n);
            if (t.input < 0)
                fail(pointerAppend(at, "trigger"), "a trigger listed in /triggers (" + joined(ctrl_->triggers) + ")",
                     describe(*trigger));
        } else {
            std::string n = string(*param, pointerAppend(at, "int"));
            t.input = ctrl_->parameterIndex(n);
            if (t.input < 0) {
                std::vector<std::string> names;
                for (auto& p : ctrl_->parameters) names.push_back(p.name);
                fail(pointerAppend(at, "int"), "a parameter listed in /parameters (" + joined(names) + ")",
                     describe(*param));
            }
            if (!comparison) fail(at, "one of \"equals\", \"notEquals\", \"greater\", \"less\" with \"int\"", "none");
        }
        return t;
    }

    std::string file_;
    AnimatorController* ctrl_ = nullptr;
};

}  // namespace

// Throws at the first mismatch, so a caller gets a complete controller or none. The result is
// const and can be shared: animators that play it keep their state and parameter values in
// themselves.
std::shared_ptr<const AnimatorController> parseController(const nlohmann::json& doc, const std::string& displayPath) {
    return ControllerParser(displayPath).parse(doc);
}

std::shared_ptr<const AnimatorController> loadController(const std::filesystem::path& file,
                                                         const std::string& displayPath) {
    // The controller copies what it needs out of the JSON, so the document need not outlive this
    // call.
    return parseController(*readJsonFile(file, displayPath), displayPath);
}

}  // namespace cf
