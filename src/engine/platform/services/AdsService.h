#pragma once
#include <functional>
#include <string>

namespace cf {

enum class ShowResult { Finished, Skipped, Failed };

// Interstitial ads: initialised with the game's identifier, then asked to
// show a placement; the result comes back on the main thread.
class AdsService {
public:
    using Done = std::function<void(ShowResult)>;
    virtual ~AdsService() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual void show(const std::string& placement, Done done) = 0;
};

}  // namespace cf
