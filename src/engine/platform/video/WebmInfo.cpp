/*
 * Reads a WebM clip's length, codec and picture size from the nested elements at its start.
 * webmFileInfo loads up to kHeadBytes and hands them to webmInfo, which checks the EBML header and
 * its document type, then walks the segment's children up to the first cluster. Reader is a
 * bounded cursor over the shared bytes; child() gives a separate cursor for an element's contents,
 * so the parent stays at their start and must skip them itself.
 */
#include "platform/video/WebmInfo.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <vector>

namespace cf {

namespace {
// Element ids, marker bits kept, as the container writes them.
constexpr uint32_t kEbml = 0x1A45DFA3, kDocType = 0x4282;
constexpr uint32_t kSegment = 0x18538067, kInfo = 0x1549A966, kTimecodeScale = 0x2AD7B1, kDuration = 0x4489;
constexpr uint32_t kTracks = 0x1654AE6B, kTrackEntry = 0xAE, kTrackType = 0x83, kCodecId = 0x86;
constexpr uint32_t kVideo = 0xE0, kPixelWidth = 0xB0, kPixelHeight = 0xBA, kCluster = 0x1F43B675;
// Larger than any remaining byte count, so skip() refuses it while endOf() takes it as reaching
// the parent's end.
constexpr uint64_t kUnknownSize = ~uint64_t(0);
constexpr int kVideoTrack = 1;
// The headers come first; a clip whose Info and Tracks are further in is
// not one the game writes.
constexpr size_t kHeadBytes = 256 * 1024;

// Keeps at_ no greater than end_, and end_ within the bytes, since endOf() clamps children to
// their parent. Sizes are compared with end_ - at_ because adding an untrusted size to at_ could
// overflow. The span is not owned and must outlive the reader.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, size_t at, size_t end) : b_(bytes), at_(at), end_(end) {}
    bool done() const { return at_ >= end_; }
    size_t at() const { return at_; }

    // One element's id and size; false when the bytes stop short.
    bool element(uint32_t& id, uint64_t& size) {
        uint64_t raw;
        int n;
        // Ids longer than four bytes would not fit the 32-bit id.
        if (!varint(raw, n, true) || n > 4) return false;
        id = uint32_t(raw);
        if (!varint(size, n, false)) return false;
        return true;
    }
    bool skip(uint64_t size) {
        if (size > end_ - at_) return false;
        at_ += size_t(size);
        return true;
    }
    bool unsignedValue(uint64_t size, uint64_t& v) {
        // More than 8 bytes would not fit the result. Bytes are big-endian: 03 E8 gives 1000, and
        // a size of 0 gives 0.
        if (size > 8 || size > end_ - at_) return false;
        v = 0;
        for (uint64_t i = 0; i < size; ++i) v = (v << 8) | b_[at_++];
        return true;
    }
    bool floatValue(uint64_t size, double& v) {
        uint64_t bits;
        // The bits are read as an integer first, so the byte order is settled before they are
        // taken as a float or double.
        if ((size != 4 && size != 8) || !unsignedValue(size, bits)) return false;
        if (size == 4) v = std::bit_cast<float>(uint32_t(bits));
        else v = std::bit_cast<double>(bits);
        return true;
    }
    bool stringValue(uint64_t size, std::string& v) {
        if (size > end_ - at_) return false;
        v.assign(reinterpret_cast<const char*>(&b_[at_]), size_t(size));
        at_ += size_t(size);
        while (!v.empty() && v.back() == '\0') v.pop_back();
        return true;
    }
    // The bytes of a child of `size` bytes starting here.
    Reader child(uint64_t size) const { return Reader(b_, at_, endOf(size)); }
    // The end of a child of `size` bytes starting here (unknown: the parent's end).
    size_t endOf(uint64_t size) const { return size == kUnknownSize || size > end_ - at_ ? end_ : at_ + size_t(size); }

private:
    bool varint(uint64_t& v, int& n, bool keepMarker) {
        if (at_ >= end_) return false;
        const uint8_t first = b_[at_];
        // A zero first byte has no marker bit, which would mean a number longer than 8 bytes.
        if (first == 0) return false;
        // The leading zeros give the length. For 0x42 0x82 there is one, so n is 2; an id keeps
        // the marker and reads 0x4282, while a size drops it and reads 0x0282, or 642.
        n = std::countl_zero(first) + 1;
        if (size_t(n) > end_ - at_) return false;
        v = keepMarker ? first : first & (0xFF >> n);
        bool allOnes = v == uint64_t(0xFF >> n);
        for (int i = 1; i < n; ++i) {
            v = (v << 8) | b_[at_ + size_t(i)];
            allOnes = allOnes && b_[at_ + size_t(i)] == 0xFF;
        }
        at_ += size_t(n);
        // A size with every value bit set, such as the single byte 0xFF, is the format's mark for
        // an unknown size.
        if (!keepMarker && allOnes) v = kUnknownSize;
        return true;
    }
    std::span<const uint8_t> b_;
    size_t at_, end_;
};

// Collects the track in locals and writes to info only at the end, so a track that breaks off
// leaves info as it was.
bool readTrack(Reader r, WebmInfo& info) {
    uint64_t type = 0;
    std::string codec;
    int width = 0, height = 0;
    while (!r.done()) {
        uint32_t id;
        uint64_t size;
        if (!r.element(id, size)) return false;
        if (id == kTrackType) {
            if (!r.unsignedValue(size, type)) return false;
        } else if (id == kCodecId) {
            if (!r.stringValue(size, codec)) return false;
        } else if (id == kVideo) {
            Reader video = r.child(size);
            while (!video.done()) {
                uint32_t vid;
                uint64_t vsize, value;
                if (!video.element(vid, vsize)) return false;
                if (vid == kPixelWidth || vid == kPixelHeight) {
                    if (!video.unsignedValue(vsize, value)) return false;
                    (vid == kPixelWidth ? width : height) = int(value);
                } else if (!video.skip(vsize)) return false;
            }
            if (!r.skip(size)) return false;
        } else if (!r.skip(size)) return false;
    }
    // A filled codec marks that a video track was already taken, so later ones do not replace it.
    if (type != kVideoTrack || !info.codec.empty()) return true;
    info.codec = codec;
    info.width = width;
    info.height = height;
    return true;
}
}  // namespace

