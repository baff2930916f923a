/*
 * Picks a locale from the environment, cuts it down to its language code, and looks that up in a
 * fixed table of English names.
 */
#include "platform/services/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace cf {

namespace {

struct LanguageName {
    std::string_view code;
    const char* name;
};

// Codes must be in lower case, because the lookup compares them with a lowercased one.
constexpr LanguageName languageNames[] = {
    {"ar", "Arabic"},  {"cs", "Czech"},      {"da", "Danish"},   {"de", "German"},  {"el", "Greek"},
    {"en", "English"}, {"es", "Spanish"},    {"fi", "Finnish"},  {"fr", "French"},  {"hu", "Hungarian"},
    {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},   {"nl", "Dutch"},   {"no", "Norwegian"},
    {"pl", "Polish"},  {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"}, {"sv", "Swedish"},
    {"tr", "Turkish"}, {"uk", "Ukrainian"},  {"zh", "Chinese"},
};

}  // namespace

std::string languageFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    std::string code;
    // "pt_BR.UTF-8" stops at '_' and leaves "pt", which gives "Portuguese"; "C" becomes "c" and
    // matches no entry. Stopping at '-' makes "en-US" work too.
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LanguageName& entry : languageNames)
        if (entry.code == code) return entry.name;
    return "Unknown";
}

std::string languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first non-empty value decides even if its language is not listed: LC_ALL "C" with LANG
    // "it_IT" gives "Unknown", not "Italian".
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return languageFromLocale(value);
    return "Unknown";
}

std::string languageOfThisProcess() {
    return languageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace cf
