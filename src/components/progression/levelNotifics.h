#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace cf {
class Animator;
class Label;
}  // namespace cf

namespace cf::game {

struct levelNotificsShared {
    bool created = false;  // the keep-once flag
};

// The panel that announces a new player level. It lives across scenes on an
// object of the boot path that stays active, so that its closing wait runs
// while the panel itself fades out.
class levelNotifics : public Component {
    CF_COMPONENT(levelNotifics)
    levelNotifics();

    Ref<Animator> newLevel_anim;
    ObjectRef newLevel_Panel;
    Ref<Label> newLevel_level;
    Ref<Label> newLevel_description;
    // The panel's heading, in the same language as the rest of it.
    Ref<Label> newLevel_title;
    std::array<std::string, 2> newLevel_titleText;
    int language = 0;  // read once, on creation
    std::array<std::string, 2> newLevel_desc1, newLevel_desc2, newLevel_desc3;
    bool isShowing = false;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    // `puntiRichiesti` is the threshold of the level reached; the panel does
    // not show it.
    void notifyNewLevel(int level, int puntiRichiesti);
    void newLevel_close();

private:
    Sequence hideAfterClosing();
    levelNotificsShared* shared_ = nullptr;
};

}  // namespace cf::game
