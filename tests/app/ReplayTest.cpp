// A seeded, scripted headless run repeats itself exactly: the same dump from
// two launches. Guards against time or chance leaking in from outside.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Plays the game scene for a while with keys, a mouse swipe and a colour
// change, then dumps.
int replay(const fs::path& dir, const std::string& tag) {
    fs::path script = dir / (tag + ".txt");
    std::ofstream(script) << "at 1.0 key x\n"
                             "at 1.4 key t\n"
                             "at 2.0 mousedown 95 155\n"
                             "at 2.1 mousemove 160 155\n"
                             "at 2.2 mouseup\n"
                             "at 4.0 key c\n"
                             "at 9.0 dump "
                          << (dir / (tag + ".json")).string() << "\nat 9.0 quit\n";
    std::string cmd = std::string(CUBEFILL_BINARY) + " --headless --seed 42 --scene Game --script " + script.string() +
                      " > " + (dir / (tag + ".log")).string() + " 2>&1";
    return std::system(cmd.c_str());
}

}  // namespace

TEST(Replay, ASeededScriptedRunGivesTheSameDumpTwice) {
    fs::path dir = fs::temp_directory_path() / ("cubefill-replay-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_EQ(replay(dir, "a"), 0) << readAll(dir / "a.log");
    ASSERT_EQ(replay(dir, "b"), 0) << readAll(dir / "b.log");
    std::string a = readAll(dir / "a.json"), b = readAll(dir / "b.json");
    EXPECT_FALSE(a.empty());
    EXPECT_NE(a.find("\"scene\": \"Game\""), std::string::npos);
    EXPECT_EQ(a, b);
    fs::remove_all(dir);
}
