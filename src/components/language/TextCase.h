#pragma once
#include <string>
#include <string_view>

namespace cf::game {

// Upper and lower case for the texts of both languages: ASCII letters and the
// accented letters Italian writes (à è é ì í î ò ó ù ú). Every other byte is
// copied as it is, so a UTF-8 sequence is never split or changed.
std::string toUpperText(std::string_view text);
std::string toLowerText(std::string_view text);

}  // namespace cf::game
