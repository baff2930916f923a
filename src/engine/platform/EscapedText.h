#pragma once
#include <string>
#include <string_view>

namespace cf {

// `text` as it may go to a terminal: control characters (C0, DEL, C1) and
// bytes that are not UTF-8 are written as \xNN, so that a name taken from a
// file can neither break a one-line message nor send escape sequences.
std::string escapedForTerminal(std::string_view text);

}  // namespace cf
