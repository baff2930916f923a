// Rules every settings store must keep, run on the memory fake and on the
// SQLite store alike, so that tests written against the fake hold on desktop.
#include "TempDir.h"

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cf {
namespace {

struct StoreKind;
// GoogleTest finds this by argument type and prints the kind's name instead of the raw bytes of
// the struct. It is declared early so that it is known before the type is used as a parameter.
void PrintTo(const StoreKind& kind, std::ostream* out);

struct StoreKind {
    const char* name;
    // Hands a new store to the caller, who owns it. The folder matters to the SQLite kind alone.
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&)> make;
};

const StoreKind storeKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
         std::string message;
         auto store = SqliteStore::open(dir, message);
         // A message means that the open met trouble. The check records a failure but lets the
         // fixture finish building.
         EXPECT_EQ(message, "");
         return store;
     }},
};

void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class SettingsStoreKinds : public ::testing::TestWithParam<StoreKind> {
protected:
    // Must stay above store: members are built in this order, so the path exists when make runs,
    // and the store is destroyed before its folder object.
    test::TempDir dir;
    std::unique_ptr<SettingsStore> store = GetParam().make(dir.path());
};

// One write to a store. SetInt, Add and Raise use number, SetString uses text and Delete uses
// neither, which is why string rows carry a filler 0.
struct Step {
    enum Kind { SetInt, SetString, Delete, Add, Raise } kind;
    int number = 0;
    std::string text = {};
};

// Steps applied to one key and what must be read back. A missing key and a key of the other kind
// both read as 0 or as empty text, so expectedPresent is needed to tell them apart.
struct KindCase {
    const char* name;
    std::vector<Step> steps;
    int expectedInt;
    std::string expectedString;
    bool expectedPresent;
};

// Adding clamps instead of wrapping: INT_MAX - 1 plus 5 gives INT_MAX. A stored string counts as
// no number, so "9" followed by Add 2 gives 2 and not 11.
const KindCase kindCases[] = {
    {"missing", {}, 0, "", false},
    {"int", {{Step::SetInt, 7}}, 7, "", true},
    {"zero int is still present", {{Step::SetInt, 0}}, 0, "", true},
    {"smallest int", {{Step::SetInt, INT_MIN}}, INT_MIN, "", true},
    {"largest int", {{Step::SetInt, INT_MAX}}, INT_MAX, "", true},
    {"string", {{Step::SetString, 0, "yes"}}, 0, "yes", true},
    {"string of digits is not an int", {{Step::SetString, 0, "42"}}, 0, "42", true},
    {"empty string is still present", {{Step::SetString, 0, ""}}, 0, "", true},
    {"int replaces string", {{Step::SetString, 0, "yes"}, {Step::SetInt, 5}}, 5, "", true},
    {"string replaces int", {{Step::SetInt, 5}, {Step::SetString, 0, "no"}}, 0, "no", true},
    {"int overwrites int", {{Step::SetInt, 1}, {Step::SetInt, -9}}, -9, "", true},
    {"deleted int", {{Step::SetInt, 3}, {Step::Delete}}, 0, "", false},
    {"deleted string", {{Step::SetString, 0, "x"}, {Step::Delete}}, 0, "", false},
    {"deleting a missing key", {{Step::Delete}}, 0, "", false},
    {"set again after delete", {{Step::SetInt, 3}, {Step::Delete}, {Step::SetString, 0, "back"}}, 0, "back", true},
    {"add to a missing key", {{Step::Add, 5}}, 5, "", true},
    {"add to an int", {{Step::SetInt, 5}, {Step::Add, -7}}, -2, "", true},
    {"add to a string counts from 0", {{Step::SetString, 0, "9"}, {Step::Add, 2}}, 2, "", true},
    {"add stops at the top", {{Step::SetInt, INT_MAX - 1}, {Step::Add, 5}}, INT_MAX, "", true},
    {"add stops at the bottom", {{Step::SetInt, INT_MIN + 1}, {Step::Add, -5}}, INT_MIN, "", true},
    {"raise a missing key", {{Step::Raise, -3}}, -3, "", true},
    {"raise to a greater value", {{Step::SetInt, 5}, {Step::Raise, 8}}, 8, "", true},
    {"a lower value does not raise", {{Step::SetInt, 5}, {Step::Raise, 2}}, 5, "", true},
    {"an equal value does not raise", {{Step::SetInt, 5}, {Step::Raise, 5}}, 5, "", true},
    {"raise replaces a string", {{Step::SetString, 0, "99"}, {Step::Raise, 1}}, 1, "", true},
};

