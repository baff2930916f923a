/*
 * Writes records into a fixed set of row objects, hides the rows left over, and destroys its own
 * object on close. The rows come in through fields(), and fill() makes none of its own, so their
 * number caps how many records can show.
 */
#include "platform/services/LeaderboardScreen.h"

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

namespace cf {

void LeaderboardScreen::fields(Binder& b) {
    b.field("rows", rows);
    b.field("best", best);
    b.field("player", player);
    b.field("empty", empty);
}

void LeaderboardScreen::methods(Methods& m) { m.method("close", &LeaderboardScreen::close); }

namespace {
void setText(GameObject* row, const char* part, std::string text) {
    GameObject* o = row ? row->find(part) : nullptr;
    if (auto* l = o ? o->getComponent<Label>() : nullptr) l->text = std::move(text);
}
}  // namespace

void LeaderboardScreen::fill(const std::vector<LocalLeaderboard::Entry>& entries, std::int64_t playersBest,
                             const std::string& playerName) {
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i].get();
        if (!row) continue;
        // With 10 rows and 3 entries, rows 0 to 2 show and 3 to 9 are hidden; the check after this
        // keeps entries[i] in range.
        row->setActive(i < entries.size());
        if (i >= entries.size()) continue;
        setText(row, "Rank", std::to_string(i + 1) + ".");
        setText(row, "Name", entries[i].player);
        setText(row, "Score", std::to_string(entries[i].score));
        setText(row, "Date", entries[i].date);
    }
    if (empty) empty->setActive(entries.empty());
    // Any negative value means no record and shows "-", while 0 is a real score and shows "0".
    if (best) best->text = playersBest < 0 ? "-" : std::to_string(playersBest);
    if (player) player->text = playerName;
}

void LeaderboardScreen::close() { engine().destroy(&gameObject()); }

}  // namespace cf
