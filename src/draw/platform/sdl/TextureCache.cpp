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
    e.width = surface->w;
    e.height = surface->h;
    if (keepPixels_) {
        if (!keepPixels(e, std::move(surface))) error = "cannot convert the image " + file + ": " + SDL_GetError();
        return e;
    }
    if (!makeTexture(e, surface.get())) error = "cannot make a texture of " + file + ": " + SDL_GetError();
    return e;
}

bool TextureCache::keepPixels(Entry& e, SurfacePtr decoded) {
    SDL_Surface* d = decoded.get();
    if (d->format->format == SDL_PIXELFORMAT_ARGB8888) {
        e.pixels = std::move(decoded);
        return true;
    }
    if (d->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(d)) {
        e.pixels.reset(SDL_ConvertSurfaceFormat(d, SDL_PIXELFORMAT_ARGB8888, 0));
        return e.pixels != nullptr;
    }
    // A picture with alpha decodes with red and blue the other way round.
    // Swapping them where they lie spares a second full-size copy, which
    // for the largest picture is the peak of the game's memory.
    for (int y = 0; y < d->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(d->pixels) + size_t(y) * size_t(d->pitch));
        for (int x = 0; x < d->w; ++x) {
            const Uint32 v = row[x];
            row[x] = (v & 0xff00ff00u) | ((v & 0x00ff0000u) >> 16) | ((v & 0x000000ffu) << 16);
        }
    }
    e.pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(d->pixels, d->w, d->h, 32, d->pitch, SDL_PIXELFORMAT_ARGB8888));
    if (!e.pixels) return false;
    e.decoded = std::move(decoded);
    return true;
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
