/*
 * Signs in to the leaderboard service as the object awakens and offers two static operations that
 * take the engine, so callers need no instance. Each call looks the service up again and does
 * nothing when the engine has none.
 */
#include "services/playServices.h"

#include "platform/services/LeaderboardService.h"
#include "services/ServiceSettings.h"
#include "shell/KeepOnce.h"

namespace cf::game {

void playServices::fields(Binder& b) {
    if (shared_) b.field("created", shared_->created);
}

void playServices::awake() {
    shared_ = &engine().shared<playServicesShared>();
    keepOnce<playServicesShared>(*this);
    // Every one made starts the service, also one that is not kept.
    if (auto* board = engine().service<LeaderboardService>()) board->activate();
    connect();
}

void playServices::connect() {
    // The answer is dropped here; showLeaderBoard asks the service itself whether the player is
    // signed in.
    if (auto* board = engine().service<LeaderboardService>()) board->authenticate([](bool) {});
}

void playServices::showLeaderBoard(Engine& engine) {
    auto* board = engine.service<LeaderboardService>();
    if (board && board->isAuthenticated()) board->showLeaderboard(engine.shared<ServiceSettings>().leaderboardId);
}

void playServices::uploadScore(Engine& engine, int score) {
    if (auto* board = engine.service<LeaderboardService>())
        board->reportScore(std::int64_t(score), engine.shared<ServiceSettings>().leaderboardId, [](bool) {});
}

}  // namespace cf::game
