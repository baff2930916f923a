#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Image;
class Label;
}  // namespace cf

namespace cf::game {

// One row of the missions board: an unfinished mission with its level,
// progress and reward on a background coloured by the mission level, or a
// completed one with its name and icon.
class achievmentPrefab : public Component {
    CF_COMPONENT(achievmentPrefab)
    Ref<Label> Title, Description, Level, Percentage, Ricompensa;
    Ref<Image> container;      // coloured by the mission level
    Ref<Image> Shape;          // the icon of a completed mission
    std::vector<Color> color;  // the background for each mission level

    void fields(Binder& b) override;

    void setInformations(const std::string& title, const std::string& desription, int level, float percentage,
                         int ricompensa, const SpriteRef& spr);
    void setInfoCompleted(const std::string& title, const SpriteRef& spr);
};

}  // namespace cf::game
