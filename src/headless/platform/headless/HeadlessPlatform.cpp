#include "platform/headless/HeadlessPlatform.h"

#include "platform/Engine.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/LocalClock.h"
#include "platform/services/RecordingApplication.h"
#include "platform/services/SystemLanguage.h"
#include "platform/store/MemoryStore.h"

namespace cf {

Platform makeHeadlessPlatform(Engine& engine, const PlatformOptions& options) {
    Platform p;
    p.backend = std::make_unique<HeadlessBackend>(options.contentDir);
    p.audio = std::make_shared<VirtualAudioDevice>(options.contentDir,
                                                   [&engine](const std::string& line) { engine.log(line); });
    // The device language comes from the same variables as on the desktop,
    // so a scenario can try a first launch in either language.
    p.app = std::make_unique<RecordingApplication>(languageOfThisProcess());
    if (options.dataDir.empty()) p.store = std::make_unique<MemoryStore>();
    else p.store = openSavedSettings(options);
    p.clock = std::make_unique<SystemClock>();
    p.deterministicLoads = true;
    return p;
}

}  // namespace cf
