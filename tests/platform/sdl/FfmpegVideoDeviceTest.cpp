// The desktop video player: FFmpeg decodes the clip on its own thread, and
// its frames appear at the clip's own rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "../store/TempDir.h"
#include "platform/sdl/FfmpegVideoDevice.h"
#include "platform/video/WebmInfo.h"

using namespace cf;
using namespace cf::test;

namespace {
const std::string kContent = CUBEFILL_SOURCE_CONTENT;

// Real time: the decoder works on its own thread.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}
}  // namespace

TEST(FfmpegVideoDevice, DecodesTheClipAtItsOwnRateAndStartsAgainAfterItsEnd) {
    auto pictures = std::make_shared<LivePictures>();
    std::vector<std::string> log;
    FfmpegVideoDevice device(kContent, pictures, [&](const std::string& l) { log.push_back(l); });
    int p = device.open("video/tutorial.webm");
    device.play(p);
    EXPECT_FALSE(device.isPlaying(p)) << "not before it is prepared";
    device.prepare(p);
    device.prepare(p);  // asked again: still the one decoder
    ASSERT_TRUE(waitFor([&] { return device.isPrepared(p); }));
    device.play(p);
    ASSERT_TRUE(device.isPlaying(p));
    const std::string name = device.texture(p);

    device.update(0.0);
    ASSERT_EQ(pictures->all().count(name), 1u);
    const auto& first = pictures->all().at(name);
    EXPECT_EQ(first.width, 270);
    EXPECT_EQ(first.height, 480);
    // A frame lasts 1/30 s: half of that shows no new one.
    const uint64_t serial = first.serial;
    device.update(1.0 / 120);
    EXPECT_EQ(pictures->all().at(name).serial, serial);
    device.update(1.0 / 30);
    EXPECT_TRUE(waitFor([&] {
        device.update(0);
        return pictures->all().at(name).serial != serial;
    }));

    // Through to the end, frame by frame.
    std::string error;
    const double length = webmFileInfo(kContent + "/video/tutorial.webm", error)->seconds;
    double played = 0;
    while (device.isPlaying(p) && played < length + 2) {
        // Time for the decoder to keep ahead.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        device.update(1.0 / 30);
        played += 1.0 / 30;
    }
    EXPECT_FALSE(device.isPlaying(p));
    EXPECT_NEAR(played, length, 0.2);
    device.play(p);
    EXPECT_TRUE(device.isPlaying(p));
    EXPECT_TRUE(log.empty()) << log.front();

    device.close(p);
    EXPECT_EQ(pictures->all().count(name), 0u);
}

TEST(FfmpegVideoDevice, AClipThatFailsStopsAndTheLogSaysWhichFileOnce) {
    TempDir dir;
    // The clip's headers as they are, its first frames' data spoilt.
    std::ifstream in(kContent + "/video/tutorial.webm", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    const char cluster[] = {'\x1F', '\x43', '\xB6', '\x75'};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(cluster), std::end(cluster));
    ASSERT_NE(at, bytes.end());
    const size_t firstBlock = size_t(at - bytes.begin()) + 18;
    std::fill(bytes.begin() + long(firstBlock), bytes.begin() + long(firstBlock) + 3000, '\x55');
    bytes.resize(20000);
    std::filesystem::create_directory(dir.path() / "video");
    std::ofstream(dir.path() / "video/broken.webm", std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));

    auto pictures = std::make_shared<LivePictures>();
    std::vector<std::string> log;
    FfmpegVideoDevice device(dir.path().string(), pictures, [&](const std::string& l) { log.push_back(l); });
    int p = device.open("video/broken.webm");
    device.prepare(p);
    ASSERT_TRUE(waitFor([&] { return device.isPrepared(p); }));
    for (int i = 0; i < 30; ++i) {
        device.play(p);
        device.update(1.0 / 60);
    }
    EXPECT_FALSE(device.isPlaying(p));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("video/broken.webm"), std::string::npos) << log[0];
}
