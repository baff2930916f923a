// The missions board of the menu: one row per mission, unfinished ones
// first, and the detail card of the mission whose row is clicked.
#include <algorithm>
#include <vector>

#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/achi_table.h"
#include "progression/achievmentPrefab.h"
#include "progression/achievmentsManager.h"
#include "shell/MenuScript.h"

namespace cf::game {

// An index past the end of valoreRichiesto gives a requirement of 0 instead of a bad read; a
// negative level would turn into a huge size_t and end the same way. The number stands between the
// two text halves: "Run", 500 and "metres" give "Run 500 metres".
std::string missionLevelDescription(const achievments& a, int language) {
    const size_t lvl = size_t(missionLevelFrom(a, a.lvl));
    const int required = lvl < a.valoreRichiesto.size() ? a.valoreRichiesto[lvl] : 0;
    return inLanguage(a.descrizione_0, language) + " " + std::to_string(required) + " " +
           inLanguage(a.descrizione_1, language);
}

// Rows are only added here, never removed, so the panel must hold none from an earlier call.
// Without the tagged panel nothing happens, and the level bar is not refreshed either.
void achievmentsManager::setPrefab() {
    // Finished missions are set aside by index and get their rows in the second loop, which keeps
    // them in table order after the unfinished ones.
    std::vector<size_t> completedOnes;
    panelAchievment = engine().findWithTag("panelAchievment");
    GameObject* panel = panelAchievment.get();
    if (!panel) return;
    for (size_t i = 0; i < allAchievments.size(); ++i) {
        const achievments& a = allAchievments[i];
        if (a.completed) {
            completedOnes.push_back(i);
            continue;
        }
        if (!prefab_achievmentBox) continue;
        GameObject* row = engine().instantiate(prefab_achievmentBox, panel);
        if (auto* button = row->getComponent<Button>()) {
            // Handlers that came with the template are dropped, so a click runs this mission's
            // entry alone. pressInfo is matched by mission index, not by row: if mission 0 is
            // completed, the first row is mission 1 and takes pressInfo[1].
            button->onClick.clear();
            if (i < pressInfo.size()) button->onClick.push_back(pressInfo[i]);
        }
        const size_t lvl = size_t(missionLevelFrom(a, a.lvl));
        const int reward = lvl < a.ricompensa.size() ? a.ricompensa[lvl] : 0;
        if (auto* info = row->getComponent<achievmentPrefab>())
            info->setInformations(inLanguage(a.nome, language), missionLevelDescription(a, language), int(lvl),
                                  a.percentage, reward, a.logo);
    }
    for (size_t i : completedOnes) {
        if (!prefab_achievmentBox_completed) break;
        GameObject* row = engine().instantiate(prefab_achievmentBox_completed, panel);
        if (auto* info = row->getComponent<achievmentPrefab>())
            info->setInfoCompleted(inLanguage(allAchievments[i].nome, language), allAchievments[i].logo);
    }
    levelStuff(true);
}

// Returns the first mismatch between the missions and the objects that display them, or an empty
// text when all fits. A null card skips the star check only.
std::string achievmentsManager::boardProblem(const achi_table* card) {
    size_t mostLevels = 0;
    int hardest = 0;
    for (const achievments& a : allAchievments) {
        mostLevels = std::max(mostLevels, a.valoreRichiesto.size());
        // A level counts only when it has both a requirement and a difficulty: with three
        // requirements and two difficulties, the third level is ignored. Starting from 0 keeps
        // hardest from going negative, which the cast to size_t below relies on.
        for (size_t l = 0; l < a.valoreRichiesto.size() && l < a.difficoltà.size(); ++l)
            hardest = std::max(hardest, a.difficoltà[l]);
    }
    if (card && card->star.size() < size_t(hardest))
        return "the detail card " + card->gameObject().path() + " has " + std::to_string(card->star.size()) +
               " stars; the missions need " + std::to_string(hardest);
    if (!prefab_achievmentBox) return "prefab_achievmentBox: the board needs a row template";
    // The row's colours are the template's own: a copy tells them, and goes
    // at the end of this frame, before anything is drawn.
    GameObject* probe = engine().instantiate(prefab_achievmentBox, nullptr);
    auto* row = probe->getComponent<achievmentPrefab>();
    // The colours are counted while the copy still exists; after destroy, row is only compared
    // with null.
    const size_t colours = row ? row->color.size() : 0;
    engine().destroy(probe);
    if (!row) return "prefab_achievmentBox: the row template needs an achievmentPrefab";
    if (colours < mostLevels)
        return "the row template's achievmentPrefab has " + std::to_string(colours) +
               " colours; the missions have up to " + std::to_string(mostLevels) + " levels";
    return {};
}

// Each missing piece (mission, menu or card) ends the call quietly.
void achievmentsManager::ShowDetailedBoard(int id) {
    achievments* a = mission(id);
    if (!a) return;
    uiScript = engine().findWithTag("menuu");
    MenuScript* menu = uiScript ? uiScript->getComponent<MenuScript>() : nullptr;
    if (!menu) return;
    // A row under an open card (a click that reached it anyway) opens
    // nothing: the menu's toggle would close the card instead.
    if (menu->achievmentInfo && menu->achievmentInfo->activeInHierarchy()) return;
    menu->enableInfoAchievment();
    menu->playSFXX();
    infoDetailed = engine().findWithTag("boardAchi");
    auto* card = infoDetailed ? infoDetailed->getComponent<achi_table>() : nullptr;
    if (!card) return;
    const size_t lvl = size_t(missionLevelFrom(*a, a->lvl));
    // Each list has its own bounds check, as their lengths may differ: at index 2, a difficoltà of
    // two entries gives 0 while ricompensa may still hold a reward.
    const int difficulty = lvl < a->difficoltà.size() ? a->difficoltà[lvl] : 0;
    const int reward = lvl < a->ricompensa.size() ? a->ricompensa[lvl] : 0;
    card->assignTable(inLanguage(a->nome, language), missionLevelDescription(*a, language), difficulty, reward,
                      int(lvl), a->logo);
}

}  // namespace cf::game
