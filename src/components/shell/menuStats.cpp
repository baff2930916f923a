/*
 * Fills the two menu labels from the settings store and the missions manager, on start and again
 * whenever "refresh" is called.
 */
#include "shell/menuStats.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"
#include "progression/achievmentsManager.h"

namespace cf::game {

void menuStats::fields(Binder& b) {
    b.field("record", record);
    b.field("level", level);
}

void menuStats::methods(Methods& m) { m.method("refresh", &menuStats::refresh); }

void menuStats::refresh() {
    // A stored score below zero shows as 0.
    if (record) record->text = std::to_string(std::max(0, engine().store().getInt("record")));
    GameObject* o = engine().findWithTag("achievment");
    auto* missions = o ? o->getComponent<achievmentsManager>() : nullptr;
    // The level index counts from zero: 4 shows as "5". Without a manager the label keeps its
    // text.
    if (level && missions) level->text = std::to_string(missions->livello + 1);
}

}  // namespace cf::game
