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
    // With `keepPixels`, each entry keeps its decoded pixels (for baking
    // scaled copies on a software target) and makes a texture of them only
    // when one is asked for: a second copy of every picture is memory a
    // software target does not need.
    explicit TextureCache(SDL_Renderer* renderer, bool keepPixels = false)
        : renderer_(renderer), keepPixels_(keepPixels) {}
    void setContentDir(std::string dir);

    struct Entry {
        TexturePtr texture;  // without kept pixels; null when the file could not be used
        SurfacePtr pixels;   // ARGB8888, when pixels are kept
        SurfacePtr decoded;  // owns the pixels of `pixels` when they were converted where they lay
        int width = 0, height = 0;
        bool usable() const { return texture || pixels; }
    };
    // The picture of a path under the content folder. On the first failure
    // for a path `error` says why; afterwards it stays empty.
    const Entry& get(const std::string& contentPath, std::string& error);
    // Its texture, made from the kept pixels when there are some.
    SDL_Texture* texture(const std::string& contentPath, std::string& error);
    size_t size() const { return entries_.size(); }

private:
    bool makeTexture(Entry& e, SDL_Surface* from);
    static bool keepPixels(Entry& e, SurfacePtr decoded);

    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::string contentDir_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace cf