TEST_P(SettingsStoreKinds, OneKindPerKey) {
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.name);
        // All rows share one store, so each gets a key of its own to keep an earlier row's value
        // out of the way.
        const std::string key = std::string("key ") + c.name;
        // Holds the result of the last Add or Raise. It is compared with the final value, so in a
        // row these steps must not be followed by another kind of write.
        std::optional<int> returned;
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::SetInt: store->setInt(key, step.number); break;
                case Step::SetString: store->setString(key, step.text); break;
                case Step::Delete: store->deleteKey(key); break;
                // Both give back what is then stored.
                case Step::Add: returned = store->addInt(key, step.number); break;
                case Step::Raise: returned = store->setIntIfGreater(key, step.number); break;
            }
        }
        EXPECT_EQ(store->getInt(key), c.expectedInt);
        if (returned) {
            EXPECT_EQ(*returned, c.expectedInt);
        }
        EXPECT_EQ(store->getString(key), c.expectedString);
        EXPECT_EQ(store->hasKey(key), c.expectedPresent);

        // The dump lists the key once, under its kind.
        const auto ints = store->allInts();
        const auto strings = store->allStrings();
        // The last step decides the kind: anything but SetString leaves an int, and rows ending in
        // Delete are ruled out by expectedPresent. The empty check comes before back(), which
        // needs at least one step.
        const bool isInt = c.expectedPresent && !c.steps.empty() && c.steps.back().kind != Step::SetString;
        const bool isString = c.expectedPresent && !c.steps.empty() && c.steps.back().kind == Step::SetString;
        EXPECT_EQ(ints.count(key), isInt ? 1u : 0u);
        EXPECT_EQ(strings.count(key), isString ? 1u : 0u);
        if (isInt) {
            EXPECT_EQ(ints.at(key), c.expectedInt);
        }
        if (isString) {
            EXPECT_EQ(strings.at(key), c.expectedString);
        }
    }
}

// Keys and values that would change the meaning of SQL built from text, or of
// a pattern match, must come back exactly as written and touch nothing else.
const std::vector<std::string>& awkwardTexts() {
    // Built once, so the returned reference stays valid for the whole run. The text with a zero
    // byte needs its length of 10 spelled out, or the string would end at "nul".
    static const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "'; DROP TABLE settings; --",
        "\") OR 1=1; --",
        "%",
        "_",
        "a%b",
        "",
        "line\nbreak",
        "tab\there",
        "ünïcödé ✓",
        std::string("nul\0inside", 10),
        "?1",
        "record",
    };
    return texts;
}

TEST_P(SettingsStoreKinds, AwkwardKeysAndValuesAreStoredLiterally) {
    const auto& texts = awkwardTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) store->setString(texts[i], "value " + texts[i]);
    // An int among the strings shows that each dump leaves out the other kind.
    store->setInt("plain", 11);

    std::map<std::string, std::string> expected;
    for (const std::string& text : texts) expected[text] = "value " + text;
    EXPECT_EQ(store->allStrings(), expected);
    EXPECT_EQ(store->allInts(), (std::map<std::string, int>{{"plain", 11}}));
    for (const std::string& text : texts) EXPECT_EQ(store->getString(text), "value " + text);

    // Read as patterns, the stored "_" would match "a", and "%%" would match every key. Likewise,
    // deleting "%" as a pattern would empty the store, so "a%b" and "_" are checked afterwards.
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("%%"));
    store->deleteKey("%");
    EXPECT_FALSE(store->hasKey("%"));
    EXPECT_TRUE(store->hasKey("a%b"));
    EXPECT_TRUE(store->hasKey("_"));
}

// GoogleTest allows only letters, digits and underscores in these suffixes, so the names in
// storeKinds must keep to them.
INSTANTIATE_TEST_SUITE_P(AllStores, SettingsStoreKinds, ::testing::ValuesIn(storeKinds),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MemoryStore, KeepsTheOrderOfWrites) {
    MemoryStore store;
    store.setInt("record", 3);
    store.setString("music", "no");
    store.deleteKey("record");
    // A delete is logged like a set, and a key written twice is listed twice. Reads leave the log
    // alone, even a read of the wrong kind as below.
    EXPECT_EQ(store.writtenKeys(), (std::vector<std::string>{"record", "music", "record"}));
    store.getInt("music");
    EXPECT_EQ(store.writtenKeys().size(), 3u);
}

}  // namespace
}  // namespace cf
