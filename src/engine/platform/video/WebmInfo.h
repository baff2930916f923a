#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace cf {

// What a WebM clip's headers say, read without decoding anything: enough
// for the content check to refuse a file that is no clip, and for a run
// with no decoder to know how long the clip lasts.
struct WebmInfo {
    double seconds = 0;
    int width = 0, height = 0;  // of the first video track
    std::string codec;          // its codec id ("V_VP9")
};

// `head` is the start of the file, through the segment's Info and Tracks.
// Nothing, with the reason in `error`, when it is not a WebM clip with a
// length and a video track.
std::optional<WebmInfo> webmInfo(std::span<const uint8_t> head, std::string& error);
std::optional<WebmInfo> webmFileInfo(const std::filesystem::path& file, std::string& error);

}  // namespace cf
