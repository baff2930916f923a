#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace cf {

// The video decoder's libraries, loaded when the first clip is decoded
// rather than with the program: they and what they pull in are some 13 MB
// of a running game that shows no video.
// clang-format off
#define CF_FFMPEG_FUNCTIONS(X)                                                                            \
    X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref) X(av_packet_alloc)        \
    X(av_packet_free) X(av_packet_unref) X(av_read_frame) X(av_seek_frame) X(av_strerror)                \
    X(avcodec_alloc_context3) X(avcodec_flush_buffers) X(avcodec_free_context) X(avcodec_open2)           \
    X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_send_packet)                      \
    X(avformat_close_input) X(avformat_find_stream_info) X(avformat_open_input) X(sws_freeContext)        \
    X(sws_getCachedContext) X(sws_scale)
// clang-format on

struct FfmpegLibrary {
#define CF_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    CF_FFMPEG_FUNCTIONS(CF_FFMPEG_POINTER)
#undef CF_FFMPEG_POINTER
};

// The loaded functions, or null with `error` saying what is missing. Loaded
// once for the whole program; safe from any thread.
const FfmpegLibrary* ffmpegLibrary(std::string& error);

}  // namespace cf
