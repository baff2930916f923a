#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Animator;
class Engine;
}  // namespace cf

namespace cf::game {

struct Rate_ManagerShared {
    bool created = false;         // the keep-once flag
    bool hasAlreadyShow = false;  // the prompt was shown in this launch
    ObjectRef window;             // the kept manager's prompt window
    Ref<Animator> animStatic;     // its animation controller ("enter")
};

// The prompt that invites the player to rate the game, at most once per
// launch. The window is a child of the manager's object, so it lives
// across scenes with it.
class Rate_Manager : public Component {
    CF_COMPONENT(Rate_Manager)

    ObjectRef windows;
    Ref<Animator> anim;  // receives "exit"; its end calls disactive()
    std::string rateLink;
    std::string rateLinkAndroid;  // the store page (a setting of the build)
    std::string rateLinkIOS;      // the other store's page (kept, not opened)

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    // Shows the prompt unless it was shown before in this launch.
    static void showRateWindows(Engine& engine);
    void rate();
    void openLink(std::string link);
    void no();
    void disactive();

private:
    Rate_ManagerShared* shared_ = nullptr;
};

}  // namespace cf::game
