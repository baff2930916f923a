#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace cf {

// Reads and parses a JSON file of the content folder. `displayPath` names it
// in messages (the path relative to the content folder). Throws ContentError:
// a missing or oversized file, or bad JSON (syntax, a number out of range,
// nesting past the limit) with its pointer, line and column.
std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& file, const std::string& displayPath);

// The same for text already in memory.
std::shared_ptr<const nlohmann::json> parseJsonText(const std::string& text, const std::string& displayPath);

}  // namespace cf
