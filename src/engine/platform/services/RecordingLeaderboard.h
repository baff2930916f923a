/*
 * Logs requests as lines of text and answers sign-in from a preset flag. authenticate() holds its
 * callback until deliver(), which updates the signed-in state and then calls back, while
 * reportScore() answers inside the call.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/services/LeaderboardService.h"

namespace cf {

// The leaderboard for tests: the calls as lines; sign-in answers
// `signInSucceeds` at the next frame boundary.
class RecordingLeaderboard final : public LeaderboardService {
public:
    void activate() override { calls.push_back("activate"); }
    void authenticate(Done done) override {
        calls.push_back("authenticate");
        pending_ = std::move(done);
        // Kept apart from pending_, so a sign-in asked for with an empty callback still makes
        // busy() true and is settled by deliver().
        answering_ = true;
    }
    bool isAuthenticated() const override { return authenticated; }
    void showLeaderboard(const std::string& id) override { calls.push_back("show " + id); }
    void reportScore(std::int64_t score, const std::string& id, Done done) override {
        calls.push_back("report " + std::to_string(score) + " " + id);
        if (done) done(authenticated);
    }
    bool busy() const override { return answering_; }
    void deliver() override {
        if (!answering_) return;
        // Cleared before the callback runs, so an authenticate() made from inside it waits for the
        // next deliver().
        answering_ = false;
        authenticated = signInSucceeds;
        if (auto done = std::move(pending_)) done(authenticated);
    }

    bool signInSucceeds = true;
    bool authenticated = false;
    std::vector<std::string> calls;

private:
    Done pending_;
    bool answering_ = false;
};

}  // namespace cf
