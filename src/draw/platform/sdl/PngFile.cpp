#include "platform/sdl/PngFile.h"

#include <SDL_image.h>

#include "platform/sdl/SdlHandles.h"

namespace cf {

bool writeFramePng(SDL_Surface* frame, const std::string& path, std::string& error) {
    if (!frame) {
        error = "no frame to write";
        return false;
    }
    // A frame is opaque: no alpha channel in the file.
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) {
        error = std::string("cannot convert the frame: ") + SDL_GetError();
        return false;
    }
    // Closing is checked too: a full disk shows only when the last bytes go out.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    const bool written = IMG_SavePNG_RW(rgb.get(), file, 0) == 0;
    if (!written) error = "cannot write " + path + ": " + IMG_GetError();
    if (SDL_RWclose(file) != 0 && written) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return written;
}

}  // namespace cf
