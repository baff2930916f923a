/*
 * Judges a PNG by its size on disk and its first 24 bytes, without decoding pixels or checking the
 * rest of the file.
 */
#include "platform/content/ImageHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace cf {

namespace {

// PNG stores the highest byte first: 00 00 04 00 is 4 * 256 = 1024.
std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

}  // namespace

std::optional<AssetProblem> imageProblem(const std::filesystem::path& file) {
    if (auto problem = fileSizeProblem(file)) return problem;
    // The signature, then the IHDR chunk: length, type, width, height.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::string expected =
        "a PNG image of at most " + std::to_string(kMaxImageSide) + "x" + std::to_string(kMaxImageSide) + " pixels";
    // A file shorter than 24 bytes fails on the count, before its zero-filled remainder could be
    // taken for header data.
    if (in.gcount() != std::streamsize(head.size()) || std::memcmp(head.data(), signature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return AssetProblem{expected, "a file that is not a PNG image"};
    const std::uint32_t width = bigEndian(head.data() + 16), height = bigEndian(head.data() + 20);
    // The limit is cast to unsigned so that a huge side, such as 0xFFFFFFFF, compares as large and
    // not as -1.
    if (width == 0 || height == 0 || width > std::uint32_t(kMaxImageSide) || height > std::uint32_t(kMaxImageSide))
        return AssetProblem{expected,
                            "an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels"};
    return std::nullopt;
}

}  // namespace cf
