#pragma once

#include "platform/services/Application.h"

#include <sys/types.h>
#include <string>
#include <vector>

namespace cf {

// The desktop program: the language comes from the locale variables, and
// web addresses go to the desktop's opener program.
class DesktopApplication final : public Application {
public:
    // `opener` is started as `opener URL`, found on PATH, with no shell.
    explicit DesktopApplication(std::string opener = "xdg-open");
    ~DesktopApplication() override;
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;

    std::string systemLanguage() const override;
    bool openURL(const std::string& url) override;

private:
    void reapFinishedOpeners();

    std::string opener_;
    std::vector<pid_t> runningOpeners_;
};

}  // namespace cf
