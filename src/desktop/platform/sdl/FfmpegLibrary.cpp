/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers from them. The
 * first call to ffmpegLibrary does the loading, and later calls return the same table or the same
 * error.
 */
#include "platform/sdl/FfmpegLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace cf {

namespace {

// Two steps, so that the version macro becomes its number before # quotes it: a major version of
// 59 gives "libavutil.so.59", where one step would quote the macro's name.
#define CF_STR2(x) #x
#define CF_STR(x) CF_STR2(x)
// The versions the program was built against, as the system names them.
constexpr const char* kLibraries[] = {
    "libavutil.so." CF_STR(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." CF_STR(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." CF_STR(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." CF_STR(LIBAVFORMAT_VERSION_MAJOR),
};
#undef CF_STR
#undef CF_STR2

struct Loaded {
    FfmpegLibrary functions;
    std::string error;
    bool ok = false;
};

Loaded load() {
    Loaded l;
    void* handles[std::size(kLibraries)] = {};
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        // Kept open for the rest of the program: a decoder may run until it ends.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            l.error = std::string("cannot load ") + kLibraries[i] + (why ? std::string(": ") + why : std::string());
            return l;
        }
    }
    // Searches the libraries in order. A missing function does not stop the search for the rest,
    // but only the first one is named in the error.
    auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* f = dlsym(h, name)) return f;
        if (l.error.empty()) l.error = std::string("the video libraries lack ") + name;
        return nullptr;
    };
#define CF_FFMPEG_FIND(name) l.functions.name = reinterpret_cast<decltype(&::name)>(find(#name));
    CF_FFMPEG_FUNCTIONS(CF_FFMPEG_FIND)
#undef CF_FFMPEG_FIND
    l.ok = l.error.empty();
    return l;
}

}  // namespace

const FfmpegLibrary* ffmpegLibrary(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    // A failure is remembered too: the libraries are not tried again until the program restarts.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace cf
