/*
 * Checks that dataDirFrom uses an absolute xdgDataHome, falls back to .local/share under home when
 * it is null, empty or relative, and appends the given name.
 */
#include "platform/store/DataDir.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

struct DataDirCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(DataDir, FollowsTheBaseDirectoryRules) {
    const DataDirCase cases[] = {
        {"/data/u", "/home/u", "/data/u/cubefill"},       {nullptr, "/home/u", "/home/u/.local/share/cubefill"},
        {"", "/home/u", "/home/u/.local/share/cubefill"}, {"relative/data", "/home/u", "/home/u/.local/share/cubefill"},
        {"/data/u", nullptr, "/data/u/cubefill"},
    };
    // Either variable may be null, so the trace replaces null before building a string.
    for (const DataDirCase& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(dataDirFrom(c.xdgDataHome, c.home, "cubefill"), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace cf