std::optional<WebmInfo> webmInfo(std::span<const uint8_t> head, std::string& error) {
    Reader top(head, 0, head.size());
    uint32_t id;
    uint64_t size;
    if (!top.element(id, size) || id != kEbml) {
        error = "not a WebM file (no EBML header)";
        return std::nullopt;
    }
    {
        Reader header = top.child(size);
        std::string docType;
        while (!header.done()) {
            uint32_t hid;
            uint64_t hsize;
            if (!header.element(hid, hsize)) break;
            if (hid == kDocType) header.stringValue(hsize, docType);
            else if (!header.skip(hsize)) break;
        }
        if (docType != "webm") {
            error = "not a WebM file (document type \"" + docType + "\")";
            return std::nullopt;
        }
        // The header was read through its own cursor, so top still has to step over it to reach
        // the segment.
        if (!top.skip(size)) {
            error = "the WebM header is cut short";
            return std::nullopt;
        }
    }
    if (!top.element(id, size) || id != kSegment) {
        error = "a WebM file with no segment";
        return std::nullopt;
    }
    WebmInfo info;
    uint64_t scale = 1000000;  // nanoseconds per tick unless the clip says
    double ticks = -1;
    Reader segment = top.child(size);
    while (!segment.done()) {
        uint64_t esize;
        // Frames start at the first cluster, so Info or Tracks placed after it are not looked for.
        if (!segment.element(id, esize) || id == kCluster) break;
        // Clamped to the bytes at hand, so an element cut off by the end of the head can still be
        // read as far as it goes, and the final skip then ends the loop.
        const size_t end = segment.endOf(esize);
        if (id == kInfo) {
            Reader r = segment.child(esize);
            while (!r.done()) {
                uint32_t iid;
                uint64_t isize;
                if (!r.element(iid, isize)) break;
                if (iid == kTimecodeScale) r.unsignedValue(isize, scale);
                else if (iid == kDuration) r.floatValue(isize, ticks);
                else if (!r.skip(isize)) break;
            }
        } else if (id == kTracks) {
            Reader r = segment.child(esize);
            while (!r.done()) {
                uint32_t tid;
                uint64_t tsize;
                if (!r.element(tid, tsize)) break;
                // The result can be ignored: a broken track adds nothing, and the skip below moves
                // on by the entry's size either way.
                if (tid == kTrackEntry) readTrack(r.child(tsize), info);
                if (!r.skip(tsize)) break;
            }
        }
        if (!segment.skip(end - segment.at())) break;
    }
    // Written as a negation so that NaN is refused along with zero, negatives and the -1 of a
    // missing duration.
    if (!(ticks > 0)) {
        error = "a WebM file that gives no length";
        return std::nullopt;
    }
    if (info.codec.empty()) {
        error = "a WebM file with no video track";
        return std::nullopt;
    }
    // With the default scale, 5000 ticks of 1000000 nanoseconds make 5 seconds.
    info.seconds = ticks * double(scale) / 1e9;
    return info;
}

std::optional<WebmInfo> webmFileInfo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::vector<uint8_t> head(kHeadBytes);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    // A file shorter than the buffer is cut to the bytes really read, so no padding zeros are
    // parsed.
    head.resize(size_t(in.gcount()));
    return webmInfo(head, error);
}

}  // namespace cf
