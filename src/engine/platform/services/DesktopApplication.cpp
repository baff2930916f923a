#include "platform/services/DesktopApplication.h"

#include "platform/services/OpenableUrl.h"
#include "platform/services/SystemLanguage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>

extern char** environ;

namespace cf {

DesktopApplication::DesktopApplication(std::string opener) : opener_(std::move(opener)) {}

DesktopApplication::~DesktopApplication() { reapFinishedOpeners(); }

std::string DesktopApplication::systemLanguage() const { return languageOfThisProcess(); }

bool DesktopApplication::openURL(const std::string& url) {
    reapFinishedOpeners();
    if (!isOpenableURL(url)) return false;

    // The address is one argument of its own and no shell sees it.
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    runningOpeners_.push_back(pid);
    return true;
}

// Openers usually hand the address over and exit at once; collecting them on
// the next call keeps zombies from piling up without a thread or a signal handler.
void DesktopApplication::reapFinishedOpeners() {
    auto finished = [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    };
    runningOpeners_.erase(std::remove_if(runningOpeners_.begin(), runningOpeners_.end(), finished),
                          runningOpeners_.end());
}

}  // namespace cf
