#pragma once
#include "platform/Component.h"

namespace cf {
class Engine;
}  // namespace cf

namespace cf::game {

struct playServicesShared {
    bool created = false;  // the keep-once flag
};

// The leaderboard service's start-up and its two class-wide operations.
// The outcomes are never looked at: a failed sign-in only leaves the
// leaderboard buttons without effect.
class playServices : public Component {
    CF_COMPONENT(playServices)

    void fields(Binder& b) override;
    void awake() override;

    // Opens the service's screen of the game's leaderboard, if signed in.
    static void showLeaderBoard(Engine& engine);
    // Reports a final score, signed in or not.
    static void uploadScore(Engine& engine, int score);
    void connect();

private:
    playServicesShared* shared_ = nullptr;
};

}  // namespace cf::game
