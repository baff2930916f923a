/*
 * Plays clips by splitting the work between one decoding thread per clip and the main thread.
 * prepare starts the thread, which queues RGBA frames with their times; play starts the clip's
 * clock; update advances it, takes the newest due frame and stores it in the shared pictures under
 * the name that texture returns. The queue, the flags and the error text are shared under one
 * mutex, and a condition variable wakes the thread for room, a restart or a stop. play does
 * nothing until the clip is prepared, and it rewinds a clip that has ended.
 */
#include "platform/sdl/FfmpegVideoDevice.h"

#include "platform/sdl/FfmpegLibrary.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace cf {

namespace {
// Frames decoded ahead of the clock: enough to ride out a slow frame,
// little enough to keep the memory small.
constexpr size_t kAhead = 3;

// Only once a decoder has found the libraries loaded.
const FfmpegLibrary& ff() {
    std::string unused;
    return *ffmpegLibrary(unused);
}

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff().av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

// One clip's decoding thread. It fills a short queue of RGBA frames with
// their times; the main thread takes them as its clock passes them, and asks
// for a restart from the beginning when the clip is to play again.
class FfmpegVideoDevice::Decoder {
public:
    // Rows are packed without padding, so rgba holds width * height * 4 bytes.
    struct Frame {
        double seconds = 0;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    explicit Decoder(std::string file) : file_(std::move(file)) {
        thread_ = std::thread([this] { run(); });
    }
    // The flag is set under the lock so that a worker about to wait cannot miss it. The join can
    // last as long as the decoding call in progress.
    ~Decoder() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

