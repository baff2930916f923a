#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/Binder.h"
#include "platform/services/LeaderboardService.h"
#include "platform/store/SettingsFile.h"

namespace cf {

class Engine;

// The records of this computer, behind the same face an online leaderboard
// has: the local player is the system account, and the scores live in an
// SQLite file of their own in the data folder (made on the first report;
// an empty path keeps them in memory). Its screen lists the ten best scores
// with their dates and the player's best. `offline` makes every sign-in
// fail, for trying the signed-out game.
class LocalLeaderboard final : public LeaderboardService {
public:
    struct Entry {
        std::string player;
        std::int64_t score = 0;
        std::string date;  // YYYY-MM-DD, UTC
    };

    LocalLeaderboard(Engine& engine, std::filesystem::path file, TemplateRef screen, std::string player, bool offline);

    void activate() override { active_ = true; }
    void authenticate(Done done) override;
    bool isAuthenticated() const override { return authenticated_; }
    void showLeaderboard(const std::string& id) override;
    void reportScore(std::int64_t score, const std::string& id, Done done) override;
    void deliver() override;
    bool busy() const override { return !due_.empty(); }

    // The best `count` of a leaderboard, best first (earlier first among equals).
    std::vector<Entry> best(const std::string& id, int count);
    // The player's best on it, or -1 when the player has none.
    std::int64_t playersBest(const std::string& id);
    const std::string& player() const { return player_; }

    // The name of the account running the game; "Player" when it has none.
    static std::string accountName();
    static constexpr const char* kFileName = "leaderboard.sqlite";

private:
    // The database, opened (and made, when `create`) on first use.
    sqlite3* db(bool create);
    void said(const std::string& line);

    Engine& engine_;
    std::filesystem::path file_;
    TemplateRef screen_;
    std::string player_;
    bool offline_;
    bool active_ = false;
    bool authenticated_ = false;
    SqliteConnection db_;
    bool reported_ = false;
    std::vector<std::function<void()>> due_;  // answers for the next frame boundary
    ObjectRef shown_;
};

}  // namespace cf
