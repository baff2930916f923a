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

std::string describeJson(const nlohmann::json& value) {
    constexpr size_t kLongest = 48;
    std::string text = value.dump();
    if (text.size() <= kLongest) return text;
    if (value.is_string()) return text.substr(0, kLongest - 4) + "...\"";
    return text.substr(0, kLongest - 3) + "...";
}

std::string pointerAppend(const std::string& pointer, const std::string& key) {
    std::string out = pointer + "/";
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