    // The first frame is there, or the clip ended or failed before one came.
    bool ready() const {
        std::lock_guard lock(m_);
        return !queue_.empty() || ended_ || !error_.empty();
    }
    // Stays false while decoded frames are still queued, even after the decoder reached the end,
    // so the tail of the clip is shown before update stops it.
    bool finished() const {
        std::lock_guard lock(m_);
        return queue_.empty() && (ended_ || !error_.empty());
    }
    std::string error() const {
        std::lock_guard lock(m_);
        return error_;
    }
    // The newest frame due at `seconds`, if a new one is.
    bool take(double seconds, Frame& out) {
        // Frames that are already late are skipped. With frames at 0, 0.04 and 0.08 and a clock of
        // 0.05, the first two leave the queue, the one at 0.04 is returned and the one at 0.08
        // stays.
        bool got = false;
        {
            std::lock_guard lock(m_);
            while (!queue_.empty() && queue_.front().seconds <= seconds) {
                out = std::move(queue_.front());
                queue_.pop_front();
                got = true;
            }
        }
        if (got) cv_.notify_all();
        return got;
    }
    // Clearing ended_ here, and not in the worker, makes finished() false at once; otherwise the
    // next update would stop the clip before its first new frame arrived.
    void restart() {
        {
            std::lock_guard lock(m_);
            queue_.clear();
            restart_ = true;
            ended_ = false;
        }
        cv_.notify_all();
    }

private:
    // Takes the mutex itself, so the caller must not hold it. The error is not cleared again: a
    // failed clip stays failed.
    void fail(const std::string& why) {
        std::lock_guard lock(m_);
        error_ = why;
    }
    // Waits for room in the queue or a request; false when told to stop.
    bool waitForRoom() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return stop_ || restart_ || queue_.size() < kAhead; });
        return !stop_;
    }
    // The lock is released between the wait and the push, but only this thread adds frames, so the
    // room found cannot be used up in between.
    bool push(Frame f) {
        if (!waitForRoom()) return false;
        std::lock_guard lock(m_);
        if (restart_) return true;  // from a pass that was asked to start over
        queue_.push_back(std::move(f));
        return true;
    }

    void run() {
        std::string why;
        if (!ffmpegLibrary(why)) {
            fail("cannot be played (" + why + ")");
            return;
        }
        AVFormatContext* format = nullptr;
        // A failed open leaves no context behind, so there is nothing to close on this path.
        if (int r = ff().avformat_open_input(&format, file_.c_str(), nullptr, nullptr); r < 0) {
            fail("cannot be opened (" + avError(r) + ")");
            return;
        }
        decode(format);
        ff().avformat_close_input(&format);
    }

    void decode(AVFormatContext* format) {
        if (int r = ff().avformat_find_stream_info(format, nullptr); r < 0)
            return fail("cannot be read (" + avError(r) + ")");
        const AVCodec* codec = nullptr;
        const int stream = ff().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream < 0 || !codec) return fail("has no video stream that can be decoded");
        AVCodecContext* ctx = ff().avcodec_alloc_context3(codec);
        AVFrame* frame = ff().av_frame_alloc();
        AVPacket* packet = ff().av_packet_alloc();
        SwsContext* sws = nullptr;
        // Each failure falls through to the frees below, which accept null pointers, so a partly
        // finished setup is released as well.
        if (!ctx || !frame || !packet) fail("out of memory");
        else if (int r = ff().avcodec_parameters_to_context(ctx, format->streams[stream]->codecpar); r < 0)
            fail("has a video stream that cannot be set up (" + avError(r) + ")");
        else if (int r2 = ff().avcodec_open2(ctx, codec, nullptr); r2 < 0)
            fail("cannot be decoded (" + avError(r2) + ")");
        else loop(format, stream, ctx, frame, packet, sws);
        ff().sws_freeContext(sws);
        ff().av_packet_free(&packet);
        ff().av_frame_free(&frame);
        ff().avcodec_free_context(&ctx);
    }

    void loop(AVFormatContext* format, int stream, AVCodecContext* ctx, AVFrame* frame, AVPacket* packet,
              SwsContext*& sws) {
        const AVRational base = format->streams[stream]->time_base;
        bool draining = false;
        long frames = 0;  // decoded since the start
        for (;;) {
            {
                std::unique_lock lock(m_);
                // After the end the thread sleeps here instead of exiting, which lets a replay
                // reuse the open file and decoder.
                if (ended_) cv_.wait(lock, [this] { return stop_ || restart_; });
                if (stop_) return;
                if (restart_) {
                    restart_ = false;
                    lock.unlock();
                    // Back to the start; the decoder forgets what it held.
                    ff().av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
                    // This also takes the decoder out of its drained state; without it, new
                    // packets would be refused after the end of the file.
                    ff().avcodec_flush_buffers(ctx);
                    draining = false;
                    frames = 0;
                }
            }
            if (!draining) {
                int r = ff().av_read_frame(format, packet);
                if (r == AVERROR_EOF) {
                    draining = true;
                    // A null packet tells the decoder that no more input comes, so it gives out
                    // the frames it still holds and then reports the end.
                    ff().avcodec_send_packet(ctx, nullptr);
                } else if (r < 0) {
                    return fail("stopped reading (" + avError(r) + ")");
                } else {
                    // Packets of other streams, such as sound, are read and dropped.
                    if (packet->stream_index == stream) r = ff().avcodec_send_packet(ctx, packet);
                    ff().av_packet_unref(packet);
                    if (r < 0 && r != AVERROR(EAGAIN)) return fail("cannot be decoded (" + avError(r) + ")");
                }
            }
            for (;;) {
                // One packet can yield no frame or several, so frames are taken until the decoder
                // asks for more input.
                int r = ff().avcodec_receive_frame(ctx, frame);
                if (r == AVERROR(EAGAIN)) break;
                if (r == AVERROR_EOF) {
                    // A clip that never gave a picture is broken, not short.
                    if (frames == 0) return fail("has no frames that can be decoded");
                    std::lock_guard lock(m_);
                    ended_ = true;
                    break;
                }
                if (r < 0) return fail("cannot be decoded (" + avError(r) + ")");
                Frame f;
                f.width = frame->width;
                f.height = frame->height;
                // A frame without a time counts as time 0 and is due at once. Otherwise ticks are
                // scaled by the time base: 512 ticks of 1/12800 s are 0.04 s.
                const int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
                f.seconds = double(pts) * av_q2d(base);
                // The converter is reused while size and format stay the same and replaced when
                // they change. It is held by reference so that decode frees the latest one.
                sws = ff().sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format),
                                                frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                                nullptr, nullptr);
                if (!sws) return fail("has frames that cannot be converted");
                f.rgba.resize(size_t(f.width) * size_t(f.height) * 4);
                uint8_t* planes[1] = {f.rgba.data()};
                // Four bytes a pixel: a 640 by 360 frame has rows of 2560 bytes and takes 921600
                // bytes in all.
                const int strides[1] = {f.width * 4};
                ff().sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
                ff().av_frame_unref(frame);
                ++frames;
                if (!push(std::move(f))) return;
            }
        }
    }

    std::string file_;
    // Guards the queue, the three flags and the error text; file_ is not changed once the thread
    // runs.
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<Frame> queue_;
    bool stop_ = false, restart_ = false, ended_ = false;
    std::string error_;
    std::thread thread_;
};

