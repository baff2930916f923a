#include "platform/audio/ClipLength.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace cf {

namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }
bool startsWith(std::span<const uint8_t> s, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return s.size() >= at + n && std::memcmp(s.data() + at, tag, n) == 0;
}

// One Ogg page, as far as the length readers care.
struct OggPage {
    uint8_t headerType = 0;
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t bodyOffset = 0;  // from the page start
    size_t size = 0;        // header and body
};

constexpr size_t kOggHeader = 27;
constexpr uint64_t kNoGranule = ~uint64_t(0);

// The page starting at `at`, when a whole one is there.
std::optional<OggPage> oggPageAt(std::span<const uint8_t> s, size_t at) {
    if (!startsWith(s, at, "OggS") || s.size() < at + kOggHeader) return std::nullopt;
    const uint8_t* p = s.data() + at;
    if (p[4] != 0) return std::nullopt;  // stream structure version
    size_t segments = p[26];
    if (s.size() < at + kOggHeader + segments) return std::nullopt;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += p[kOggHeader + i];
    OggPage page;
    page.headerType = p[5];
    page.granule = le64(p + 6);
    page.serial = le32(p + 14);
    page.bodyOffset = kOggHeader + segments;
    page.size = page.bodyOffset + body;
    if (s.size() < at + page.size) return std::nullopt;
    return page;
}

std::vector<uint8_t> readRange(std::ifstream& in, uint64_t offset, size_t count) {
    std::vector<uint8_t> bytes(count);
    in.clear();
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    bytes.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

}  // namespace

std::optional<double> wavLength(std::span<const uint8_t> s, uint64_t fileSize, std::string& error) {
    if (!startsWith(s, 0, "RIFF") || !startsWith(s, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= s.size()) {
        uint32_t size = le32(s.data() + at + 4);
        size_t body = at + 8;
        if (startsWith(s, at, "fmt ")) {
            if (size < 16 || body + 16 > s.size()) {
                error = "the WAVE format chunk is cut short";
                return std::nullopt;
            }
            byteRate = le32(s.data() + body + 8);
            if (le16(s.data() + body + 2) == 0 || byteRate == 0) {
                error = "the WAVE format chunk has no channels or no byte rate";
                return std::nullopt;
            }
        } else if (startsWith(s, at, "data")) {
            if (byteRate == 0) {
                error = "the WAVE data chunk comes before its format chunk";
                return std::nullopt;
            }
            // Recorders that stream write a placeholder size: trust the file.
            uint64_t available = fileSize > body ? fileSize - body : 0;
            return double(std::min<uint64_t>(size, available)) / byteRate;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = "the WAVE file has no data chunk";
    return std::nullopt;
}

std::optional<double> oggVorbisLength(std::span<const uint8_t> head, std::span<const uint8_t> tail,
                                      std::string& error) {
    auto first = oggPageAt(head, 0);
    if (!first) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    // The identification header is the first packet of the first page.
    std::span<const uint8_t> packet = head.subspan(first->bodyOffset, first->size - first->bodyOffset);
    if (packet.size() < 16 || packet[0] != 1 || !startsWith(packet, 1, "vorbis")) {
        error = "the Ogg stream is not Vorbis";
        return std::nullopt;
    }
    uint32_t rate = le32(packet.data() + 12);
    if (rate == 0) {
        error = "the Vorbis header gives no sample rate";
        return std::nullopt;
    }
    // The last complete page of the same stream that ends a packet carries
    // the total number of samples.
    for (size_t at = tail.size() >= kOggHeader ? tail.size() - kOggHeader + 1 : 0; at-- > 0;) {
        if (tail[at] != 'O') continue;
        auto page = oggPageAt(tail, at);
        if (page && page->serial == first->serial && page->granule != kNoGranule) return double(page->granule) / rate;
    }
    error = "no Ogg page with a sample position was found";
    return std::nullopt;
}

std::optional<double> clipFileLength(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // Enough for every header we read: an Ogg page is at most 65307 bytes.
    constexpr size_t kWindow = 1 << 17;
    auto head = readRange(in, 0, size_t(std::min<uint64_t>(size, kWindow)));
    if (startsWith(head, 0, "RIFF")) return wavLength(head, size, error);
    if (startsWith(head, 0, "OggS")) {
        // Look back from the end in growing windows; the last page is almost
        // always in the first one.
        for (uint64_t window = kWindow;; window *= 4) {
            uint64_t from = size > window ? size - window : 0;
            auto tail = readRange(in, from, size_t(size - from));
            std::string why;
            if (auto len = oggVorbisLength(head, tail, why)) return len;
            if (from == 0) {
                error = why;
                return std::nullopt;
            }
        }
    }
    error = "not a WAV or Ogg Vorbis clip";
    return std::nullopt;
}

}  // namespace cf
