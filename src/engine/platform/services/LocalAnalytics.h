#pragma once
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/EventLogFile.h"
#include "platform/services/SocialSdk.h"

namespace cf {

// Analytics that never leave the computer: each progression event is a
// line of the event file in the data folder, with a time stamp and nothing
// about the player.
class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(std::shared_ptr<EventLogFile> file) : file_(std::move(file)) {}
    // Nothing to set up: the file opens on each event.
    void initialize() override {}
    void progressionEvent(ProgressionStatus status, const std::string& name) override;
    void progressionEvent(ProgressionStatus status, const std::string& name, int score) override;

private:
    std::shared_ptr<EventLogFile> file_;
};

// The social kit's start-up, written to the same event file as lines of
// their own kind.
class LocalSocial final : public SocialSdk {
public:
    explicit LocalSocial(std::shared_ptr<EventLogFile> file) : file_(std::move(file)) {}
    bool isInitialized() const override { return initialized_; }
    void activateApp() override;
    void init() override;

private:
    std::shared_ptr<EventLogFile> file_;
    bool initialized_ = false;
};

}  // namespace cf
