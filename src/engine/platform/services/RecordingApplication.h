#pragma once

#include "platform/services/Application.h"

#include <string>
#include <utility>
#include <vector>

namespace cf {

// The application for tests: a language the test chooses, and a list of the
// addresses that would have gone to the browser.
class RecordingApplication final : public Application {
public:
    explicit RecordingApplication(std::string systemLanguage = "English")
        : systemLanguage_(std::move(systemLanguage)) {}

    std::string systemLanguage() const override { return systemLanguage_; }
    void setSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }

    // Applies the same acceptance rule as the desktop; only accepted
    // addresses are recorded.
    bool openURL(const std::string& url) override;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

private:
    std::string systemLanguage_;
    std::vector<std::string> openedURLs_;
};

}  // namespace cf
