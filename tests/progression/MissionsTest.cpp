// Missions: progress reported by the run, levels that pay their reward and
// post a card, what reaches the store and what a later restore reads back.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "../platform/store/TempDir.h"
#include "Managers.h"
#include "platform/store/SqliteStore.h"
#include "progression/Notify.h"

using namespace cf;
using namespace cf::test;

namespace {

// Reports progress to missions and compares three places: the manager's memory, the keys in the
// store and the cards posted. Values are usually put into the store first and read by restore(); a
// report then changes memory, and a second restore() shows what was really kept. A mission's keys
// are its tag followed by _valore, _livello and _completed. Further tests feed restore() values
// out of range, let whole runs write the store, and put two sets of managers on one data folder,
// where a report must build on the stored values and not on remembered ones.
constexpr int kPerfectMission = 3;  // written only when a level completes
constexpr int kBoxMission = 5;

// Collects the descriptions in the order the engine returns the cards, so one comparison covers
// both their number and their texts.
std::vector<std::string> smallCards(const Engine& e) {
    std::vector<std::string> texts;
    for (GameObject* card : e.findGameObjectsWithTag("notify"))
        texts.push_back(card->getComponent<Notify>()->description);
    return texts;
}

// What the store holds under a mission's keys ("" for a missing string).
struct MissionKeys {
    std::optional<int> valore, livello;
    std::optional<std::string> completed;
    bool operator==(const MissionKeys&) const = default;
};

// hasKey() is asked first so that a missing key stays an empty optional, distinct from a stored 0
// or empty string. Two snapshots therefore also differ when a key has merely been created.
MissionKeys keysOf(const SettingsStore& store, const std::string& tag) {
    MissionKeys k;
    if (store.hasKey(tag + "_valore")) k.valore = store.getInt(tag + "_valore");
    if (store.hasKey(tag + "_livello")) k.livello = store.getInt(tag + "_livello");
    if (store.hasKey(tag + "_completed")) k.completed = store.getString(tag + "_completed");
    return k;
}

}  // namespace

// One case: the mission's lists, what is stored before the launch, the value reported, and the
// expected result. An empty storedCompleted means that the key is not written at all.
struct Report {
    const char* name;
    int id;
    std::vector<int> required, reward;
    const char* storedCompleted;
    int storedLevel, storedProgress;
    int language;
    int value;
    // Afterwards, in memory:
    int level, progress;
    bool completed;
    int pointsAdded;
    std::vector<std::string> cards;
    bool writes;  // the mission's keys change in the store
};

void PrintTo(const Report& r, std::ostream* os) { *os << r.name; }

class MissionReport : public testing::TestWithParam<Report> {};

