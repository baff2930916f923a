/*
 * Fills one row of the missions board, through setInformations for a mission in progress or
 * setInfoCompleted for a finished one. Labels and images that are not bound are skipped.
 */
#include "progression/achievmentPrefab.h"

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "shell/ShortReal.h"

namespace cf::game {

void achievmentPrefab::fields(Binder& b) {
    b.field("Title", Title);
    b.field("Description", Description);
    b.field("Level", Level);
    b.field("Percentage", Percentage);
    b.field("Ricompensa", Ricompensa);
    b.field("container", container);
    b.field("Shape", Shape);
    b.field("color", color);
}

void achievmentPrefab::setInformations(const std::string& title, const std::string& desription, int level,
                                       float percentage, int ricompensa, const SpriteRef&) {
    // An unfinished row keeps its template's icon.
    if (Title) Title->text = title;
    if (Description) Description->text = desription;
    if (Level) Level->text = "LV" + std::to_string(level);
    if (Percentage) Percentage->text = shortReal(percentage) + "%";
    if (Ricompensa) Ricompensa->text = std::to_string(ricompensa);
    // The level counts from 0 and indexes color directly, so level 2 takes the third entry. A
    // level outside the list leaves the container's colour as it is, which keeps the read within
    // bounds.
    if (container && level >= 0 && size_t(level) < color.size()) container->color = color[size_t(level)];
}

void achievmentPrefab::setInfoCompleted(const std::string& title, const SpriteRef& spr) {
    if (Title) Title->text = title;
    if (Shape) Shape->sprite = spr;
}

}  // namespace cf::game
