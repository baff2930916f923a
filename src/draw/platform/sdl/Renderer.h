#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/sdl/BakedSprites.h"
#include "platform/sdl/DirtyRegion.h"
#include "platform/sdl/DisplayList.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/StillLayers.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace cf {

class Engine;
class GameObject;
class Image;
class RawImage;
class Label;
class ProgressBar;
class QuadPlacement;
struct Quad;

// The dark blue-grey behind everything.
inline constexpr Color32 kBackground{0x14, 0x18, 0x21, 0xff};
// The keyboard focus ring: a bright band inside a dark edge.
inline constexpr Color32 kFocusRing{0xff, 0xd6, 0x4a, 0xff};
inline constexpr Color32 kFocusRingEdge{0x10, 0x12, 0x1c, 0xff};

// Draws an engine's UI model onto an SDL renderer whose logical size is the
// engine's screen: every active object in draw order, each graphic on its
// rectangle, turned about its pivot, with its alpha and tint.
class Renderer {
public:
    // Draws onto `target`, which it does not own and which must outlive it.
    // `canvas`, when given, is the surface a software `target` draws into:
    // baked sprites are then blitted straight onto it, SDL's fastest path.
    explicit Renderer(SDL_Renderer* target, SDL_Surface* canvas = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Sprite and texture paths are read under this folder.
    void setContentDir(const std::string& dir);
    // Output pixels per screen pixel: text is rasterised this much finer so
    // that it stays sharp on a high-DPI window.
    void setRasterScale(float scale);

    // Fills the target with the background colour.
    void clear();
    // Fills the whole target, bars beside the screen included, with the
    // colour of the scene's backdrop (the first thing drawn, when it covers
    // the screen), so that no bar of another colour shows.
    void clear(Engine& engine);
    // That colour: the backdrop's (else the background's) under every plain
    // veil laid over the whole screen.
    Color32 barColour(Engine& engine);
    // Draws one frame of the engine's objects over what is there.
    void draw(Engine& engine);
    // A whole frame on a target the size of the screen: the clear is left
    // out where the first thing drawn covers the screen opaquely.
    void drawFrame(Engine& engine);
    // The same frame on a target that keeps its pixels from the last one
    // drawn here (a software canvas): only where the picture changed is
    // cleared and drawn again, each part of the frame that reaches there
    // in order, to the pixels a whole frame gives. Returns where.
    const DirtyRegion& drawChanges(Engine& engine);
    // What the last frame drew, in order.
    const DisplayList& shown() const { return shown_; }
    // True when the first object drawn is a plain opaque fill over the
    // whole screen (the backgrounds of the menu and the game).
    bool coversScreen(Engine& engine);
    // That fill (the scene's backdrop), or null.
    const Image* backdrop(Engine& engine);
    // The object's image when it is a plain fill (no picture) over the whole
    // screen, at any alpha; null otherwise.
    static const Image* plainFillOverScreen(Engine& engine, const GameObject& obj);
    // Equal on two frames when they would draw the same picture.
    uint64_t pictureFingerprint(Engine& engine) const;

    // A picture made at run time (a video frame), shown by raw images whose
    // `liveTexture` names it. `rgba` holds w*h pixels of 4 bytes, top row first.
    void setLiveTexture(const std::string& name, const uint8_t* rgba, int w, int h);
    void removeLiveTexture(const std::string& name);
    // Uploads the engine's new live pictures (LivePictures) and drops the
    // ones that went; draw() starts with it.
    void syncLivePictures(Engine& engine);

    TextCache& textCache() { return text_; }
    const BakedSprites& bakedSprites() const { return baked_; }

private:
    struct Live {
        TexturePtr texture;
        int width = 0, height = 0;
        uint64_t version = 0;  // grows with each picture put in
    };

    // Makes the list of what a frame draws (loading pictures and texts as
    // needed), then carries it out, all of it or what reaches `clip`.
    void record(Engine& e, DisplayList& list);
    // From the item `from` on.
    void replay(const DisplayList& list, const SDL_Rect* clip, size_t from = 0);
    void run(const DrawOp& op);
    void emit(const DrawOp& op, uint64_t content) { recording_->add(op, content); }
    // Ends a frame: caches drop what went unused.
    void endFrame(Engine& e);

    void drawImage(Engine& e, const Image& img, const QuadPlacement& at, float alpha);
    void drawRawImage(Engine& e, const RawImage& img, const QuadPlacement& at, float alpha);
    void drawLabel(Engine& e, const Label& label, const QuadPlacement& at, float alpha);
    void drawProgressBar(const ProgressBar& bar, const QuadPlacement& at, float alpha);
    void drawFocusRing(const Quad& around, float alpha);
    void fill(Color32 c);
    // A picture (or, with a null texture, a plain fill) over the box
    // [x, x+w] x [y, y+h] of the rectangle, showing `src` of the texture,
    // whose pixels `content` names.
    void copy(SDL_Texture* texture, uint64_t content, const SDL_Rect* src, const QuadPlacement& at, float x, float y,
              float w, float h, Color tint, float alpha);
    // The same for a sprite on a software target, from its baked copy.
    void copyBaked(const std::string& name, const TextureCache::Entry& sprite, const SDL_Rect& src,
                   const QuadPlacement& at, float x, float y, float w, float h, Color tint, float alpha);
    void report(Engine& e, std::string& error);

    // Software canvas only: blends `picture` 1:1 onto the canvas at `dst`,
    // after whatever the renderer has queued.
    void blit(SDL_Surface* picture, uint64_t content, SDL_Rect dst, Uint8 alpha);

    SDL_Renderer* target_;
    SDL_Surface* canvas_;
    // SDL's software renderer: sprites and text are baked in their tint.
    bool software_;
    TextureCache textures_;
    TextCache text_;
    BakedSprites baked_;
    TexturePtr white_;  // one pixel, for fills that turn
    std::unordered_map<std::string, Live> live_;
    std::unordered_map<std::string, uint64_t> uploaded_;  // serial of each live picture uploaded
    float rasterScale_ = 1;
    unsigned long liveUpdates_ = 0;  // grows with every new live picture
    int screenHeight_ = 0;
    DisplayList* recording_ = nullptr;
    DisplayList shown_, next_;
    bool shownValid_ = false;  // the target still holds what `shown_` drew
    DirtyRegion changed_;
    std::unique_ptr<StillLayers> still_;  // on a software canvas
    const SDL_Rect* clip_ = nullptr;      // while replaying
};

}  // namespace cf