TEST_P(MissionReport, CompletesAtMostOneLevelAndStoresWhatTheMissionSays) {
    const Report c = GetParam();
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT, [&](Engine& e) {
        achievments& m = missionsOf(e).allAchievments[size_t(c.id)];
        m.valoreRichiesto = c.required;
        m.ricompensa = c.reward;
        // One difficulty per level keeps this list as long as the two replaced above it.
        m.difficoltà.assign(c.required.size(), 1);
        SettingsStore& store = e.store();
        store.setInt(m.tag + "_livello", c.storedLevel);
        store.setInt(m.tag + "_valore", c.storedProgress);
        if (*c.storedCompleted) store.setString(m.tag + "_completed", c.storedCompleted);
        // The managers already exist at this point, so the store has to be read again. This
        // follows the new lists, because the level read is limited by the number of requirements.
        missionsOf(e).restore();
        speak(e, c.language);
    });
    s.frames(1);
    achievmentsManager& missions = missionsOf(s.engine);
    achievments& m = missions.allAchievments[size_t(c.id)];
    SettingsStore& store = s.engine.store();
    const MissionKeys before = keysOf(store, m.tag);
    const int points = missions.points;
    // Memory and store must agree beforehand; otherwise the comparison after the report could not
    // tell an added reward from an earlier difference.
    ASSERT_EQ(store.getInt("points"), points);

    // The perfect mission reports through its own call, which keeps progress in memory until a
    // level completes.
    if (c.id == kPerfectMission) missions.setPartialAchi(c.id, c.value);
    else missions.setAchievment(c.id, c.value);

    EXPECT_EQ(m.lvl, c.level);
    // A completed level starts again from 0 and the surplus is dropped: 3 stored plus 9 reported
    // against 5 gives level 1 with progress 0, not 7. On the last level 8 plus 2 reaches 10; the
    // level index stays at 1 and `completed` is set instead.
    EXPECT_EQ(m.valoreAttuale, c.progress);
    EXPECT_EQ(m.completed, c.completed);
    EXPECT_EQ(m.strCompleted, c.completed ? "true" : "");
    EXPECT_EQ(missions.points, points + c.pointsAdded);
    EXPECT_EQ(store.getInt("points"), points + c.pointsAdded);
    EXPECT_EQ(smallCards(s.engine), c.cards);
    const MissionKeys after = keysOf(store, m.tag);
    if (c.writes) {
        // An absent key compares unequal to any number, so this also proves that the key was
        // written.
        EXPECT_EQ(after.valore, c.progress);
        EXPECT_EQ(after.livello, c.level);
        EXPECT_EQ(after.completed, c.completed ? "true" : "");
    } else {
        EXPECT_EQ(after, before);
    }

    // The menu's restore reads back what was written; partial progress
    // that completed nothing is gone.
    missions.restore();
    if (!c.completed) {
        // With 1 stored and 1 reported against a requirement of 3, memory holds 2 but nothing is
        // written, so restoring goes back to 1. Completed missions are left out, because restoring
        // does not reset their progress.
        EXPECT_EQ(m.valoreAttuale, c.writes ? c.progress : c.storedProgress);
    }
    EXPECT_EQ(m.completed, c.completed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionReport,
    testing::Values(
        // Stored as completed: restore leaves level and progress as they were in memory.
        Report{"a report to a completed mission", kBoxMission, {5, 10}, {100, 200}, "true", 1, 4, 0, 3,
               0, 0, true, 0, {}, false},
        Report{"a report larger than the rest of the level", kBoxMission, {5, 10}, {100, 200}, "", 0, 3, 0, 9,
               1, 0, false, 100, {"mystery hunter 0, +100points"}, true},
        Report{"the last level", kBoxMission, {5, 10}, {100, 200}, "", 1, 8, 0, 2,
               1, 0, true, 200, {"mystery hunter 1, +200points"}, true},
        Report{"partial progress below the requirement", kPerfectMission, {3, 6}, {100, 200}, "", 0, 1, 0, 1,
               0, 2, false, 0, {}, false},
        Report{"partial progress that completes a level", kPerfectMission, {3, 6}, {100, 200}, "", 0, 2, 0, 1,
               1, 0, false, 100, {"perfectionist 0, +100points"}, true},
        Report{"a reward of 0 in English", kBoxMission, {1, 2}, {0, 0}, "", 0, 0, kEnglish, 1,
               1, 0, false, 0, {"mystery hunter 0, +0points"}, true},
        Report{"a reward of 0 in Italian", kBoxMission, {1, 2}, {0, 0}, "", 0, 0, kItalian, 1,
               1, 0, false, 0, {"caccia ai misteri 0, +0punti"}, true}));
// clang-format on

TEST(MissionCard, TitleInUpperCaseAndDescriptionInLowerCaseInBothLanguages) {
    for (int language : {kEnglish, kItalian}) {
        PlayScene s(1, CUBEFILL_SOURCE_CONTENT, [&](Engine& e) {
            missionsOf(e).allAchievments[kBoxMission].valoreRichiesto = {1, 2};
            speak(e, language);
        });
        s.frames(1);
        // The first requirement was set to 1, so this single report completes a level and posts
        // the card.
        missionsOf(s.engine).setAchievment(kBoxMission, 1);
        GameObject* card = s.engine.findWithTag("notify");
        ASSERT_NE(card, nullptr);
        const Notify& n = *card->getComponent<Notify>();
        EXPECT_EQ(n.title, language == kEnglish ? "ACHIEVMENT UNLOCKED" : "MISSIONE COMPLETATA");
        EXPECT_EQ(n.description,
                  language == kEnglish ? "mystery hunter 0, +100points" : "caccia ai misteri 0, +100punti");
        EXPECT_EQ(n.icon->sprite.path, "images/icon_gift.png");
    }
}

