// The command line: every bad option ends the launch with one line and
// status 2, before anything opens.
#include <gtest/gtest.h>

#include <vector>

#include "app/LaunchOptions.h"

using namespace cf;

namespace {

// The name ends up inside the test's own name, so it must be unique in the table and hold only
// letters, digits and underscores. The expected text is compared whole, closing newline included.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    std::string said;  // all of stderr; empty: the options are good
};
// GoogleTest finds this by its name and argument type, and then shows a failed case by its name
// instead of as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

// An empty status means the launch may go on; a number is the status it ends with.
struct Parsed {
    std::optional<int> status;
    std::string said;
    LaunchOptions options;
};

// Takes its arguments by value because it changes them: the program's name goes in front, where
// argv[0] belongs, and the parser gets writable pointers into the strings.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "cubefill");
    // Gathered only after the insert, which may move the strings. The list must stay untouched
    // until the parser has returned, since these pointers lead into it.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    // The capture has to start before the parser runs. GetCapturedStderr both ends it and hands
    // over the text, so each parse reads only its own output.
    testing::internal::CaptureStderr();
    p.status = parseCommandLine(int(argv.size()), argv.data(), p.options);
    p.said = testing::internal::GetCapturedStderr();
    return p;
}

// The upper limit is 2^64 - 1; the table refuses the number one above it. These prefixes must stay
// above kBadOptions, whose strings are put together from them in order of definition when the
// program starts.
const std::string kSeedRange = "--seed wants a whole number from 0 to 18446744073709551615; found ";
// 60 frames x 60 seconds x 60 minutes x 24 hours = 5184000.
const std::string kFramesRange =
    "--frames wants a whole number from 0 to 5184000 (a day at 60 frames a second); found ";

const std::string kClockForm =
    "--clock wants a local date and time as YYYY-MM-DDTHH:MM:SS, for example 2027-01-31T23:59:50; found ";

// clang-format off
const OptionCase kBadOptions[] = {
    {"UnknownOption", {"--frobnicate"}, "cubefill: The following argument was not expected: --frobnicate (see --help)\n"},
    {"MissingValue", {"--frames"}, "cubefill: --frames: 1 required TEXT missing (see --help)\n"},
    {"NegativeSeed", {"--seed", "-1"}, "cubefill: " + kSeedRange + "\"-1\"\n"},
    {"SeedPastSixtyFourBits", {"--seed", "18446744073709551616"}, "cubefill: " + kSeedRange + "\"18446744073709551616\"\n"},
    {"SeedThatIsNotANumber", {"--seed", "12ab"}, "cubefill: " + kSeedRange + "\"12ab\"\n"},
    {"NegativeFrames", {"--frames", "-1"}, "cubefill: " + kFramesRange + "\"-1\"\n"},
    {"MoreThanADayOfFrames", {"--frames", "5184001"}, "cubefill: " + kFramesRange + "\"5184001\"\n"},
    {"SizeTooTall", {"--size", "64x99999"}, "cubefill: --size 64x99999 is too large (8192 on a side at most)\n"},
    {"SizeTooWide", {"--size", "8193x100"}, "cubefill: --size 8193x100 is too large (8192 on a side at most)\n"},
    {"SizeTooSmall", {"--size", "63x100"}, "cubefill: --size 63x100 is too small (64x64 at least)\n"},
    {"SizeNotWxH", {"--size", "big"}, "cubefill: --size wants WxH, for example 540x960; found \"big\"\n"},
    {"ClockWithoutTime", {"--clock", "2027-01-31"}, "cubefill: " + kClockForm + "\"2027-01-31\"\n"},
    {"ClockOnADayThatIsNot", {"--clock", "2027-02-29T10:00:00"}, "cubefill: " + kClockForm + "\"2027-02-29T10:00:00\"\n"},
    {"ClockPastMidnight", {"--clock", "2027-01-31T24:00:00"}, "cubefill: " + kClockForm + "\"2027-01-31T24:00:00\"\n"},
    {"ClockInMonthThirteen", {"--clock", "2027-13-01T00:00:00"}, "cubefill: " + kClockForm + "\"2027-13-01T00:00:00\"\n"},
    {"ClockWithTrailingText", {"--clock", "2027-01-31T23:59:50Z"}, "cubefill: " + kClockForm + "\"2027-01-31T23:59:50Z\"\n"},
    {"ContentFolderMissing", {"--content", "/no/such/folder"}, "cubefill: --content /no/such/folder: no such folder\n"},
    {"AdsSwitchNotHttp", {"--ads-switch-url", "file:///etc/passwd"},
     "cubefill: --ads-switch-url wants an http:// or https:// address; found \"file:///etc/passwd\"\n"},
    {"LeaderboardOfflineTakesNoValue", {"--leaderboard-offline=maybe"},
     "cubefill: Could not convert: --leaderboard-offline = maybe (see --help)\n"},
    {"AdsSwitchEmpty", {"--ads-switch-url", ""}, "cubefill: --ads-switch-url wants an http:// or https:// address; found \"\"\n"},
};
// clang-format on

class BadOption : public testing::TestWithParam<OptionCase> {};

}  // namespace

// Comparing with a filled optional also fails a case whose bad option was let through, as its
// status would be empty.
TEST_P(BadOption, EndsTheLaunchWithOneLineAndStatusTwo) {
    const Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.status, std::optional<int>(2));
    EXPECT_EQ(p.said, GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadOption, testing::ValuesIn(kBadOptions),
                         [](const testing::TestParamInfo<OptionCase>& i) { return std::string(i.param.name); });

// These are the last good values beside the refused ones in the table: 5184000 against 5184001,
// 8192 against 8193, and 64 against 63.
TEST(LaunchOptions, TheEdgesOfEachRangeAreGood) {
    const Parsed p =
        parse({"--seed", "18446744073709551615", "--frames", "5184000", "--size", "8192x64", "--headless"});
    EXPECT_EQ(p.status, std::nullopt);
    EXPECT_EQ(p.said, "");
    EXPECT_EQ(p.options.seed, std::optional<uint64_t>(18446744073709551615ull));
    EXPECT_EQ(p.options.frames, 5184000);
    EXPECT_EQ(p.options.width, 8192);
    EXPECT_EQ(p.options.height, 64);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.adsSwitchUrl, std::nullopt);
    EXPECT_FALSE(p.options.leaderboardOffline);
    // Parsed anew, because the first command line left this switch out to show its default.
    EXPECT_TRUE(parse({"--leaderboard-offline"}).options.leaderboardOffline);
    EXPECT_EQ(parse({"--ads-switch-url", "https://cubefill.net/ads.txt"}).options.adsSwitchUrl,
              std::optional<std::string>("https://cubefill.net/ads.txt"));
    EXPECT_EQ(p.options.clock, std::nullopt);
}

// 2028 is a leap year, so February 29 exists; the table refuses the same day in 2027. Likewise
// 23:59:59 is good where 24:00:00 is not.
TEST(LaunchOptions, ClockTakesALeapDayAndTheLastSecondOfTheDay) {
    const Parsed p = parse({"--clock", "2028-02-29T23:59:59"});
    EXPECT_EQ(p.status, std::nullopt);
    EXPECT_EQ(p.said, "");
    EXPECT_EQ(p.options.clock, std::optional<LocalDateTime>({2028, 2, 29, 23, 59, 59}));
}
