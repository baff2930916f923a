// Card texts change case letter by letter, in both languages, and never
// touch a byte that is not one of the letters they know.
#include <gtest/gtest.h>

#include "language/TextCase.h"

using namespace cf::game;

TEST(TextCase, MapsAsciiAndItalianLettersAndLeavesEveryOtherByte) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"Achievment unlocked", "ACHIEVMENT UNLOCKED", "achievment unlocked"},
        {"Più velocità: àèéìíîòóùú", "PIÙ VELOCITÀ: ÀÈÉÌÍÎÒÓÙÚ", "più velocità: àèéìíîòóùú"},
        {"PERCHÉ È COSÌ", "PERCHÉ È COSÌ", "perché è così"},
        // Letters of other languages, and other sequences, stay as they are.
        {"ñÑ ß ø €100 ✓", "ñÑ ß ø €100 ✓", "ñÑ ß ø €100 ✓"},
        // Bytes that are no UTF-8 letter: the lead byte alone, or before ASCII.
        {"a\xC3", "A\xC3", "a\xC3"},
        {"\xC3"
         "Ab",
         "\xC3"
         "AB",
         "\xC3"
         "ab"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUpperText(c.text), c.upper) << c.text;
        EXPECT_EQ(toLowerText(c.text), c.lower) << c.text;
    }
}
