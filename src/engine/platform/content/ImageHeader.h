#pragma once
#include <filesystem>
#include <optional>

#include "platform/content/ContentLimits.h"

namespace cf {

// Why an image file may not be drawn, read from its header alone before any
// decoder gets to allocate for it: not a PNG, over kMaxContentFileBytes, or
// over kMaxImageSide pixels on a side. Nullopt when it may be decoded.
std::optional<AssetProblem> imageProblem(const std::filesystem::path& file);

}  // namespace cf
