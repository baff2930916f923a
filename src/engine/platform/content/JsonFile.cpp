#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/content/ContentErrors.h"
#include "platform/content/ContentLimits.h"

namespace cf {

using nlohmann::json;

namespace {

// The parser reports a byte offset; people read lines and columns.
std::string lineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
// error while parsing value - invalid literal; last read: 'x'" -> the part
// after the position; "[json.exception.out_of_range.406] number overflow
// parsing '1e400'" -> the part after the bracket.
std::string parserReason(const std::string& what) {
    size_t column = what.find("column ");
    size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Builds the document as the parser reads it, keeping the JSON pointer of
// where it is, so that every error can say where, and refusing nesting
// deeper than the limit before it costs a deep recursion anywhere later.
class BoundedReader {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    explicit BoundedReader(json& root) : dom_(root, false) {}

    bool null() { return value(dom_.null()); }
    bool boolean(bool v) { return value(dom_.boolean(v)); }
    bool number_integer(number_integer_t v) { return value(dom_.number_integer(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(dom_.number_unsigned(v)); }
    bool number_float(number_float_t v, const string_t& s) { return value(dom_.number_float(v, s)); }
    bool string(string_t& v) { return value(dom_.string(v)); }
    bool binary(binary_t& v) { return value(dom_.binary(v)); }
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool key(string_t& k) {
        levels_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() { return close(dom_.end_object()); }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_array() { return close(dom_.end_array()); }
    bool parse_error(std::size_t byte, const std::string& lastToken, const nlohmann::detail::exception& e) {
        // A number out of range is found once all of it is read: point at its start.
        errorByte_ = e.id == 406 && byte >= lastToken.size() ? byte - lastToken.size() + 1 : byte;
        reason_ = parserReason(e.what());
        return false;
    }

    // Set when the parse stopped on an error.
    const std::string& reason() const { return reason_; }
    std::size_t errorByte() const { return errorByte_; }
    std::string pointer() const {
        std::string out;
        for (const Level& l : levels_) {
            if (&l == &levels_.back() && !l.array && l.key.empty()) break;
            out = l.array ? pointerAppend(out, l.index) : pointerAppend(out, l.key);
        }
        return out;
    }
    void tooDeep(std::size_t byte) {
        errorByte_ = byte;
        reason_ =
            "nesting: expected at most " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects, found more";
    }
    bool wentTooDeep() const { return depthExceeded_; }

private:
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };
    // A value ends: the place moves on to the next element or key.
    bool value(bool ok) {
        if (levels_.empty()) return ok;
        if (levels_.back().array) ++levels_.back().index;
        else levels_.back().key.clear();
        return ok;
    }
    bool open(bool array) {
        if (levels_.size() >= std::size_t(kMaxJsonDepth)) {
            depthExceeded_ = true;
            return false;
        }
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool close(bool ok) {
        levels_.pop_back();
        return value(ok);
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Level> levels_;
    std::string reason_;
    std::size_t errorByte_ = 0;
    bool depthExceeded_ = false;
};

// The byte where the parser stopped: just past the opening bracket that went
// one level too deep.
std::size_t depthErrorByte(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

std::shared_ptr<const json> parseJsonText(const std::string& text, const std::string& displayPath) {
    auto doc = std::make_shared<json>();
    BoundedReader reader(*doc);
    if (json::sax_parse(text, &reader)) return doc;
    if (reader.wentTooDeep()) reader.tooDeep(depthErrorByte(text));
    // The parser's byte is one past the offending character.
    const std::size_t at = reader.errorByte() > 0 ? reader.errorByte() - 1 : 0;
    std::string line = displayPath + ": ";
    const std::string pointer = reader.pointer();
    if (!pointer.empty()) line += pointer + ": ";
    line += lineAndColumn(text, at) + ": ";
    if (!reader.wentTooDeep()) line += "bad JSON: ";
    throw ContentError(line + reader.reason());
}

std::shared_ptr<const json> readJsonFile(const std::filesystem::path& file, const std::string& displayPath) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (!in)
        contentFail(displayPath, "", "", "a readable JSON file",
                    std::filesystem::exists(file, ec) ? "one that cannot be read" : "no such file");
    checkContentFileSize(file, displayPath);
    std::stringstream text;
    text << in.rdbuf();
    return parseJsonText(text.str(), displayPath);
}

}  // namespace cf
