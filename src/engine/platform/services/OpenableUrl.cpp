#include "platform/services/OpenableUrl.h"

#include <string_view>

namespace cf {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Taking an unsigned char keeps bytes from 0x80 up from comparing as negative and counting as
// control characters.
bool isSpaceOrControl(unsigned char c) { return c <= 0x20 || c == 0x7f; }

}  // namespace

bool isOpenableURL(const std::string& url) {
    std::string_view rest;
    if (startsWith(url, "https://")) rest = std::string_view(url).substr(8);
    else if (startsWith(url, "http://")) rest = std::string_view(url).substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url)
        if (isSpaceOrControl(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace cf
