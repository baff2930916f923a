#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace cf {
class Animator;
class AudioSource;
class Label;
}  // namespace cf

namespace cf::game {

// A banner for a completed mission: its title and points slide in with a
// sound and leave on their own. Scenes bind it; the game itself never shows it.
class achiCompleted : public Component {
    CF_COMPONENT(achiCompleted)
    Ref<Label> Title;
    Ref<Label> Points;
    Ref<Animator> anim;
    Ref<AudioSource> sound;

    void fields(Binder& b) override;
    void methods(Methods& m) override;

    void assignData(int points, std::string title);
    void aschIn();
    // Leaves the banner's object in place and the banner's own work off.
    void achiOut();

private:
    Sequence leaveLater();
    bool out_ = false;
};

}  // namespace cf::game
