#pragma once
#include <cstddef>

namespace cf {

// Bounds on what a content folder may ask of a launch, so that a broken or
// hostile folder stops with one line instead of exhausting the stack, the
// memory or the player's patience.
inline constexpr std::size_t kMaxContentFileBytes = 16u * 1024 * 1024;
// Arrays and objects inside each other in one JSON file.
inline constexpr int kMaxJsonDepth = 512;
// Objects one scene or one template copy builds, templates included.
inline constexpr std::size_t kMaxObjectsBuilt = 100000;
// Objects inside each other, templates included.
inline constexpr int kMaxObjectDepth = 100;
// Pixels on either side of an image.
inline constexpr int kMaxImageSide = 4096;

}  // namespace cf

#include <filesystem>
#include <optional>
#include <string>

namespace cf {

// What keeps a file of the content from being used, in the words of a
// content error: "expected <expected>, found <found>".
struct AssetProblem {
    std::string expected;
    std::string found;
};

// A file over kMaxContentFileBytes, or one whose size cannot be read.
std::optional<AssetProblem> fileSizeProblem(const std::filesystem::path& file);

// The same, thrown as the content error of `displayPath`.
void checkContentFileSize(const std::filesystem::path& file, const std::string& displayPath);

}  // namespace cf
