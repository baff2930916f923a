#include "platform/headless/HeadlessPlatform.h"

#include "platform/Engine.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/InterstitialOverlay.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingApplication.h"
#include "platform/services/SystemLanguage.h"
#include "platform/store/MemoryStore.h"
#include "platform/video/VirtualVideoDevice.h"

namespace cf {

Platform makeHeadlessPlatform(Engine& engine, const PlatformOptions& options) {
    Platform p;
    p.backend = std::make_unique<HeadlessBackend>(options.contentDir);
    p.audio = std::make_shared<VirtualAudioDevice>(options.contentDir,
                                                   [&engine](const std::string& line) { engine.log(line); });
    // The device language comes from the same variables as on the desktop,
    // so a scenario can try a first launch in either language.
    p.app = std::make_unique<RecordingApplication>(languageOfThisProcess());
    auto log = [&engine](const std::string& line) { engine.log(line); };
    // Without a data folder nothing of a headless run reaches the disk.
    if (options.dataDir.empty()) {
        p.store = std::make_unique<MemoryStore>();
        p.analytics = std::make_shared<RecordingAnalytics>();
        p.social = std::make_shared<RecordingSocial>();
    } else {
        p.store = openSavedSettings(options);
        useLocalEventLog(p, options, log);
    }
    p.clock = makeLocalClock(engine, options);
    p.pictures = std::make_shared<LivePictures>();
    // Prepared at once and timed on the virtual clock, so seeded runs repeat.
    p.video = std::make_shared<VirtualVideoDevice>(options.contentDir,
                                                   [&engine](const std::string& line) { engine.log(line); });
    p.ads = std::make_shared<InterstitialOverlay>(engine, options.adOverlay);
    p.http = std::make_shared<CurlHttpClient>(/*deterministic=*/true);
    p.leaderboard = makeLocalLeaderboard(engine, options, options.dataDir.empty() ? "" : dataFolder(options));
    p.deterministicLoads = true;
    return p;
}

}  // namespace cf
