#pragma once

#include <string_view>

namespace cf {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool isUtf8(std::string_view text);

}  // namespace cf
