#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialSdk.h"

namespace cf {

// Analytics for tests and headless runs without a data folder: the calls
// as lines ("initialize", "start game", "complete game 21").
class RecordingAnalytics final : public AnalyticsService {
public:
    void initialize() override { calls.push_back("initialize"); }
    void progressionEvent(ProgressionStatus status, const std::string& name) override {
        calls.push_back(std::string(statusName(status)) + " " + name);
    }
    void progressionEvent(ProgressionStatus status, const std::string& name, int score) override {
        calls.push_back(std::string(statusName(status)) + " " + name + " " + std::to_string(score));
    }
    std::vector<std::string> calls;
};

// The social kit for tests: "init" and "activate" as they come.
class RecordingSocial final : public SocialSdk {
public:
    bool isInitialized() const override { return initialized; }
    void activateApp() override { calls.push_back("activate"); }
    void init() override {
        initialized = true;
        calls.push_back("init");
    }
    bool initialized = false;
    std::vector<std::string> calls;
};

}  // namespace cf
