#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/SceneSource.h"

namespace cf {

// A bad content file stops the launch with one line:
//   <file>: <JSON pointer>: <what>: expected <x>, found <y>
// The pointer is left out for a problem with the whole file.
[[noreturn]] void contentFail(const std::string& file, const std::string& pointer, const std::string& what,
                              const std::string& expected, const std::string& found);

// A JSON value as a message shows it: strings quoted, long values cut short.
std::string describeJson(const nlohmann::json& value);

// "/objects/1" + "name" -> "/objects/1/name", escaped as JSON pointers are.
std::string pointerAppend(const std::string& pointer, const std::string& key);
std::string pointerAppend(const std::string& pointer, size_t index);

// A path a content file may name: relative, inside the content folder.
bool isContentPath(const std::string& path);

}  // namespace cf
