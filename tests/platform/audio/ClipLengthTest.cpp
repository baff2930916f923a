// Clip lengths read from file headers, as runs without a sound card use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/ClipLength.h"

using namespace cf;

namespace {

// Builds WAV files byte by byte in memory and cuts or patches a real Ogg clip, then checks the
// seconds, or the refusal and its reason, that the header readers give back. A WavShape goes
// through makeWav and wavOf to wavLength; the clips under kAudio are opened by clipFileLength or
// read whole by readFile for oggVorbisLength. A refusal is an empty optional plus text in the
// error string, so the tests look at the optional before its value.
const std::string kAudio = std::string(CUBEFILL_TEST_DATA) + "/audio/";

// A file that cannot be opened gives an empty vector rather than an error, so a missing clip shows
// only in the size.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lowest byte first, as RIFF stores numbers: 16000 (0x3E80) becomes 80 3E 00 00.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void tag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

// The defaults make one second: 16000 bytes at 16000 bytes per second. Field order matters, since
// one case fills the fields by position and designated initialisers must follow it too.
struct WavShape {
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint32_t byteRate = 16000;
    uint32_t declaredData = 16000;  // bytes the data chunk says it holds
    uint32_t actualData = 16000;    // bytes that follow
    bool fmtFirst = true;
    bool extraChunk = false;  // an odd-sized chunk before the data
};

std::vector<uint8_t> makeWav(const WavShape& s) {
    std::vector<uint8_t> b;
    tag(b, "RIFF");
    // The RIFF size stays 0 even in the files that must load, so the length cannot come from it.
    put32(b, 0);
    tag(b, "WAVE");
    auto fmt = [&] {
        tag(b, "fmt ");
        put32(b, 16);
        put16(b, 1);
        put16(b, s.channels);
        put32(b, s.rate);
        put32(b, s.byteRate);
        put16(b, uint16_t(s.channels * 2));
        put16(b, 16);
    };
    if (s.fmtFirst) fmt();
    if (s.extraChunk) {
        tag(b, "LIST");
        // The size says 3 but 4 bytes follow. A reader that skips just 3 looks for the data chunk
        // one byte early.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    tag(b, "data");
    put32(b, s.declaredData);
    b.resize(b.size() + s.actualData, 0);
    if (!s.fmtFirst) fmt();
    return b;
}

std::optional<double> wavOf(const std::vector<uint8_t>& b, std::string& error) { return wavLength(b, b.size(), error); }

}  // namespace

TEST(ClipLength, ReadsTheLengthOfRealClipsWhateverTheirRateAndChannels) {
    struct Case {
        const char* file;
        double seconds;
    };
    // Made by make_clips.sh beside them; sox says these are their lengths.
    const Case cases[] = {
        {"tone_500ms.wav", 0.5},
        {"chord_250ms_stereo.wav", 0.25},
        {"tone_1250ms.ogg", 1.25},
        {"chord_300ms_stereo.ogg", 0.3},
    };
    for (const auto& c : cases) {
        std::string error;
        auto len = clipFileLength(kAudio + c.file, error);
        ASSERT_TRUE(len) << c.file << ": " << error;
        EXPECT_NEAR(*len, c.seconds, 1e-3) << c.file;
    }
}

TEST(ClipLength, WavLengthFollowsTheDataChunkAndTheBytesThatAreReallyThere) {
    struct Case {
        const char* what;
        WavShape shape;
        double seconds;
    };
    // Seconds are the bytes present divided by byteRate. The stereo case gives 16000 / 64000 =
    // 0.25, where rate * channels * 2 would give 0.5; the placeholder case counts its 8000 real
    // bytes, 8000 / 16000 = 0.5.
    const Case cases[] = {
        {"plain", {}, 1.0},
        {"stereo at 4x the byte rate", {2, 8000, 64000, 16000, 16000}, 0.25},
        {"an odd chunk before the data", {.extraChunk = true}, 1.0},
        // A recorder that was cut off leaves a placeholder size behind.
        {"placeholder size", {.declaredData = 0xffffffffu, .actualData = 8000}, 0.5},
        {"cut short", {.declaredData = 16000, .actualData = 4000}, 0.25},
    };
    for (const auto& c : cases) {
        std::string error;
        auto len = wavOf(makeWav(c.shape), error);
        ASSERT_TRUE(len) << c.what << ": " << error;
        EXPECT_NEAR(*len, c.seconds, 1e-9) << c.what;
    }
}

TEST(ClipLength, BadFilesAreRefusedWithAReason) {
    std::vector<uint8_t> noRate = makeWav({.byteRate = 0});
    std::vector<uint8_t> dataFirst = makeWav({.fmtFirst = false});
    std::vector<uint8_t> headerOnly = makeWav({});
    // 12 bytes hold RIFF, the size and WAVE, with no chunk after them. The text below is 12 bytes
    // long as well, so only its content sets it apart.
    headerOnly.resize(12);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    std::vector<uint8_t> empty;
    for (auto* bytes : {&noRate, &dataFirst, &headerOnly, &text, &empty}) {
        std::string error;
        EXPECT_FALSE(wavOf(*bytes, error));
        EXPECT_FALSE(error.empty());
    }

    // An Ogg stream of another codec is not taken for Vorbis.
    std::vector<uint8_t> ogg = readFile(kAudio + "tone_1250ms.ogg");
    ASSERT_GT(ogg.size(), 64u);
    auto codec = std::search(ogg.begin(), ogg.end(), std::begin("\x01vorbis"), std::end("\x01vorbis") - 1);
    ASSERT_NE(codec, ogg.end());
    // Six characters and the closing NUL make 7 bytes, the length of the marker they replace, so
    // nothing after it moves.
    std::memcpy(&*codec, "\x01opus!", 7);
    std::string error;
    EXPECT_FALSE(oggVorbisLength(ogg, ogg, error));
    EXPECT_NE(error.find("not Vorbis"), std::string::npos) << error;

    for (const char* path : {"missing.ogg", "make_clips.sh"}) {
        error.clear();
        EXPECT_FALSE(clipFileLength(kAudio + path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(ClipLength, ACutOggReportsWhatItStillHolds) {
    std::vector<uint8_t> ogg = readFile(kAudio + "tone_1250ms.ogg");
    std::vector<uint8_t> half(ogg.begin(), ogg.begin() + long(ogg.size() / 2));
    std::string error;
    auto len = oggVorbisLength(half, half, error);
    ASSERT_TRUE(len) << error;
    // What is left depends on where the cut falls in the stream, so only the bounds are checked.
    EXPECT_GE(*len, 0.0);
    EXPECT_LT(*len, 1.25);
}
