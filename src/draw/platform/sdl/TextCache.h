#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace cf {

inline constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

enum class TextAlign { Left, Center, Right };

// Everything that changes the pixels of a piece of text. Where tinting as it
// draws is cheap (a GPU) text is rasterised white and tinted then, so a
// colour animation never rasterises again; on a software target, where
// tinting is slow, the colour is rasterised in. Alpha is always applied as
// it draws.
struct TextKey {
    std::string text;
    bool bold = false;
    int pixelSize = 16;
    int wrapWidth = 0;  // pixels; 0 breaks at newlines only
    TextAlign align = TextAlign::Center;
    Color32 color{255, 255, 255, 255};
    bool operator==(const TextKey&) const = default;
};

// One word for everything in the key: the cache's hash, and what names a
// text's pixels in a display list.
uint64_t identityOf(const TextKey& key);

struct TextKeyHash {
    size_t operator()(const TextKey& k) const { return size_t(identityOf(k)); }
};

// Rasterising text is slow, so each distinct text is rasterised once and
// kept while it is drawn; what has not been drawn for a while is dropped.
class TextCache {
public:
    // With `keepSurfaces`, each text also keeps its pixels, run-length coded,
    // for blitting straight onto a software canvas.
    explicit TextCache(SDL_Renderer* renderer, bool keepSurfaces = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        // With kept surfaces the texture is made only when a text is drawn
        // scaled or turned: most text is blitted and needs no second copy.
        mutable TexturePtr texture;
        SurfacePtr surface;         // only when surfaces are kept
        int width = 0, height = 0;  // pixels
        uint64_t identity = 0;      // identityOf its key
        long lastUsed = 0;
        bool drawable() const { return texture || surface; }
    };
    // A text, rasterised now if it is not cached. Null for an empty text, or
    // when the font cannot be opened (`error` says why, once).
    const Text* get(const TextKey& key, std::string& error);
    // Its texture, made from the kept surface the first time one is needed.
    SDL_Texture* texture(const Text& t);
    // Ends a frame: texts not drawn during the last kKeepFrames frames go.
    void endFrame();

    static constexpr long kKeepFrames = 120;
    size_t size() const { return texts_.size(); }
    long rasterisations() const { return rasterisations_; }

private:
    TTF_Font* font(bool bold, int pixelSize, std::string& error);
    void makeTexture(const Text& t, SDL_Surface* from);

    SDL_Renderer* renderer_;
    bool keepSurfaces_;
    bool ttfReady_ = false;
    bool fontReported_ = false;
    std::map<std::pair<bool, int>, FontPtr> fonts_;
    std::unordered_map<TextKey, Text, TextKeyHash> texts_;
    long frame_ = 0;
    long rasterisations_ = 0;
};

}  // namespace cf
