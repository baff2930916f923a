/*
 * Compares a file's size on disk with the limit and reports a breach either as a returned problem
 * or as a thrown content error.
 */
#include "platform/content/ContentLimits.h"

#include "platform/content/ContentErrors.h"

namespace cf {

std::optional<AssetProblem> fileSizeProblem(const std::filesystem::path& file) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    // The error_code overload turns a missing file into a problem instead of a filesystem
    // exception.
    if (ec) return AssetProblem{"a readable file", "one whose size cannot be read"};
    // A file of exactly the limit passes.
    if (bytes > kMaxContentFileBytes)
        return AssetProblem{"a file of at most " + std::to_string(kMaxContentFileBytes / (1024 * 1024)) + " MB",
                            std::to_string(bytes) + " bytes"};
    return std::nullopt;
}

void checkContentFileSize(const std::filesystem::path& file, const std::string& displayPath) {
    if (auto problem = fileSizeProblem(file)) contentFail(displayPath, "", "", problem->expected, problem->found);
}

}  // namespace cf
