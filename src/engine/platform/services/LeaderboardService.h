#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace cf {

// A leaderboard: the local player signs in, scores are reported to a
// leaderboard by its identifier, and the service shows its own screen of
// it. Callbacks come on the main thread, at a frame boundary.
class LeaderboardService {
public:
    using Done = std::function<void(bool success)>;
    virtual ~LeaderboardService() = default;

    // Makes this the app's active social platform.
    virtual void activate() = 0;
    virtual void authenticate(Done done) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void showLeaderboard(const std::string& id) = 0;
    virtual void reportScore(std::int64_t score, const std::string& id, Done done) = 0;
    // Called by the engine at the end of each frame: answers that are due.
    virtual void deliver() = 0;
    // Some answer waits for a frame boundary.
    virtual bool busy() const = 0;
};

}  // namespace cf
