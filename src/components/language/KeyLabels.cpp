/*
 * Puts key labels into texts that hold "{key:name}" marks, and finds the first mark whose name is
 * no known key. Both public functions walk the text through replaceKeys, so they agree on what
 * counts as a mark.
 */
#include "language/KeyLabels.h"

#include "language/TextCase.h"
#include "platform/Input.h"
#include "platform/KeyNames.h"

namespace cf::game {

namespace {

constexpr std::string_view kOpen = "{key:";

// Calls `each(name)` for every "{key:name}" in order and gives the text with
// each replaced by what it returns.
template <class Each>
std::string replaceKeys(std::string_view text, Each each) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find(kOpen, at);
        size_t close = open == std::string_view::npos ? open : text.find('}', open + kOpen.size());
        // A mark that is never closed ends the search, and the rest of the text is copied
        // unchanged, opening included.
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        out += each(text.substr(open + kOpen.size(), close - open - kOpen.size()));
        at = close + 1;
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

}  // namespace

std::string withKeyLabels(std::string_view text, const Input& input) {
    if (text.find(kOpen) == std::string_view::npos) return std::string(text);
    return replaceKeys(text, [&](std::string_view name) {
        // An unknown name is put back as it was written.
        if (!keyNamed(name)) return std::string(kOpen) + std::string(name) + "}";
        return toUpperText(input.keyLabel(std::string(name)));
    });
}

std::string unknownKeyLabel(std::string_view text) {
    std::string unknown;
    // Only the walk matters here: the text it builds is dropped.
    replaceKeys(text, [&](std::string_view name) {
        if (unknown.empty() && !keyNamed(name)) unknown = std::string(name);
        return std::string();
    });
    return unknown;
}

}  // namespace cf::game
