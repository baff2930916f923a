// A video clip's headers, and the stand-in player that follows its length.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/video/VirtualVideoDevice.h"
#include "platform/video/WebmInfo.h"

using namespace cf;

namespace {
const std::filesystem::path kContent = CUBEFILL_SOURCE_CONTENT;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// vector rather than an error.
std::vector<uint8_t> bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(WebmInfo, TheTutorialClipIsVp9OfItsOwnLength) {
    std::string error;
    auto info = webmFileInfo(kContent / "video/tutorial.webm", error);
    // Stops the test here if the clip can't be read, since the lines below dereference info.
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->codec, "V_VP9");
    EXPECT_EQ(info->width, 270);
    EXPECT_EQ(info->height, 480);
    // Only a range is asked of the length, while codec and size must match exactly.
    EXPECT_GE(info->seconds, 8.0);
    EXPECT_LE(info->seconds, 15.0);
}

TEST(WebmInfo, RefusesWhatIsNoWebmClip) {
    const std::vector<uint8_t> clip = bytesOf(kContent / "video/tutorial.webm");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Changed on a copy, as the header-only case still needs the clip intact. Swapping one letter
    // for another keeps every length in the header right; the search stays within the first 64
    // bytes.
    std::vector<uint8_t> matroska = clip;
    // The document type "webm" sits in the header; make it another kind.
    for (size_t i = 0; i + 4 <= 64; ++i)
        if (std::equal(matroska.begin() + long(i), matroska.begin() + long(i) + 4, "webm")) matroska[i] = 'x';
    const Case cases[] = {
        {"empty", {}, "no EBML header"},
        {"a picture", bytesOf(kContent / "images/cell.png"), "no EBML header"},
        {"another document type", matroska, "document type \"xebm\""},
        {"only the header", {clip.begin(), clip.begin() + 40}, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(webmInfo(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The expected text may stand anywhere in the message, so the wording around it is free to
        // change.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(VirtualVideoDevice, PreparesAtOnceAndPlaysForTheClipsLengthOnItsClock) {
    std::vector<std::string> log;
    // The callback holds log by reference, so log is declared first and outlives the device.
    VirtualVideoDevice device(kContent.string(), [&](const std::string& l) { log.push_back(l); });
    std::string error;
    const double length = webmFileInfo(kContent / "video/tutorial.webm", error)->seconds;

    int p = device.open("video/tutorial.webm");
    EXPECT_FALSE(device.isPrepared(p));
    device.prepare(p);
    EXPECT_TRUE(device.isPrepared(p));
    device.play(p);
    EXPECT_TRUE(device.isPlaying(p));
    // Time passes only through update, so nothing here really waits. This stops 0.05 s short of
    // the end; if the second play restarted the clip, the position would fall back to 0.
    device.update(length - 0.05);
    // Playing again while it plays changes nothing.
    device.play(p);
    EXPECT_NEAR(device.position(p), length - 0.05, 1e-9);
    // 0.1 s from 0.05 s before the end runs past it, which stops the player without a call to
    // stop.
    device.update(0.1);
    EXPECT_FALSE(device.isPlaying(p));
    // Ended, it starts from the beginning.
    device.play(p);
    EXPECT_TRUE(device.isPlaying(p));
    // Exactly 0, as no update has run since play.
    EXPECT_EQ(device.position(p), 0);

    // A file that is no clip never plays, and says so once.
    int bad = device.open("images/cell.png");
    device.prepare(bad);
    device.play(bad);
    EXPECT_FALSE(device.isPlaying(bad));
    // One line for prepare and play together, and none from the good clip, which shares this log.
    // The assert also guards log[0] below.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("images/cell.png"), std::string::npos);
}