// An empty optional means that the key is never stored, which is how a first launch looks.
struct StoredProgress {
    const char* name;
    std::optional<int> level, progress;
    int levelRead, progressRead;
    float percentage;
};

void PrintTo(const StoredProgress& c, std::ostream* os) { *os << c.name; }

class RestoredProgress : public testing::TestWithParam<StoredProgress> {};

TEST_P(RestoredProgress, ReadsALevelInsideTheMissionAndAPercentageFrom0To99AndWritesNothing) {
    const StoredProgress c = GetParam();
    Managers boot([&](Engine& e) {
        if (c.level) e.store().setInt("boxes_livello", *c.level);
        if (c.progress) e.store().setInt("boxes_valore", *c.progress);
    });
    achievmentsManager& missions = boot.missions();
    achievments& m = missions.allAchievments[kBoxMission];
    m.valoreRichiesto = {200, 3, 10};
    m.ricompensa = m.difficoltà = {1, 1, 1};
    // Taken before the restore, so the last comparison shows that even a stored level of -3 is
    // corrected only in memory.
    const MissionKeys stored = keysOf(boot.engine.store(), "boxes");
    // Needed again because the lists were replaced after the managers had first read the store.
    missions.restore();
    EXPECT_EQ(m.lvl, c.levelRead);
    EXPECT_EQ(m.valoreAttuale, c.progressRead);
    // The percentage is cut to a whole number and held between 0 and 99: 1 of 3 gives 33, 7 of 3
    // gives 99, and -20 of 200 gives 0. A stored level of 7 reads as 2, the last, so 5 is measured
    // against 10 and gives 50.
    EXPECT_EQ(m.percentage, c.percentage);
    EXPECT_EQ(keysOf(boot.engine.store(), "boxes"), stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoredProgress,
                         // clang-format off
    testing::Values(StoredProgress{"a first launch", {}, {}, 0, 0, 0},
                    StoredProgress{"progress 0", 0, 0, 0, 0, 0},
                    StoredProgress{"199 of 200 is 99, not 100", 0, 199, 0, 199, 99},
                    StoredProgress{"1 of 3 is 33", 1, 1, 1, 1, 33},
                    StoredProgress{"a level below 0 reads as the first", -3, 150, 0, 150, 75},
                    StoredProgress{"a level beyond the mission reads as the last", 7, 5, 2, 5, 50},
                    StoredProgress{"progress beyond the requirement", 1, 7, 1, 7, 99},
                    StoredProgress{"progress below 0", 0, -20, 0, -20, 0}));
// clang-format on

TEST(StoredPlayer, BadPointsAndLevelsReadSafelyAndStayUntilTheyChange) {
    struct Case {
        int points, livello;
        int pointsRead, livelloRead;
    };
    // A throwaway set of managers supplies the table's size, which is also the highest level a
    // player can hold.
    const int top = int(Managers().missions().allLevels.size());
    for (const Case c : {Case{-50, 0, 0, 0}, Case{50, -2, 50, 0}, Case{50, 99, 50, top}}) {
        Managers boot([&](Engine& e) {
            e.store().setInt("points", c.points);
            e.store().setInt("livello", c.livello);
        });
        achievmentsManager& missions = boot.missions();
        EXPECT_EQ(missions.points, c.pointsRead);
        EXPECT_EQ(missions.livello, c.livelloRead);
        EXPECT_EQ(boot.engine.store().getInt("points"), c.points);
        EXPECT_EQ(boot.engine.store().getInt("livello"), c.livello);
        // The next change writes the value read plus the change.
        missions.addPoints(10);
        // Stored points of -50 read as 0, so adding 10 stores 10 and not -40.
        EXPECT_EQ(boot.engine.store().getInt("points"), c.pointsRead + 10);
    }
}

TEST(MissionStore, SeveralRunsLeaveExactlyTheKeysOfTheMissionsTheyReported) {
    PlayScene s;
    int cubes = 0;
    for (int run = 0; run < 3; ++run) {
        s.frames(30);
        // Read while this run's scene is still loaded, since the next scene starts its own count.
        cubes += s.gm().totalCubes;
        s.gm().lose();
        s.seconds(1);
        s.engine.loadScene("Game");
        s.frames(1);
    }
    // Three runs complete the first level of "games" (3 runs, 50 points);
    // the missions nobody reported have no keys.
    const std::map<std::string, int> ints = {
        {"games_valore", 0}, {"games_livello", 1}, {"cubes_valore", cubes}, {"cubes_livello", 0}, {"points", 50}};
    const std::map<std::string, std::string> strings = {
        {"Language", "0"}, {"games_completed", ""}, {"cubes_completed", ""}};
    // Beside them only the daily streak's date and count, which every
    // launch stores.
    auto storedInts = s.engine.store().allInts();
    auto storedStrings = s.engine.store().allStrings();
    // erase() returning 1 proves that the key was there, and removing it keeps values that depend
    // on the day out of the exact comparison.
    EXPECT_EQ(storedInts.erase("day0"), 1u);
    EXPECT_EQ(storedStrings.erase("day"), 1u);
    EXPECT_EQ(storedStrings.erase("month"), 1u);
    // Whole maps are compared, so one unexpected key fails the test just as a wrong value does.
    EXPECT_EQ(storedInts, ints);
    EXPECT_EQ(storedStrings, strings);
}

TEST(TwoCopies, OnOneDataFolderNeitherLosesTheOthersAdditions) {
    // Declared before the two sets of managers, so the folder outlives the stores opened in it.
    TempDir dir;
    auto onFolder = [&](Engine& e) {
        std::string message;
        e.setStore(SqliteStore::open(dir.path(), message));
    };
    Managers a(onFolder), b(onFolder);
    achievmentsManager &ma = a.missions(), &mb = b.missions();
    // This is the store object of `a`, so seeing b's results through it means that they went
    // through the shared folder.
    SettingsStore& store = a.engine.store();

    // "games" needs 3 runs for 50 points: the third report, made by b,
    // completes the level once.
    ma.setAchievment(0, 1);
    ma.setAchievment(0, 1);
    // b has made no report itself. It must take the 2 from the store and add its 1 to reach the
    // required 3.
    mb.setAchievment(0, 1);
    EXPECT_EQ(mb.allAchievments[0].lvl, 1);
    EXPECT_EQ(store.getInt("games_livello"), 1);
    EXPECT_EQ(store.getInt("games_valore"), 0);
    EXPECT_EQ(store.getInt("points"), 50);
    // a still thinks level 0 with 2 done; its next report follows the store.
    ma.setAchievment(0, 1);
    // Working from its own memory, `a` would count 2 plus 1, complete the first level again and
    // pay another 50. Reading the store first gives level 1 with progress 1, and the points stay
    // at 50.
    EXPECT_EQ(ma.allAchievments[0].lvl, 1);
    EXPECT_EQ(store.getInt("games_valore"), 1);
    EXPECT_EQ(store.getInt("points"), 50);

    // Points added by both are all kept, and each copy sees the total.
    ma.addPoints(20);
    mb.addPoints(30);
    EXPECT_EQ(store.getInt("points"), 100);
    // 50 from the mission plus 20 plus 30. Only b is checked here; a's own total catches up with
    // its next addition, as the 105 below shows.
    EXPECT_EQ(mb.points, 100);
    // The level only rises: a copy that rises from an older level leaves
    // another copy's higher level in the store.
    store.setInt("livello", 5);
    // The 5 was written straight into the store in place of a copy that is further ahead. `a`
    // rises from 0 to 1 in its own memory, and the lower value must not overwrite the stored one.
    ma.addPoints(5);
    EXPECT_EQ(ma.points, 105);
    EXPECT_EQ(ma.livello, 1);
    EXPECT_EQ(store.getInt("livello"), 5);
}
