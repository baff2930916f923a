/*
 * Checks how a locale name is turned into a language name, and which of three locale settings is
 * consulted to get it.
 */
#include "platform/services/SystemLanguage.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

TEST(SystemLanguage, NamesTheLanguageOfALocale) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"it_IT.UTF-8", "Italian"}, {"it_CH", "Italian"},      {"it", "Italian"},        {"IT_it", "Italian"},
        {"en_US", "English"},       {"en_GB.UTF-8", "English"}, {"en", "English"},       {"de_DE@euro", "German"},
        {"fr_CA.ISO-8859-1", "French"}, {"pt_BR.utf8", "Portuguese"}, {"C", "Unknown"}, {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},       {"", "Unknown"},            {"xx_YY", "Unknown"},   {"ita_IT", "Unknown"},
    };
    // clang-format on
    for (const auto& [locale, expected] : cases) EXPECT_EQ(languageFromLocale(locale), expected) << locale;
}

struct EnvironmentCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

TEST(SystemLanguage, LcAllThenLcMessagesThenLangDecide) {
    // The first setting that is neither null nor empty decides alone. "C" counts as set, so it
    // gives Unknown even with Italian in the two after it.
    const EnvironmentCase cases[] = {
        {"it_IT.UTF-8", "en_US", "en_US", "Italian"},
        {nullptr, "it_IT", "en_US", "Italian"},
        {"", "it_IT", "en_US", "Italian"},
        {nullptr, nullptr, "it_IT.UTF-8", "Italian"},
        {nullptr, "", "en_US.UTF-8", "English"},
        {"C", "it_IT", "it_IT", "Unknown"},
        {nullptr, nullptr, nullptr, "Unknown"},
        {"", "", "", "Unknown"},
    };
    for (const EnvironmentCase& c : cases) {
        // A std::string cannot be built from a null pointer, so unset settings show as a dash.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(languageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

}  // namespace
}  // namespace cf
