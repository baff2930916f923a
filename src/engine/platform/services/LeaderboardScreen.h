#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/services/LocalLeaderboard.h"

namespace cf {

class Label;

// The local leaderboard's screen: a row per record (each row's children
// "Rank", "Name", "Score" and "Date" are labels; a missing one stays blank), the player's best, and a
// line for a board that has no record yet. Its close button (or Escape,
// through its focus scope) takes it away.
class LeaderboardScreen : public Component {
    CF_COMPONENT(LeaderboardScreen)

    std::vector<ObjectRef> rows;
    Ref<Label> best;
    Ref<Label> player;
    ObjectRef empty;

    void fields(Binder& b) override;
    void methods(Methods& m) override;

    void fill(const std::vector<LocalLeaderboard::Entry>& entries, std::int64_t playersBest,
              const std::string& playerName);
    void close();
};

}  // namespace cf
