#pragma once
#include <vector>

#include "platform/Component.h"
#include "progression/achievments.h"

namespace cf::game {

struct achievmentsManagerShared {
    bool created = false;  // the keep-once flag
};

// Missions, the player's points and the player level, for the whole launch.
// For now it holds what a run reads at its creation values; the missions
// and the level logic fill in the calls below.
class achievmentsManager : public Component {
    CF_COMPONENT(achievmentsManager)
    std::vector<achievments> allAchievments;
    int points = 0;
    int livello = 0;

    void fields(Binder& b) override;
    void awake() override;

    void setAchievment(int id, int value) {  // progress of a mission, stored at once
        (void)id;
        (void)value;
    }
    void setPartialAchi(int id, int value) {  // progress stored only when a level completes
        (void)id;
        (void)value;
    }
    void savePoints() {}                      // stores the player points
    void checkLevel() {}                      // raises the player level at its threshold
    void levelStuff(bool Animate) { (void)Animate; }  // the level bar of the results
    void showNotifics() {}                    // the new-level notice

private:
    achievmentsManagerShared* shared_ = nullptr;
};

}  // namespace cf::game
