/*
 * Finds the content folder from where the program lies: /proc/self/exe gives the program's path,
 * and the first folder beside it that holds a scenes.json file wins.
 */
#include "app/ContentDir.h"

#include <system_error>

namespace cf {

namespace fs = std::filesystem;

fs::path runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

std::optional<fs::path> contentBeside(const fs::path& program, std::string& looked) {
    looked.clear();
    if (program.empty()) {
        looked = "(the program's own location is unknown)";
        return std::nullopt;
    }
    const fs::path bin = program.parent_path();
    // CUBEFILL_CONTENT_FROM_BIN is the install layout's path from the
    // program's folder to the content (../share/cubefill/content).
    for (const fs::path& dir : {bin / CUBEFILL_CONTENT_FROM_BIN, bin / "content"}) {
        // The cleanup works on the text alone, so /opt/bin/../share becomes /opt/share both in the
        // result and in the list of folders tried.
        const fs::path candidate = dir.lexically_normal();
        std::error_code ec;
        if (fs::is_regular_file(candidate / "scenes.json", ec)) return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    return std::nullopt;
}

}  // namespace cf
