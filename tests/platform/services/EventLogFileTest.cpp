// The local event file behind analytics and the social kit: one JSON object
// a line, moved aside at its size limit, write errors said once.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/LocalAnalytics.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

// The process id and the running test's name make the path, so parallel runs and different tests
// do not meet in one folder. It has to be built inside a running test, since current_test_info()
// is null outside one. The constructor only clears leftovers and creates nothing, so the log has
// to make its own folder.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("cubefill-events-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Parsing throws on a blank or half-written line, so a caller also proves that each line is a
// whole JSON object. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> linesOf(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// A constant time lets whole lines be compared and keeps their length the same from run to run.
std::string fixedTime() { return "2026-12-24T13:16:14Z"; }

}  // namespace

TEST(EventLog, ProgressionAndSocialEventsAreOneObjectALine) {
    TempDir dir;
    auto file = std::make_shared<EventLogFile>(dir.path / "analytics.jsonl", nullptr, fixedTime);
    LocalAnalytics analytics(file);
    LocalSocial social(file);
    analytics.initialize();
    // The second call must add no line: the four counted below are the social start, the
    // activation and the two progression events.
    analytics.initialize();  // again, as every game scene does
    EXPECT_FALSE(social.isInitialized());
    social.init();
    EXPECT_TRUE(social.isInitialized());
    social.activateApp();
    analytics.progressionEvent(ProgressionStatus::Start, "game");
    analytics.progressionEvent(ProgressionStatus::Complete, "game", 21);

    auto lines = linesOf(file->path());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time": "2026-12-24T13:16:14Z", "social": "initialise"})"));
    EXPECT_EQ(lines[1]["social"], "activation");
    // The whole object is compared, so a score key on an event reported without a score would fail
    // here.
    EXPECT_EQ(lines[2],
              nlohmann::json::parse(R"({"time": "2026-12-24T13:16:14Z", "status": "start", "name": "game"})"));
    EXPECT_EQ(lines[3], nlohmann::json::parse(
                            R"({"time": "2026-12-24T13:16:14Z", "status": "complete", "name": "game", "score": 21})"));
}

TEST(EventLog, TheTimeIsUtcToTheSecond) {
    const std::string t = EventLogFile::utcTimestamp();
    ASSERT_EQ(t.size(), 20u) << t;
    EXPECT_EQ(t[4], '-');
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t.back(), 'Z');
}

TEST(EventLog, AFullFileMovesAsideAndTheNextStartsAfresh) {
    TempDir dir;
    const fs::path path = dir.path / "analytics.jsonl";
    // Each line takes at least 75 characters, so two fit in 200 bytes and three do not. Five
    // events therefore force the file to be moved aside.
    auto file = std::make_shared<EventLogFile>(path, nullptr, fixedTime, 200);
    LocalAnalytics analytics(file);
    for (int i = 0; i < 5; ++i) analytics.progressionEvent(ProgressionStatus::Complete, "game", i);
    fs::path older = path;
    older += ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(path), 200u);
    EXPECT_LE(fs::file_size(older), 200u);
    // Nothing is lost but what was moved aside before: the newest events
    // are the last lines of the two files.
    auto now = linesOf(path);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back()["score"], 4);
    auto before = linesOf(older);
    ASSERT_FALSE(before.empty());
    // Scores run from 0 to 4 in order. If the current file holds one line, score 4, the older one
    // must end at 4 - 1 = 3; any other value means an event was lost between the two.
    EXPECT_EQ(before.back()["score"], int(4 - now.size()));
}

TEST(EventLog, AWriteErrorIsSaidOnceAndTheGameGoesOn) {
    TempDir dir;
    fs::create_directories(dir.path);
    // A folder where the file should be: it can never be opened for writing.
    fs::create_directories(dir.path / "analytics.jsonl");
    // The log callback holds this by reference, so it is declared before the file that calls it.
    std::vector<std::string> said;
    auto file = std::make_shared<EventLogFile>(
        dir.path / "analytics.jsonl", [&](const std::string& l) { said.push_back(l); }, fixedTime);
    LocalAnalytics analytics(file);
    analytics.progressionEvent(ProgressionStatus::Start, "game");
    analytics.progressionEvent(ProgressionStatus::Complete, "game", 3);
    // Two events fail to be written, yet only the first may speak.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("analytics.jsonl"), std::string::npos) << said[0];
}
