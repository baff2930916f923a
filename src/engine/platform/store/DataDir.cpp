#include "platform/store/DataDir.h"

#include <cstdlib>

namespace cf {

std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path base(xdgDataHome);
        if (base.is_absolute()) return base / "cubefill";
    }
    std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / "cubefill";
}

std::filesystem::path defaultDataDir() {
    return dataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace cf
