#pragma once
#include <string>

namespace cf {

enum class ProgressionStatus { Start, Complete };

// Progression events of the player's runs. The service keeps its own
// configuration; initialising again is accepted and changes nothing.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void initialize() = 0;
    virtual void progressionEvent(ProgressionStatus status, const std::string& name) = 0;
    virtual void progressionEvent(ProgressionStatus status, const std::string& name, int score) = 0;
};

const char* statusName(ProgressionStatus status);

}  // namespace cf
