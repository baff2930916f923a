#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "progression/achievments.h"
#include "progression/levels.h"

namespace cf {
class Label;
}  // namespace cf

namespace cf::game {

class achi_table;
class gameManager;
class levelNotifics;

struct achievmentsManagerShared {
    bool created = false;  // the keep-once flag
};

// Missions, the player's points and the player level, for the whole launch.
// The run reports mission progress by mission index; a level reached pays
// its reward into the player points and posts a card in the run; points
// that pass the next threshold raise the player level.
//
// The missions live in achievmentsManager.cpp (life, store, missions), the
// points and the level in achievmentsManagerLevel.cpp.
class achievmentsManager : public Component {
    CF_COMPONENT(achievmentsManager)
    achievmentsManager();

    // --- missions
    std::vector<achievments> allAchievments;
    int language = 0;
    ObjectRef languageSelector;
    std::string str_valore, str_lv, str_completed;
    std::array<std::string, 2> str_notify;
    std::array<std::string, 2> str_punti;
    Ref<gameManager> manager;

    // --- player points and level
    int points = 0;
    int livello = 0;
    std::vector<levels> allLevels;
    Ref<levelNotifics> LevelNotifics;
    ObjectRef slide;

    // --- the missions board
    TemplateRef prefab_achievmentBox;            // the row of an unfinished mission
    TemplateRef prefab_achievmentBox_completed;  // the row of a completed one
    std::vector<Action> pressInfo;               // each mission's row click, by mission index
    ObjectRef panelAchievment;                   // where the rows go
    ObjectRef infoDetailed;                      // the detail card of the last opening
    ObjectRef uiScript;                          // the menu of the last opening

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;
    // The mission list and the level table as the game needs them.
    std::string validate() const override;

    void refreshLanguage();
    void restore();
    void setAchievment(int id, int value);
    void setPartialAchi(int id, int value);
    void completed(int id);
    void Save(int id);
    void SaveAll();

    void checkLevel();
    void showNotifics();
    void savePoints();
    void addPoints(int value);
    void setPoints(Label& text) const;
    void levelStuff(bool Animate);

    void setPrefab();
    void ShowDetailedBoard(int id);
    // What keeps the board from showing every mission level: a detail card
    // with fewer stars than the highest difficulty, or rows with fewer
    // colours than the most levels of a mission. Empty when it is fine.
    std::string boardProblem(const achi_table* card);

private:
    // What the store held for one mission when this copy last read or wrote
    // it. Another copy of the game running on the same data folder shows up
    // as a difference.
    struct StoredMission {
        std::optional<int> valore, lvl;
        std::optional<std::string> completed;
        bool operator==(const StoredMission&) const = default;
    };

    achievments* mission(int id);
    std::string keyOf(const achievments& a, const std::string& suffix) const;
    StoredMission readStored(const achievments& a) const;
    // Takes a mission's stored state as the current one when another copy
    // wrote it since this copy last looked; progress not yet written stays.
    void followOtherCopies(int id);
    // A known mission that is not done, after looking at the store.
    bool takesProgress(int id);
    // Adds a report's progress; true when it completed a level.
    bool addProgress(int id, int value);

    achievmentsManagerShared* shared_ = nullptr;
    std::vector<StoredMission> stored_;  // by mission index
    std::vector<int> unwritten_;         // progress added and not yet stored
    int storedPoints_ = 0;               // "points" as this copy last read or wrote it
};

// The mission level a stored value stands for: below 0 reads as the first,
// beyond the mission's levels (after the list changed) as the last.
int missionLevelFrom(const achievments& a, int stored);
// Progress in whole percent of the level's requirement, 0 to 99.
float missionPercentage(const achievments& a);
// The current level's description on the board: the text before the
// required value, the value, the text after it.
std::string missionLevelDescription(const achievments& a, int language);
// The text of a completed mission level's card.
std::string missionCardDescription(const achievments& a, int language, const std::string& pointsWord);

}  // namespace cf::game
