#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Animator;
class Image;
class Label;
}  // namespace cf

namespace cf::game {

class SoundManager;

// The detail card of one mission on the missions board: name, the current
// level's description, level and reward, the icon and a star for each
// point of the level's difficulty. Its close animation ends in disactive().
class achi_table : public Component {
    CF_COMPONENT(achi_table)
    Ref<Label> title, titleShadow, description, level, reward;
    Ref<Image> icon;
    std::vector<ObjectRef> star;  // first to last
    Ref<Animator> anim;
    Ref<SoundManager> soundMan;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    void assignTable(const std::string& titolo, const std::string& descrizione, int difficoltà, int premio, int livello,
                     const SpriteRef& icona);
    void exit();
    void disactive();
};

}  // namespace cf::game
