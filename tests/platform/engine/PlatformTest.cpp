// Each backend's factory fills every slot of the Platform bundle, and the
// bundle reaches the engine whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "../store/TempDir.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/DesktopPlatform.h"

using namespace cf;
using namespace cf::test;

namespace {

// Puts the headless and the desktop maker of a Platform behind one signature, so that a single
// test body runs once for each. The body makes the bundle, checks its slots, hands it to install
// and then compares what the engine gives back with what the bundle held. A separate test makes
// the headless bundle with an empty data path and looks for files left behind. In both, the
// temporary folder is declared before the engine, so it outlives whatever might still hold files
// in it.
struct Factory {
    const char* name;
    std::function<std::optional<Platform>(Engine&, const PlatformOptions&, std::string& error)> make;
};

// The headless maker takes no error argument, so a lambda drops it; the desktop maker already fits
// the signature.
const Factory kFactories[] = {
    {"headless", [](Engine& e, const PlatformOptions& o, std::string&) { return makeHeadlessPlatform(e, o); }},
    {"desktop", makeDesktopPlatform},
};

// GoogleTest finds this by argument lookup and prints the name for a failing parameter instead of
// its raw bytes.
void PrintTo(const Factory& f, std::ostream* os) { *os << f.name; }

class PlatformBundle : public ::testing::TestWithParam<Factory> {
protected:
    // A window without a display; the sound device may be missing (the
    // bundle then plays silently).
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

}  // namespace

TEST_P(PlatformBundle, FillsEverySlotAndInstallsThemInTheEngine) {
    TempDir dir;
    Engine engine;
    engine.screen() = {270, 480};
    std::string error;
    auto platform = GetParam().make(engine, {"cubefill", "Cubefill", CUBEFILL_SOURCE_CONTENT, dir.path()}, error);
    ASSERT_TRUE(platform) << error;
    ASSERT_TRUE(platform->backend);
    ASSERT_TRUE(platform->audio);
    ASSERT_TRUE(platform->app);
    ASSERT_TRUE(platform->store);
    ASSERT_TRUE(platform->clock);
    ASSERT_TRUE(platform->analytics);
    ASSERT_TRUE(platform->social);
    ASSERT_TRUE(platform->ads);
    ASSERT_TRUE(platform->http);
    ASSERT_TRUE(platform->leaderboard);

    // Taken before install, which may move these five out of the bundle. The services checked
    // further down are read from the bundle afterwards, so install has to leave those in place.
    Backend* backend = platform->backend.get();
    AudioDevice* audio = platform->audio.get();
    Application* app = platform->app.get();
    SettingsStore* store = platform->store.get();
    LocalClock* clock = platform->clock.get();
    install(*platform, engine);
    EXPECT_EQ(engine.backend(), backend);
    EXPECT_EQ(engine.service<AudioDevice>(), audio);
    EXPECT_EQ(&engine.app(), app);
    EXPECT_EQ(&engine.store(), store);
    EXPECT_EQ(&engine.clock(), clock);
    EXPECT_EQ(engine.service<AnalyticsService>(), platform->analytics.get());
    EXPECT_EQ(engine.service<SocialSdk>(), platform->social.get());
    EXPECT_EQ(engine.service<AdsService>(), platform->ads.get());
    EXPECT_EQ(engine.service<HttpClient>(), platform->http.get());
    EXPECT_EQ(engine.service<LeaderboardService>(), platform->leaderboard.get());
    EXPECT_EQ(engine.deterministicLoads, std::string(GetParam().name) == "headless");

    // A data folder given: the settings are saved there.
    engine.store().setInt("probe", 7);
    // Checked straight after setInt, before a frame has run: the file has to exist by then.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.sqlite"));
    engine.frame(1.0 / 60);
}

INSTANTIATE_TEST_SUITE_P(Backends, PlatformBundle, testing::ValuesIn(kFactories),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(HeadlessPlatform, WithoutADataFolderKeepsTheSettingsInMemory) {
    TempDir dir;  // where the player's data folder would be
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may invalidate the pointer getenv returned.
    const std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    {
        // The inner scope destroys the bundle and the engine before the folder is examined, so
        // anything written during their teardown would be found too.
        Engine engine;
        auto platform = makeHeadlessPlatform(engine, {"cubefill", "Cubefill", CUBEFILL_SOURCE_CONTENT, ""});
        install(platform, engine);
        engine.store().setInt("probe", 7);
        EXPECT_EQ(engine.store().getInt("probe"), 7);
    }
    if (saved) setenv("XDG_DATA_HOME", before.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
