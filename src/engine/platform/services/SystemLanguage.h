#pragma once

#include <string>

namespace cf {

// The language name for a locale such as "it_IT.UTF-8" ("Italian"), from its
// language code; "Unknown" for "C", "POSIX" and codes we do not list.
std::string languageFromLocale(const std::string& locale);

// The locale that decides message language, LC_ALL before LC_MESSAGES before
// LANG (an empty value counts as unset), turned into a language name. Any
// argument may be null.
std::string languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// The language of this process's own locale variables.
std::string languageOfThisProcess();

}  // namespace cf
