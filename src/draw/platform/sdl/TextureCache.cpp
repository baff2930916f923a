#include "platform/sdl/TextureCache.h"

#include <SDL_image.h>

#include "platform/content/ImageHeader.h"

namespace cf {

void TextureCache::setContentDir(std::string dir) {
    if (dir == contentDir_) return;
    contentDir_ = std::move(dir);
    entries_.clear();
}

const TextureCache::Entry& TextureCache::get(const std::string& contentPath, std::string& error) {
    auto it = entries_.find(contentPath);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_[contentPath];
    std::string file = contentDir_.empty() ? contentPath : contentDir_ + "/" + contentPath;
    // The content check has seen the header already; the file may have been
    // replaced since, and a decoder allocates for whatever size it claims.
    if (auto problem = imageProblem(file)) {
        error = "cannot read the image " + file + ": expected " + problem->expected + ", found " + problem->found;
        return e;
    }
    SurfacePtr surface(IMG_Load(file.c_str()));
    if (!surface) {
        error = "cannot read the image " + file + ": " + IMG_GetError();
        return e;
    }
    if (keepPixels_) {
        e.pixels.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!e.pixels) {
            error = "cannot convert the image " + file + ": " + SDL_GetError();
            return e;
        }
    } else if (!makeTexture(e, surface.get())) {
        error = "cannot make a texture of " + file + ": " + SDL_GetError();
        return e;
    }
    e.width = surface->w;
    e.height = surface->h;
    return e;
}

bool TextureCache::makeTexture(Entry& e, SDL_Surface* from) {
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, from));
    if (!e.texture) return false;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    return true;
}

SDL_Texture* TextureCache::texture(const std::string& contentPath, std::string& error) {
    get(contentPath, error);
    Entry& e = entries_[contentPath];
    if (!e.texture && e.pixels && !makeTexture(e, e.pixels.get()))
        error = "cannot make a texture of " + contentPath + ": " + SDL_GetError();
    return e.texture.get();
}

}  // namespace cf
