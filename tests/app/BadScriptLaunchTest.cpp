// A script with bytes that would drive a terminal: the launch stops before
// its first frame with one line, status 2, and the bytes written as text.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../platform/store/TempDir.h"

TEST(BadScriptLaunch, EscapeSequencesFromTheFileAreShownNotSent) {
    cf::test::TempDir dir;
    const auto script = dir.path() / "t.script";
    cf::test::writeBytes(script, "at 1 key \x1b[2J\x1b[31m\n");
    const auto log = dir.path() / "log";
    const std::string cmd =
        std::string(CUBEFILL_BINARY) + " --headless --script " + script.string() + " 2> " + log.string();
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(cf::test::readBytes(log), "cubefill: script " + script.string() +
                                            ":1: unknown key \"\\x1B[2J\\x1B[31m\" (keys are named as in \"q\", "
                                            "\"escape\", \"left shift\")\n");
}
