/*
 * Keeps the missions in step with the settings store and turns progress reports into levels,
 * rewards and cards. awake looks up its partners and restore loads the stored state. A report
 * passes takesProgress, which first takes over what another running copy wrote, then addProgress,
 * which calls completed when a level is reached, and then Save; a partial report is saved only at
 * a new level. stored_ remembers what the store held at the last look and unwritten_ what was
 * added since, so that Save can add to stored progress instead of writing over it.
 */
#include "progression/achievmentsManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/store/SettingsStore.h"
#include "play/gameManager.h"
#include "progression/levelNotifics.h"
#include "shell/KeepOnce.h"

namespace cf::game {

namespace {
const char* const kPointsKey = "points";
const char* const kLevelKey = "livello";
const char* const kDone = "true";
constexpr int kMinMissions = 6;
constexpr float kTopPercentage = 99;
}  // namespace

// Each suffix follows a mission's tag to form a key: the tag "jump" gives "jump_valore". Since
// fields binds them too, a binding can replace them, and progress stored under the former keys
// would then no longer be found. The text pairs are picked by language through inLanguage.
achievmentsManager::achievmentsManager()
    : str_valore("_valore"),
      str_lv("_livello"),
      str_completed("_completed"),
      str_notify{"Achievment unlocked", "Missione completata"},
      str_punti{"points", "punti"} {}

void achievmentsManager::fields(Binder& b) {
    b.field("allAchievments", allAchievments);
    b.field("language", language);
    b.field("languageSelector", languageSelector);
    b.field("str_valore", str_valore);
    b.field("str_lv", str_lv);
    b.field("str_completed", str_completed);
    b.field("str_notify", str_notify);
    b.field("str_punti", str_punti);
    b.field("manager", manager);
    b.field("points", points);
    b.field("livello", livello);
    b.field("allLevels", allLevels);
    b.field("LevelNotifics", LevelNotifics);
    b.field("slide", slide);
    b.field("prefab_achievmentBox", prefab_achievmentBox);
    b.field("prefab_achievmentBox_completed", prefab_achievmentBox_completed);
    b.field("pressInfo", pressInfo);
    b.field("panelAchievment", panelAchievment);
    b.field("infoDetailed", infoDetailed);
    b.field("uiScript", uiScript);
    // shared_ is null until awake sets it, so a binding made earlier goes without this field.
    if (shared_) b.field("created", shared_->created);
}

void achievmentsManager::methods(Methods& m) {
    m.method("refreshLanguage", &achievmentsManager::refreshLanguage);
    m.method("restore", &achievmentsManager::restore);
    m.method("SaveAll", &achievmentsManager::SaveAll);
    m.method("checkLevel", &achievmentsManager::checkLevel);
    m.method("showNotifics", &achievmentsManager::showNotifics);
    m.method("savePoints", &achievmentsManager::savePoints);
    m.method("addPoints", &achievmentsManager::addPoints);
    m.method("levelStuff", &achievmentsManager::levelStuff);
    m.method("setPrefab", &achievmentsManager::setPrefab);
    m.method("ShowDetailedBoard", &achievmentsManager::ShowDetailedBoard);
}

// Returns the first problem found, or an empty text when the lists can be used. Other methods lean
// on these rules: addProgress, for one, reads valoreRichiesto at the current level without a check
// for an empty list.
std::string achievmentsManager::validate() const {
    if (allAchievments.size() < size_t(kMinMissions))
        return "allAchievments: needs at least " + std::to_string(kMinMissions) +
               " missions (the run reports to the first six), found " + std::to_string(allAchievments.size());
    std::set<std::string> tags;
    for (size_t i = 0; i < allAchievments.size(); ++i) {
        const achievments& a = allAchievments[i];
        const std::string where = "allAchievments[" + std::to_string(i) + "]: ";
        if (a.tag.empty()) return where + "tag: needs a name for the mission's stored keys, found an empty one";
        // Two missions with the same tag would share their stored keys and write over each other's
        // progress.
        if (!tags.insert(a.tag).second) return where + "tag: \"" + a.tag + "\" is already the tag of another mission";
        if (a.valoreRichiesto.empty()) return where + "valoreRichiesto: needs at least one level, found none";
        for (size_t l = 0; l < a.valoreRichiesto.size(); ++l)
            if (a.valoreRichiesto[l] <= 0)
                return where + "valoreRichiesto[" + std::to_string(l) + "]: needs a value above 0, found " +
                       std::to_string(a.valoreRichiesto[l]);
        if (a.ricompensa.size() < a.valoreRichiesto.size())
            return where + "ricompensa: needs a reward for each of the " + std::to_string(a.valoreRichiesto.size()) +
                   " levels, found " + std::to_string(a.ricompensa.size());
        if (a.difficoltà.size() < a.valoreRichiesto.size())
            return where + "difficoltà: needs a difficulty for each of the " +
                   std::to_string(a.valoreRichiesto.size()) + " levels, found " + std::to_string(a.difficoltà.size());
    }
    for (size_t i = 0; i < allLevels.size(); ++i) {
        const levels& l = allLevels[i];
        const std::string where = "allLevels[" + std::to_string(i) + "]: ";
        if (l.range <= 0) return where + "range: needs a value above 0, found " + std::to_string(l.range);
        // Thresholds must rise strictly: with 100, 250, 250 the third entry is reported, as
        // allLevels[2].
        if (i > 0 && l.puntiRichiesti <= allLevels[i - 1].puntiRichiesti)
            return where + "puntiRichiesti: needs more than the level before (" +
                   std::to_string(allLevels[i - 1].puntiRichiesti) + "), found " + std::to_string(l.puntiRichiesti);
    }
    return {};
}

void achievmentsManager::awake() {
    shared_ = &engine().shared<achievmentsManagerShared>();
    keepOnce<achievmentsManagerShared>(*this);
    languageSelector = engine().findWithTag("language");
    // The new-level panel is a kept object of its own, made before this one
    // on the boot path; a template cannot name it, so it is looked up.
    if (!LevelNotifics)
        for (GameObject* o : engine().allObjects())
            if (auto* panel = o->getComponent<levelNotifics>()) {
                LevelNotifics = panel;
                break;
            }
    refreshLanguage();
    restore();
}

// When no Languages component is found, the language set before stays in use.
void achievmentsManager::refreshLanguage() {
    Languages* holder = languageSelector ? languageSelector->getComponent<Languages>() : nullptr;
    if (holder) language = holder->currentLanguage;
}

// --- the store

std::string achievmentsManager::keyOf(const achievments& a, const std::string& suffix) const { return a.tag + suffix; }

// A key the store lacks leaves its optional empty. Save depends on telling that apart from a
// stored 0 or an empty text, because it writes a missing key even when there is nothing new to
// add.
achievmentsManager::StoredMission achievmentsManager::readStored(const achievments& a) const {
    const SettingsStore& store = engine().store();
    StoredMission s;
    if (const std::string k = keyOf(a, str_valore); store.hasKey(k)) s.valore = store.getInt(k);
    if (const std::string k = keyOf(a, str_lv); store.hasKey(k)) s.lvl = store.getInt(k);
    if (const std::string k = keyOf(a, str_completed); store.hasKey(k)) s.completed = store.getString(k);
    return s;
}

achievments* achievmentsManager::mission(int id) {
    if (id < 0 || size_t(id) >= allAchievments.size()) {
        engine().log("achievmentsManager: no mission " + std::to_string(id) + " to report to");
        return nullptr;
    }
    // The list is scene data that a binding may grow: the bookkeeping follows.
    if (stored_.size() < allAchievments.size()) {
        // Resizing can move the elements, so references into stored_ are to be taken after this
        // call, as Save and followOtherCopies do. New entries start as never stored, with nothing
        // unwritten.
        stored_.resize(allAchievments.size());
        unwritten_.resize(allAchievments.size());
    }
    return &allAchievments[size_t(id)];
}

int missionLevelFrom(const achievments& a, int stored) {
    // With three levels the last index is 2, so a stored 7 becomes 2 and a stored -1 becomes 0. An
    // empty list gives 0, which keeps the clamp's bounds in order.
    const int last = std::max(int(a.valoreRichiesto.size()) - 1, 0);
    return std::clamp(stored, 0, last);
}

float missionPercentage(const achievments& a) {
    if (a.lvl < 0 || size_t(a.lvl) >= a.valoreRichiesto.size() || a.valoreRichiesto[size_t(a.lvl)] <= 0) return 0;
    // 1 of 8 is 12.5 percent and rounds to 12; 399 of 400 is 99.75, rounds to 100 and is held at
    // 99.
    const float share = float(a.valoreAttuale) / float(a.valoreRichiesto[size_t(a.lvl)]) * 100.f;
    // To the nearest whole number, halves to the even one; a full bar would
    // read as done, and the level is not.
    return std::clamp(std::nearbyint(share), 0.f, kTopPercentage);
}

void achievmentsManager::restore() {
    SettingsStore& store = engine().store();
    // storedPoints_ keeps the value exactly as read, even below 0, as the record of what the store
    // held; only the points in use are raised to 0.
    storedPoints_ = store.getInt(kPointsKey);
    points = std::max(storedPoints_, 0);
    // The level may equal the number of entries in allLevels, one past the last index, so it needs
    // a check before it is used as an index.
    livello = std::clamp(store.getInt(kLevelKey), 0, int(allLevels.size()));
    checkLevel();

    stored_.assign(allAchievments.size(), {});
    unwritten_.assign(allAchievments.size(), 0);
    for (size_t i = 0; i < allAchievments.size(); ++i) {
        achievments& a = allAchievments[i];
        const StoredMission s = readStored(a);
        stored_[i] = s;
        a.strCompleted = s.completed.value_or("");
        // A finished mission needs only its flag. takesProgress turns down further reports for it,
        // so its level and value are not loaded.
        if (a.strCompleted == kDone) {
            a.completed = true;
            continue;
        }
        a.lvl = missionLevelFrom(a, s.lvl.value_or(0));
        a.valoreAttuale = s.valore.value_or(0);
        a.percentage = missionPercentage(a);
    }
}

void achievmentsManager::followOtherCopies(int id) {
    achievments& a = allAchievments[size_t(id)];
    const StoredMission now = readStored(a);
    StoredMission& seen = stored_[size_t(id)];
    // No difference from the last look means that the values in memory stand, including progress
    // not yet written.
    if (now == seen) return;
    seen = now;
    a.strCompleted = now.completed.value_or("");
    if (a.strCompleted == kDone) {
        a.completed = true;
        return;
    }
    if (a.completed) return;  // done here; the other copy will follow at its next look
    a.lvl = missionLevelFrom(a, now.lvl.value_or(0));
    // If the store now holds 12 and 3 are still unwritten here, the value becomes 15. As seen
    // already holds the 12, the next Save on the same level adds just the 3.
    a.valoreAttuale = addClamped(now.valore.value_or(0), unwritten_[size_t(id)]);
}

// --- missions

bool achievmentsManager::addProgress(int id, int value) {
    achievments& a = allAchievments[size_t(id)];
    a.valoreAttuale = addClamped(a.valoreAttuale, value);
    // The same amount is counted twice on purpose: followOtherCopies may replace valoreAttuale
    // with the store's value, and unwritten_ lets it put this copy's share back on top.
    unwritten_[size_t(id)] = addClamped(unwritten_[size_t(id)], value);
    if (a.lvl < 0 || size_t(a.lvl) >= a.valoreRichiesto.size()) a.lvl = missionLevelFrom(a, a.lvl);
    // Meeting the requirement exactly is enough: with 10 required, 9 plus 1 completes the level.
    if (a.valoreAttuale < a.valoreRichiesto[size_t(a.lvl)]) return false;
    completed(id);
    return true;
}

// Has to come before addProgress, which indexes the lists unchecked. The index is tested first, as
// followOtherCopies does not test it either; an unknown id is logged by mission and refused.
bool achievmentsManager::takesProgress(int id) {
    if (!mission(id)) return false;
    followOtherCopies(id);
    return !allAchievments[size_t(id)].completed;
}

void achievmentsManager::setAchievment(int id, int value) {
    if (!takesProgress(id)) return;
    addProgress(id, value);
    Save(id);
}

// Progress short of a level stays in memory and in unwritten_ until the mission's next Save, so
// frequent small reports do not each write to the store.
void achievmentsManager::setPartialAchi(int id, int value) {
    if (!takesProgress(id)) return;
    if (addProgress(id, value)) Save(id);
}

void achievmentsManager::completed(int id) {
    if (!mission(id)) return;
    achievments& a = allAchievments[size_t(id)];
    const size_t lvl = size_t(missionLevelFrom(a, a.lvl));
    const int reward = lvl < a.ricompensa.size() ? a.ricompensa[lvl] : 0;
    points = addClamped(points, reward);
    // The count restarts at 0 and any surplus is dropped: 13 reached where 10 were required does
    // not carry 3 into the next level. One report therefore completes one level at most.
    a.valoreAttuale = 0;

    GameObject* run = engine().findWithTag("manager");
    manager = run ? run->getComponent<gameManager>() : nullptr;
    // The card's text is built before a.lvl moves on, because missionCardDescription reads the
    // level and its reward from there; afterwards it would announce the next level's reward.
    // Outside a run there is no manager and no card, but the reward still counts.
    if (manager)
        manager->notify(a.logo, missionCardDescription(a, language, inLanguage(str_punti, language)),
                        inLanguage(str_notify, language));

    // With three levels, completing index 2 finishes the mission, while index 0 or 1 moves on to
    // the next. Only the finished case saves here; otherwise saving is left to the caller.
    if (lvl + 1 == a.valoreRichiesto.size()) {
        a.completed = true;
        a.strCompleted = kDone;
        Save(id);
    } else {
        a.lvl = int(lvl) + 1;
    }
}

// A mission named "Jumper" at index 1 with a reward of 50 and the word "points" gives "Jumper 1,
// +50points".
std::string missionCardDescription(const achievments& a, int language, const std::string& pointsWord) {
    const size_t lvl = size_t(missionLevelFrom(a, a.lvl));
    const int reward = lvl < a.ricompensa.size() ? a.ricompensa[lvl] : 0;
    return inLanguage(a.nome, language) + " " + std::to_string(lvl) + ", +" + std::to_string(reward) + pointsWord;
}

void achievmentsManager::Save(int id) {
    if (!mission(id)) return;
    SettingsStore& store = engine().store();
    achievments& a = allAchievments[size_t(id)];
    StoredMission& seen = stored_[size_t(id)];
    // A level never stored reads as 0, the level restore starts such a mission on, so a first save
    // there does not count as a level change.
    const int seenLevel = missionLevelFrom(a, seen.lvl.value_or(0));

    // Progress within the same level is written as an addition, so what
    // another copy added in the meantime stays; a new level starts afresh.
    const std::string valore = keyOf(a, str_valore);
    if (!seen.valore || a.lvl != seenLevel) {
        store.setInt(valore, a.valoreAttuale);
        seen.valore = a.valoreAttuale;
    } else if (const int added = a.valoreAttuale - *seen.valore; added != 0) {
        // With 20 last seen and 26 here, 6 are added. If another copy has raised the store to 25
        // meanwhile, the sum is 31, and both seen and the mission take it over.
        seen.valore = store.addInt(valore, added);
        a.valoreAttuale = *seen.valore;
    }
    // Levels only rise: another copy's higher level is kept.
    if (!seen.lvl || a.lvl != seenLevel) seen.lvl = store.setIntIfGreater(keyOf(a, str_lv), a.lvl);
    savePoints();
    // "true" is never written over; an unfinished mission's key starts empty.
    const std::string done = keyOf(a, str_completed);
    // A finished mission writes unless "true" was already seen in the store; an unfinished one
    // writes only if no key was seen at all.
    if (a.strCompleted == kDone ? seen.completed != kDone : !seen.completed) {
        store.setString(done, a.strCompleted);
        seen.completed = a.strCompleted;
    }
    // The progress is in the store now; left standing, it would be added a second time by
    // followOtherCopies.
    unwritten_[size_t(id)] = 0;
    checkLevel();
}

void achievmentsManager::SaveAll() {
    // Each Save also stores the points and checks the player level, so both happen once per
    // mission, and not at all when the list is empty.
    for (size_t i = 0; i < allAchievments.size(); ++i) Save(int(i));
}

}  // namespace cf::game
