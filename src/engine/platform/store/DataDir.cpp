/*
 * Works out the data folder's path from environment values; it only builds the path and creates no
 * folder.
 */
#include "platform/store/DataDir.h"

#include <cstdlib>

namespace cf {

std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home, const std::string& folder) {
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path base(xdgDataHome);
        // "/data" with folder "game" gives "/data/game"; a relative value falls through to the
        // home rule.
        if (base.is_absolute()) return base / folder;
    }
    std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / folder;
}

std::filesystem::path defaultDataDir(const std::string& folder) {
    return dataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), folder);
}

}  // namespace cf
