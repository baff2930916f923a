#pragma once
#include <string>
#include <string_view>

namespace cf {
class Input;
}  // namespace cf

namespace cf::game {

// Texts that tell the player a key name it by position, as "{key:q}", so the
// player reads what their own layout prints there ("A" on AZERTY), in capitals
// as keycaps show it. A name the key table does not hold is left as written.
std::string withKeyLabels(std::string_view text, const Input& input);

// The first "{key:...}" in the text that names no key, for the content check;
// empty when every one does.
std::string unknownKeyLabel(std::string_view text);

}  // namespace cf::game
