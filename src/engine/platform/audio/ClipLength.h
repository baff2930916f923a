#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace cf {

// Seconds of sound in a clip file, read from its headers alone, so that a run
// with no sound device can still tell when a clip would have ended. Each
// reader returns nothing and says why in `error` when the bytes are not a
// clip it understands.

// RIFF/WAVE: the data chunk's size over the format's byte rate. `head` is the
// start of the file, up to the data chunk's header at least; `fileSize` the
// size of the whole file.
std::optional<double> wavLength(std::span<const uint8_t> head, uint64_t fileSize, std::string& error);

// Ogg Vorbis: the granule position (samples) of the stream's last page over
// the sample rate of its identification header. `head` is the start of the
// file, `tail` its end (they may overlap, or both be the whole file).
std::optional<double> oggVorbisLength(std::span<const uint8_t> head, std::span<const uint8_t> tail, std::string& error);

// Either kind, told apart by its first bytes, not by its name.
std::optional<double> clipFileLength(const std::filesystem::path& file, std::string& error);

}  // namespace cf
