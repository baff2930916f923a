#pragma once
#include <string>
#include <vector>

#include "platform/services/AdsService.h"

namespace cf {

// Ads for tests: records the calls; each show ends at once with `answer`.
class RecordingAds final : public AdsService {
public:
    void initialize(const std::string& id, bool testMode) override {
        calls.push_back("initialize " + id + (testMode ? " test" : ""));
    }
    void show(const std::string& placement, Done done) override {
        calls.push_back("show " + placement);
        if (done) done(answer);
    }
    ShowResult answer = ShowResult::Finished;
    std::vector<std::string> calls;
};

}  // namespace cf
