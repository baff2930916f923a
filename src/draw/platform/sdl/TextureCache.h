#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace cf {

// Pictures from the content folder as textures of one renderer, read once
// per path. A file that cannot be read is remembered too, so it is reported
// once and not read again every frame.
class TextureCache {
public:
    // With `keepPixels`, each entry also keeps its decoded pixels (for
    // baking scaled copies on a software target).
    explicit TextureCache(SDL_Renderer* renderer, bool keepPixels = false)
        : renderer_(renderer), keepPixels_(keepPixels) {}
    void setContentDir(std::string dir);

    struct Entry {
        TexturePtr texture;  // null when the file could not be used
        SurfacePtr pixels;   // ARGB8888, when pixels are kept
        int width = 0, height = 0;
    };
    // The texture of a path under the content folder. On the first failure
    // for a path `error` says why; afterwards it stays empty.
    const Entry& get(const std::string& contentPath, std::string& error);
    size_t size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::string contentDir_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace cf
