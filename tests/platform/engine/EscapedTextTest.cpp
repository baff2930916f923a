// Text from files on its way to the terminal.
#include <gtest/gtest.h>

#include "platform/EscapedText.h"

using namespace cf;

// Runs a table of strings through escapedForTerminal: valid UTF-8 text passes unchanged, while
// control characters and bytes that form no complete character each come out as a backslash, an x
// and two uppercase hex digits.
TEST(EscapedText, ControlsAndStrayBytesAreWrittenAsHex) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text, ünïcödé ✓", "plain text, ünïcödé ✓"},
        {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {"two\nlines\r", "two\\x0Alines\\x0D"},
        {"del\x7f", "del\\x7F"},
        {"csi \xc2\x9b"
         "2J",
         "csi \\xC2\\x9B2J"},  // U+009B, the eight-bit escape
        {"stray \xff and \xc3(", "stray \\xFF and \\xC3("},
        {"cut short \xe2\x9c", "cut short \\xE2\\x9C"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapedForTerminal(c.in), c.out) << c.in;
}
