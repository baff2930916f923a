#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/content/ContentErrors.h"

namespace cf {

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
// after the position.
std::string parserReason(const std::string& what) {
    size_t column = what.find("column ");
    size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::shared_ptr<const nlohmann::json> parseJsonText(const std::string& text, const std::string& displayPath) {
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte is one past the offending character.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        throw ContentError(displayPath + ": " + lineAndColumn(text, at) + ": bad JSON: " + parserReason(e.what()));
    }
}

std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& file, const std::string& displayPath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        contentFail(displayPath, "", "", "a readable JSON file",
                    std::filesystem::exists(file, ec) ? "one that cannot be read" : "no such file");
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseJsonText(text.str(), displayPath);
}

}  // namespace cf
