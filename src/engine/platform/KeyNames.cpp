/*
 * Maps key names to keyboard positions and back, and splits written chords into the keys to hold.
 * One constant table serves both directions by linear search, so the first entry wins where a name
 * or position repeats. keysOfChord relies on the same table to tell a key name from a combination.
 */
#include "platform/KeyNames.h"

#include <algorithm>

namespace cf {

namespace {
// Positions are USB keyboard usages (page 7): a = 4 ... z = 29, 1 = 30 ...
// clang-format off
constexpr KeyName kKeys[] = {
    {"a", 4},  {"b", 5},  {"c", 6},  {"d", 7},  {"e", 8},  {"f", 9},  {"g", 10}, {"h", 11}, {"i", 12},
    {"j", 13}, {"k", 14}, {"l", 15}, {"m", 16}, {"n", 17}, {"o", 18}, {"p", 19}, {"q", 20}, {"r", 21},
    {"s", 22}, {"t", 23}, {"u", 24}, {"v", 25}, {"w", 26}, {"x", 27}, {"y", 28}, {"z", 29},
    {"1", 30}, {"2", 31}, {"3", 32}, {"4", 33}, {"5", 34}, {"6", 35}, {"7", 36}, {"8", 37}, {"9", 38},
    {"0", 39},
    {"return", 40}, {"escape", 41}, {"backspace", 42}, {"tab", 43}, {"space", 44},
    {"-", 45}, {"=", 46}, {"[", 47}, {"]", 48}, {"\\", 49}, {";", 51}, {"'", 52}, {"`", 53},
    {",", 54}, {".", 55}, {"/", 56}, {"caps lock", 57},
    {"f1", 58}, {"f2", 59}, {"f3", 60}, {"f4", 61}, {"f5", 62}, {"f6", 63},
    {"f7", 64}, {"f8", 65}, {"f9", 66}, {"f10", 67}, {"f11", 68}, {"f12", 69},
    {"print screen", 70}, {"scroll lock", 71}, {"pause", 72},
    {"insert", 73}, {"home", 74}, {"page up", 75}, {"delete", 76}, {"end", 77}, {"page down", 78},
    {"right", 79}, {"left", 80}, {"down", 81}, {"up", 82},
    {"numlock", 83}, {"[/]", 84}, {"[*]", 85}, {"[-]", 86}, {"[+]", 87}, {"enter", 88},
    {"[1]", 89}, {"[2]", 90}, {"[3]", 91}, {"[4]", 92}, {"[5]", 93}, {"[6]", 94}, {"[7]", 95},
    {"[8]", 96}, {"[9]", 97}, {"[0]", 98}, {"[.]", 99},
    {"left ctrl", 224}, {"left shift", 225}, {"left alt", 226}, {"left gui", 227},
    {"right ctrl", 228}, {"right shift", 229}, {"right alt", 230}, {"right gui", 231},
    // A phone's back key (consumer usage "AC Back") is the game's escape.
    {"escape", 270},
};
// clang-format on
}  // namespace

std::span<const KeyName> keyTable() { return kKeys; }

// The pointer leads into the constant table and stays valid for the whole run. "escape" is listed
// twice and gives position 41, while keyNameAt answers "escape" for both 41 and 270.
const KeyName* keyNamed(std::string_view name) {
    auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyName& k) { return k.name == name; });
    return it == std::end(kKeys) ? nullptr : &*it;
}

// An unknown position gives an empty view.
std::string_view keyNameAt(int position) {
    auto it =
        std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyName& k) { return k.position == position; });
    return it == std::end(kKeys) ? std::string_view{} : it->name;
}

// "ctrl+shift+a" becomes "left ctrl", "left shift", "a": modifiers in the order written, the key
// last. Anything that cannot be read gives an empty list.
std::vector<std::string> keysOfChord(std::string_view text) {
    if (keyNamed(text)) return {std::string(text)};
    std::vector<std::string> keys;
    size_t plus;
    // The name is looked up before each split because the keypad's "[+]" contains a plus itself:
    // in "ctrl+[+]" the loop takes off "ctrl" and stops at a known key. A plus at the very start
    // ends the loop as well.
    while (!keyNamed(text) && (plus = text.find('+')) != std::string_view::npos && plus > 0) {
        const std::string_view mod = text.substr(0, plus);
        // Only the bare words are accepted here, so "left ctrl+a" is refused.
        if (mod != "shift" && mod != "ctrl" && mod != "alt") return {};
        keys.push_back("left " + std::string(mod));
        text.remove_prefix(plus + 1);
    }
    // Refuses a plain unknown name, which leaves no modifiers, and a chord without a known final
    // key, such as "ctrl+".
    if (keys.empty() || !keyNamed(text)) return {};
    keys.emplace_back(text);
    return keys;
}

}  // namespace cf
