/*
 * Turns text into pixels once per distinct key and hands out the cached result. get() looks the
 * key up, and on a miss takes a font from font(), rasterises, and stores either a texture or the
 * surface, from which texture() can make one later. Each get() stamps the entry with frame_, and
 * endFrame() advances that counter and drops entries with old stamps, so a pointer from get()
 * should not be kept across frames.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "platform/Fingerprint.h"

namespace cf {

// Each field of the key goes in; one left out would give texts with different pixels the same
// identity.
uint64_t identityOf(const TextKey& k) {
    Fingerprint f;
    f.add(std::string_view(k.text));
    f.add(k.bold);
    f.add(k.pixelSize);
    f.add(k.wrapWidth);
    f.add(int(k.align));
    f.addWords(k.color);
    return f.value();
}

TextCache::TextCache(SDL_Renderer* renderer, bool keepSurfaces) : renderer_(renderer), keepSurfaces_(keepSurfaces) {
    ttfReady_ = TTF_Init() == 0;
}

TextCache::~TextCache() {
    // Textures and fonts go before the library that made them.
    texts_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(bool bold, int pixelSize, std::string& error) {
    auto key = std::make_pair(bold, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    const char* file = bold ? kFontBold : kFontRegular;
    FontPtr f(ttfReady_ ? TTF_OpenFont(file, pixelSize) : nullptr);
    if (!f) {
        // One flag serves all fonts, so only the first failure fills `error`. The failure itself
        // is not cached, and the next call tries to open the file again.
        if (!fontReported_) {
            error =
                std::string("cannot open the font ") + file + ": " + TTF_GetError() + " (install fonts-dejavu-core)";
            fontReported_ = true;
        }
        return nullptr;
    }
    TTF_Font* raw = f.get();
    fonts_.emplace(key, std::move(f));
    return raw;
}

const TextCache::Text* TextCache::get(const TextKey& key, std::string& error) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.drawable() ? &it->second : nullptr;
    }
    TTF_Font* f = font(key.bold, key.pixelSize, error);
    if (!f) return nullptr;
    // The alignment is a setting of the font, which texts of the same weight and size share, so it
    // is set before each rasterisation.
    TTF_SetFontWrappedAlign(f, key.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : key.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
    ++rasterisations_;
    // A negative wrap width becomes 0, as the cast would turn -1 into 4294967295.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(),
                                                      SDL_Color{key.color.r, key.color.g, key.color.b, 255},
                                                      Uint32(std::max(0, key.wrapWidth))));
    Text t;
    t.identity = identityOf(key);
    t.lastUsed = frame_;
    if (surface) {
        t.width = surface->w;
        t.height = surface->h;
        if (!keepSurfaces_) makeTexture(t, surface.get());
        else {
            // Text is mostly clear pixels, which a run-length coded blit skips.
            SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(surface.get(), 1);
            t.surface = std::move(surface);
        }
    }
    // A text that cannot be rasterised (an invalid UTF-8 string, say) is
    // cached as empty, so it is not tried again every frame.
    auto [pos, _] = texts_.emplace(key, std::move(t));
    // References to unordered_map elements survive a rehash, so this pointer holds until the entry
    // is erased.
    return pos->second.drawable() ? &pos->second : nullptr;
}

void TextCache::makeTexture(const Text& t, SDL_Surface* from) {
    t.texture.reset(SDL_CreateTextureFromSurface(renderer_, from));
    if (!t.texture) return;
    SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
}

SDL_Texture* TextCache::texture(const Text& t) {
    if (!t.texture && t.surface) makeTexture(t, t.surface.get());
    return t.texture.get();
}

void TextCache::endFrame() {
    ++frame_;
    // A text last used in frame 5 is still kept when frame_ is 125 and goes at 126.
    std::erase_if(texts_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace cf
