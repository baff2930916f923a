#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

// A key as the game names it. Keys are named by where they sit, not by what
// they print: `position` is the key's USB keyboard usage code, and the name
// is what a US layout prints there ("q" is the top-left letter key on every
// layout), so key grids stay grids on AZERTY and QWERTZ alike.
struct KeyName {
    std::string_view name;
    int position;
};

// Every key the game and its scripts can name, in one table.
std::span<const KeyName> keyTable();
// Null for a name the table does not hold.
const KeyName* keyNamed(std::string_view name);
// Empty for a position the game does not name.
std::string_view keyNameAt(int position);
// The keys a script's "shift+tab" holds together: modifiers ("shift",
// "ctrl", "alt", as their left keys) then the key; a plain key name alone.
// Empty when it names no keys.
std::vector<std::string> keysOfChord(std::string_view text);

}  // namespace cf
