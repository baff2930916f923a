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
    if (IMG_SavePNG(rgb.get(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace cf
