/*
 * Words the errors that content checks raise and holds the path helpers they share. A caller
 * extends a JSON pointer with pointerAppend as it descends, describes the offending value with
 * describeJson, and hands both to contentFail, which joins the parts that are not empty and
 * throws. isContentPath judges the text of a path without touching the disk.
 */
#include "platform/content/ContentErrors.h"

#include <nlohmann/json.hpp>

namespace cf {

void contentFail(const std::string& file, const std::string& pointer, const std::string& what,
                 const std::string& expected, const std::string& found) {
    std::string line = file + ": ";
    if (!pointer.empty()) line += pointer + ": ";
    if (!what.empty()) line += what + ": ";
    line += "expected " + expected + ", found " + found;
    throw ContentError(line);
}

namespace {

constexpr size_t kLongest = 48;
// Content text is UTF-8 when parsed, but a message never fails over a bad byte.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

// Writes `value` as JSON until `out` is past the longest a message shows:
// a long or deep value costs no more than a short one.
void writeShort(const nlohmann::json& value, std::string& out) {
    if (out.size() > kLongest) return;
    if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        // The size test stops a wide array early; nested calls share the same out, so depth counts
        // against the same limit.
        for (auto it = value.begin(); it != value.end() && out.size() <= kLongest; ++it) {
            if (!first) out += ',';
            first = false;
            if (value.is_object()) out += nlohmann::json(it.key()).dump(-1, ' ', false, kReplace) + ':';
            writeShort(*it, out);
        }
        out += value.is_array() ? ']' : '}';
        return;
    }
    out += value.dump(-1, ' ', false, kReplace);
}

}  // namespace

std::string describeJson(const nlohmann::json& value) {
    std::string text;
    writeShort(value, text);
    if (text.size() <= kLongest) return text;
    // A cut string gets its closing quote back: 44 bytes plus the four added make 48.
    if (value.is_string()) return text.substr(0, kLongest - 4) + "...\"";
    return text.substr(0, kLongest - 3) + "...";
}

std::string pointerAppend(const std::string& pointer, const std::string& key) {
    std::string out = pointer + "/";
    // The key "a/b~c" becomes "a~1b~0c", so a slash inside a key is not read as a step.
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string pointerAppend(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

bool isContentPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: "a/" leaves start at 2, the
    // part is empty and the path is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace cf
