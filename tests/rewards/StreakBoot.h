#pragma once
// The boot path's managers on a local clock that the test sets, over a store
// that may already hold a day streak; the game scene on demand, and keys fed
// as the devices would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../progression/Managers.h"
#include "../support/KeyTaps.h"
#include "platform/Input.h"
#include "platform/services/LocalClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "rewards/timeManager.h"

namespace cf::test {

// What the store holds for the streak before the launch.
struct StoredStreak {
    std::string day, month;
    int day0 = 0;
    void writeTo(SettingsStore& store) const {
        store.setString("day", day);
        store.setString("month", month);
        store.setInt("day0", day0);
    }
};

inline LocalDateTime at(int day, int month, int hour = 12, int minute = 0, int second = 0) {
    return {2027, month, day, hour, minute, second};
}

class StreakBoot : public FrameHook {
public:
    // `stored` runs on the bare store first; `store` gives the engine its
    // store (a memory one otherwise).
    explicit StreakBoot(LocalDateTime now, const std::function<void(SettingsStore&)>& stored = {},
                        const std::function<void(Engine&)>& store = {})
        : boot([&](Engine& e) {
              if (store) store(e);
              auto c = std::make_unique<FixedClock>(now);
              clock = c.get();
              e.setClock(std::move(c));
              if (stored) stored(e.store());
              e.setFrameHook(this);
          }) {}
    StreakBoot(LocalDateTime now, const StoredStreak& stored)
        : StreakBoot(now, [stored](SettingsStore& s) { stored.writeTo(s); }) {}
    ~StreakBoot() override { boot.engine.setFrameHook(nullptr); }

    FixedClock* clock = nullptr;  // declared before `boot`, which sets it
    Managers boot;

    Engine& engine() { return boot.engine; }
    timeManager& tm() { return *engine().findWithTag("time")->getComponent<timeManager>(); }
    bool panelOpen() { return tm().panel->activeInHierarchy(); }
    Button& get() { return *tm().buttonGet->getComponent<Button>(); }
    std::string stored(const char* key) { return engine().store().getString(key); }
    int storedStreak() { return engine().store().getInt("day0"); }
    // The highlighted cells, by index.
    std::vector<size_t> highlighted() {
        std::vector<size_t> out;
        for (size_t i = 0; i < tm().days.size(); ++i)
            if (tm().days[i]->getComponent<Image>()->color == tm().today) out.push_back(i);
        return out;
    }
    std::string focused() {
        GameObject* f = engine().keyboardFocus().focused();
        return f ? f->path() : "";
    }

    void frames(int n) { boot.frames(n); }
    void seconds(double s) { boot.seconds(s); }
    // One frame in which these keys go down (up again the frame after).
    void keys(const std::vector<std::string>& names) {
        for (const auto& k : names) taps_.tap(k);
        frames(1);
    }
    // Loads the game scene over the managers, as the menu's Play does.
    void loadGame() {
        engine().setScenes(std::make_shared<ContentScenes>(
            CUBEFILL_SOURCE_CONTENT, makeRegistry(), std::vector<ContentScenes::Entry>{{"Game", "scenes/Game.json"}}));
        engine().loadSceneNow("Game");
    }

    // The mouse pressed on the object's centre in one frame and released in
    // the next, as a player clicks.
    void click(const ObjectRef& target) {
        const Quad q = target->screenQuad();
        mouse_ = (q.min() + q.max()) * 0.5f;
        press_ = true;
        frames(2);
    }

    void afterInput(Engine& e) override {
        taps_.feed(e);
        if (mouseHeld_) {
            e.input().mouseRelease();
            mouseHeld_ = false;
        }
        if (press_) {
            e.input().mouseMove(mouse_);
            e.input().mousePress();
            press_ = false;
            mouseHeld_ = true;
        }
    }

private:
    KeyTaps taps_;
    Vec2 mouse_;
    bool press_ = false, mouseHeld_ = false;
};

}  // namespace cf::test
