#pragma once
#include "platform/Component.h"

namespace cf {
class Engine;
}  // namespace cf

namespace cf::game {

struct playServicesShared {
    bool created = false;  // the keep-once flag
};

// The leaderboard service's start-up and its two class-wide operations. The
// service itself is not wired in yet: sign-in, the board and score reports
// do nothing for now, which is also what a failed service looks like.
class playServices : public Component {
    CF_COMPONENT(playServices)

    void fields(Binder& b) override;
    void awake() override;

    static void showLeaderBoard(Engine& engine);
    static void uploadScore(Engine& engine, int score);
    void connect() {}

private:
    playServicesShared* shared_ = nullptr;
};

}  // namespace cf::game