FfmpegVideoDevice::FfmpegVideoDevice(std::string contentDir, std::shared_ptr<LivePictures> pictures, Log log)
    : contentDir_(std::move(contentDir)), pictures_(std::move(pictures)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

// Defined here because destroying the players needs the complete Decoder type, which the header
// only declares.
FfmpegVideoDevice::~FfmpegVideoDevice() = default;

// Only records the path; a missing file shows up as an error after prepare. Numbers are not reused
// after close.
int FfmpegVideoDevice::open(const std::string& contentPath) {
    players_[next_].path = contentPath;
    return next_++;
}

void FfmpegVideoDevice::close(int player) {
    // The decoder's thread ends with it.
    players_.erase(player);
    if (pictures_) pictures_->remove(texture(player));
}

// A second call changes nothing, so callers may prepare before each replay. A failed decoder is
// kept as well and not retried.
void FfmpegVideoDevice::prepare(int player) {
    auto it = players_.find(player);
    if (it == players_.end() || it->second.decoder) return;
    it->second.decoder = std::make_unique<Decoder>(contentDir_ + "/" + it->second.path);
}

// Also true for a clip that failed, so that nobody waits for a frame that will not come; play then
// refuses it.
bool FfmpegVideoDevice::isPrepared(int player) const {
    auto it = players_.find(player);
    return it != players_.end() && it->second.decoder && it->second.decoder->ready();
}

void FfmpegVideoDevice::play(int player) {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    Player& p = it->second;
    if (p.playing || !p.decoder || !p.decoder->ready() || !p.decoder->error().empty()) return;
    // A clip that played to its end starts again from the beginning.
    if (p.decoder->finished()) p.decoder->restart();
    p.playing = true;
    p.clock = 0;
}

bool FfmpegVideoDevice::isPlaying(int player) const {
    auto it = players_.find(player);
    return it != players_.end() && it->second.playing;
}

std::string FfmpegVideoDevice::texture(int player) const { return "video" + std::to_string(player); }

void FfmpegVideoDevice::report(int id, Player& p) {
    (void)id;
    // update comes here on each pass for a failed clip, so this flag keeps the log to one line.
    if (p.reported) return;
    p.reported = true;
    log_("video " + p.path + ": " + p.decoder->error() + "; the slides go on without it");
}

void FfmpegVideoDevice::update(double unscaledDelta) {
    for (auto& [id, p] : players_) {
        if (!p.decoder) continue;
        // Checked before playing, so a clip that fails is reported even if it was only prepared.
        // Frames still queued at that moment are not shown.
        if (!p.decoder->error().empty()) {
            report(id, p);
            p.playing = false;
            continue;
        }
        if (!p.playing) continue;
        p.clock += unscaledDelta;
        Decoder::Frame f;
        if (p.decoder->take(p.clock, f) && pictures_) pictures_->set(texture(id), f.width, f.height, std::move(f.rgba));
        // Set in the same update that takes the last frame, so isPlaying turns false and the
        // caller can start the clip again.
        if (p.decoder->finished()) p.playing = false;
    }
}

}  // namespace cf
