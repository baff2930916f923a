/*
 * Checks which addresses openURL accepts and how the desktop passes them on. The table runs
 * against RecordingApplication, which keeps accepted addresses in a list. DesktopApplication is
 * given a small script as its opener, and the script's log shows what really reached the other
 * program.
 */
#include "../store/TempDir.h"

#include "platform/services/DesktopApplication.h"
#include "platform/services/RecordingApplication.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <thread>

namespace cf {
namespace {

struct UrlCase {
    std::string url;
    bool accepted;
};

// Mostly near misses of a plain http or https address: other schemes, blanks, control characters,
// a missing host. The explicit length 25 (19 + 1 + 5) keeps the NUL and the text after it in the
// string, where a plain literal would stop at the NUL.
const UrlCase urlCases[] = {
    {"http://example.com", true},
    {"https://example.com", true},
    {"https://example.com/store/app?id=a.b&lang=it#top", true},
    {"https://x/;rm", true},  // no shell ever reads it, so punctuation is harmless
    {"", false},
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"ftp://example.com", false},
    {"https://x; rm -rf ~", false},
    {"https://example.com\n", false},
    {"https://exa\nmple.com", false},
    {"https://example.com\t", false},
    {"https://example.com\r\nX: y", false},
    {std::string("https://example.com\0.evil", 25), false},
    {"https://example.com\x7f", false},
    {" https://example.com", false},
    {"https://", false},
    {"http://", false},
    {"https:///etc/passwd", false},
    {"-https://example.com", false},
    {"https:example.com", false},
};

TEST(OpenURL, OnlyPlainWebAddressesAreOpened) {
    RecordingApplication app;
    std::vector<std::string> expectedOpened;
    for (const UrlCase& c : urlCases) {
        EXPECT_EQ(app.openURL(c.url), c.accepted) << c.url;
        if (c.accepted) expectedOpened.push_back(c.url);
    }
    // Refused addresses must leave no trace, and accepted ones keep their order.
    EXPECT_EQ(app.openedURLs(), expectedOpened);
}

// The desktop hands the address to a program; here a stand-in that writes
// down the arguments it got, one line per start.
class DesktopOpenURL : public ::testing::Test {
protected:
    void SetUp() override {
        // The script logs its argument count and first argument to a file beside itself, so an
        // address split in two would show as a count other than 1.
        test::writeBytes(opener, "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >> \"$0.log\"\n");
        // Without the execute bit the script could not be started as a program.
        chmod(opener.c_str(), 0755);
    }

    // Waits until the stand-in has written a line; nothing is measured.
    std::string logAfterFirstStart() const {
        const std::filesystem::path log = opener.string() + ".log";
        std::string text;
        // The opener runs on its own, so its log may appear late. A final newline marks a complete
        // line; after about five seconds the text so far is returned and the comparison fails
        // instead of hanging.
        for (int i = 0; i < 500; ++i) {
            text = test::readBytes(log);
            if (!text.empty() && text.back() == '\n') break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }

    // Declared before opener, whose path is built from it.
    test::TempDir dir;
    std::filesystem::path opener = dir.path() / "opener";
};

TEST_F(DesktopOpenURL, StartsTheOpenerOnlyForAcceptedAddressesWithoutAShell) {
    DesktopApplication app(opener.string());
    // The refused addresses come first: had either started the opener, its line would probably
    // stand in the log before the one expected below.
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    EXPECT_FALSE(app.openURL("https://x; touch " + (dir.path() / "pwned").string()));
    // It has no blanks, so it is accepted, but a shell would expand ${IFS} to a space and create
    // the file "pwned". The log must show the text untouched, and the file must not exist.
    const std::string url = "https://example.com/$(touch${IFS}" + (dir.path() / "pwned").string() + ")&`id`|x";
    ASSERT_TRUE(app.openURL(url));
    EXPECT_EQ(logAfterFirstStart(), "1 " + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(DesktopApplication, AMissingOpenerIsReportedAsNotOpened) {
    DesktopApplication app("cubefill-no-such-opener-program");
    // A valid address still gives false when the program cannot be started, so the result covers
    // the start as well as the address check.
    EXPECT_FALSE(app.openURL("https://example.com"));
}

}  // namespace
}  // namespace cf
