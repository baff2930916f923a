/*
 * Turns the engine's drawn objects into a list of SDL draw operations and then carries the list
 * out, so that a frame can be drawn whole or just inside the rectangles that changed. record()
 * uploads live pictures, then walks the objects in draw order; the draw functions append
 * operations to the list that recording_ points at, and replay() runs them. shown_ holds the last
 * frame's list and shownValid_ says whether the target still shows it, which drawChanges() relies
 * on to compare two frames. endFrame() comes after the replay, because the recorded operations
 * point at textures and surfaces that the caches hold.
 */
#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Engine.h"
#include "platform/Fingerprint.h"
#include "platform/sdl/QuadPlacement.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/PictureFingerprint.h"
#include "platform/video/LivePictures.h"

namespace cf {

namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// A renderer that cannot be queried counts as not software.
bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The pixels of pictures named by a path or by what a text is.
uint64_t nameOf(std::string_view name, uint64_t salt = 0) {
    // The salt tells apart pictures shown under one name: a live texture passes its version, so a
    // new video frame gets a new value though its name stays the same.
    Fingerprint f;
    f.add(name);
    f.add(salt);
    return f.value();
}

// The one-pixel white picture turned fills are drawn with.
constexpr uint64_t kWhitePicture = 1;
// The focus ring's item, which no graphic's key can be by chance.
constexpr uint64_t kFocusRingItem = 0;

// The index counts all components of the object, disabled ones too, so switching one off does not
// change the keys of the others.
uint64_t itemKey(ObjectId id, size_t component) {
    Fingerprint f;
    f.addWords(id);
    f.add(uint64_t(component));
    return f.value() | 1;  // never the focus ring's
}

// Any other name, the empty one included, means centred.
TextAlign alignOf(const std::string& name) {
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Center;
}

}  // namespace

// Members are initialised in the order the class declares them, so software_ must stay declared
// ahead of textures_, which is built from it. With a canvas the baked sprites get no renderer, and
// copyBaked() uses their surfaces instead of textures.
Renderer::Renderer(SDL_Renderer* target, SDL_Surface* canvas)
    : target_(target),
      canvas_(canvas),
      software_(isSoftware(target)),
      textures_(target, software_),
      text_(target, canvas != nullptr),
      baked_(canvas ? nullptr : target) {
    // If this fails white_ stays null, and copy() then leaves turned fills out.
    white_.reset(SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (white_) {
        const Uint32 pixel = 0xffffffffu;
        SDL_UpdateTexture(white_.get(), nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
    }
}

Renderer::~Renderer() = default;

void Renderer::setContentDir(const std::string& dir) { textures_.setContentDir(dir); }
// drawLabel() divides by the scale, so zero and negative values become 1.
void Renderer::setRasterScale(float scale) { rasterScale_ = scale > 0 ? scale : 1; }

void Renderer::clear() {
    fill(kBackground);
    // The target no longer shows what shown_ lists, so the next drawChanges() must not compare
    // with it.
    shownValid_ = false;
}

void Renderer::clear(Engine& e) {
    fill(barColour(e));
    shownValid_ = false;
}

Color32 Renderer::barColour(Engine& e) {
    // What the screen's edges show, as far as plain fills over the whole
    // screen make it: the backdrop, then every veil laid over all of it (a
    // pause's dimming, a fade), so that the bars darken with the screen.
    const Image* b = backdrop(e);
    Color c = b ? b->color : Color(kBackground);
    for (GameObject* o : e.passes().drawn()) {
        const Image* veil = plainFillOverScreen(e, *o);
        // The backdrop is already the starting colour, so it must not be blended in a second time.
        if (!veil || veil == b) continue;
        const float a = std::clamp(veil->drawColor().a * o->effectiveAlpha(), 0.f, 1.f);
        const Color v = veil->drawColor();
        // Ordinary blending in draw order: a black veil at 0.5 over a red of 0.8 gives 0.4. The
        // result is kept opaque.
        c = {c.r + (v.r - c.r) * a, c.g + (v.g - c.g) * a, c.b + (v.b - c.b) * a, 1};
    }
    return c.to32();
}

void Renderer::fill(Color32 c) {
    // SDL clears the whole target, whatever its viewport or logical size.
    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, 255);
    SDL_RenderClear(target_);
}

void Renderer::setLiveTexture(const std::string& name, const uint8_t* rgba, int w, int h) {
    // Unusable input leaves the picture shown so far in place.
    if (!rgba || w <= 0 || h <= 0) return;
    Live& live = live_[name];
    // A texture is kept as long as the size stays the same, so a running video just replaces its
    // pixels.
    if (!live.texture || live.width != w || live.height != h) {
        live.texture.reset(SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h));
        live.width = w;
        live.height = h;
        if (!live.texture) {
            // With the entry gone, drawRawImage() falls back to the image's own texture. The erase
            // also ends the life of `live`, so nothing may use it afterwards.
            live_.erase(name);
            return;
        }
        SDL_SetTextureBlendMode(live.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(live.texture.get(), SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(live.texture.get(), nullptr, rgba, w * 4);
    // Taken from the counter shared by all live pictures, so a name that is removed and added
    // again does not repeat an earlier version.
    live.version = ++liveUpdates_;
}

void Renderer::removeLiveTexture(const std::string& name) {
    live_.erase(name);
    // Counted as an update too, so that pictureFingerprint() changes when a picture goes.
    ++liveUpdates_;
}

void Renderer::report(Engine& e, std::string& error) {
    if (!error.empty()) e.log(error);
    error.clear();
}

bool Renderer::coversScreen(Engine& e) { return backdrop(e) != nullptr; }

const Image* Renderer::backdrop(Engine& e) {
    // The first object drawn: one plain opaque fill over the whole screen.
    const auto& drawn = e.passes().drawn();
    if (drawn.empty()) return nullptr;
    const Image* fill = plainFillOverScreen(e, *drawn.front());
    // Both alphas must be full, because frames leave out the clear on the strength of this answer;
    // at 0.99 the old pixels would shine through.
    return fill && fill->color.a >= 1 && drawn.front()->effectiveAlpha() >= 1 ? fill : nullptr;
}

// The first enabled graphic of the object decides: if it is not an image, has a sprite or is
// partly filled, the answer is null, whatever graphics follow it.
const Image* Renderer::plainFillOverScreen(Engine& e, const GameObject& o) {
    const Image* fill = nullptr;
    for (auto& c : o.components()) {
        if (!c->enabled || !PassLists::isGraphic(*c)) continue;
        fill = dynamic_cast<const Image*>(c.get());
        if (!fill || !fill->sprite.empty() || fill->fillAmount < 1) return nullptr;
        break;
    }
    if (!fill) return nullptr;
    const Quad q = o.screenQuad();
    const Vec2 mn = q.min(), mx = q.max();
    // Corner 0 is the bottom left, 1 the bottom right and 3 the top left. The comparison is exact,
    // so the slightest turn rules the object out.
    const bool square = q.p[0].y == q.p[1].y && q.p[0].x == q.p[3].x;  // not turned
    const bool covers = mn.x <= 0 && mn.y <= 0 && mx.x >= float(e.screen().width) && mx.y >= float(e.screen().height);
    return square && covers ? fill : nullptr;
}

void Renderer::drawFrame(Engine& e) {
    // Nothing is compared here, so the frame is recorded straight into shown_.
    record(e, shown_);
    if (!shown_.backdropCoversScreen()) fill(kBackground);
    replay(shown_, nullptr);
    shownValid_ = true;
    endFrame(e);
}

const DirtyRegion& Renderer::drawChanges(Engine& e) {
    record(e, next_);
    // Null when the target's pixels are not those of the last list, so that there is nothing to
    // compare with.
    const DisplayList* before = shownValid_ ? &shown_ : nullptr;
    changed_.compute(before, next_);
    if (canvas_ && !still_) still_ = std::make_unique<StillLayers>(canvas_->w, canvas_->h, kBackground);
    // The items from `from` on are drawn over the still layers' picture.
    const size_t from = still_ ? still_->prepare(before, next_) : 0;
    const bool clears = !next_.backdropCoversScreen();
    // Lays down what lies beneath the items about to be replayed, in one rectangle or, with null,
    // everywhere. When no still layers are used and the backdrop covers the screen it does
    // nothing, as the first item repaints every pixel.
    auto under = [&](const SDL_Rect* r) {
        if (from > 0) {
            // The copy writes to the canvas directly, past SDL's queue. Drawing still queued for
            // an earlier rectangle has to land first, or it would come out on top of the copy.
            SDL_RenderFlush(target_);
            still_->copyTo(canvas_, r);
        } else if (clears && !r) {
            fill(kBackground);
        } else if (clears) {
            // What the clear of a whole frame gives there.
            SDL_RenderSetClipRect(target_, r);
            // SDL_RenderClear ignores the clip rectangle, so a part has to be filled as a
            // rectangle, without blending.
            SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target_, kBackground.r, kBackground.g, kBackground.b, 255);
            SDL_RenderFillRect(target_, r);
        }
    };
    if (changed_.full()) {
        under(nullptr);
        replay(next_, nullptr, from);
    }
    for (const SDL_Rect& r : changed_.rects()) {
        under(&r);
        replay(next_, &r, from);
    }
    // The swap must wait until the comparison and the replays are done, since `before` points at
    // shown_. The old list is cleared and filled anew by the next call.
    std::swap(shown_, next_);
    shownValid_ = true;
    endFrame(e);
    // A reference to a member, which the next call overwrites.
    return changed_;
}

uint64_t Renderer::pictureFingerprint(Engine& e) const {
    Fingerprint f;
    addPicture(f, e);
    // The raster scale and the live picture count change the pixels without any change in the
    // engine's objects, so they are added separately.
    f.add(rasterScale_);
    f.add(uint64_t(liveUpdates_));
    // A new video frame not uploaded yet changes the picture too.
    if (const auto* pictures = e.service<LivePictures>())
        for (const auto& [name, picture] : pictures->all()) f.add(picture.serial);
    const auto ring = e.keyboardFocus().ring();
    f.add(ring.has_value());
    if (ring) {
        f.addWords(*ring);
        // Added as the 0 to 255 step that is drawn: alphas of 0.5 and 0.501 both give 128 and ask
        // for no new frame.
        f.add(uint64_t(channel(e.keyboardFocus().ringAlpha())));
    }
    return f.value();
}

void Renderer::syncLivePictures(Engine& e) {
    const LivePictures* pictures = e.service<LivePictures>();
    // Goes through uploaded_ alone, so pictures put in by calling setLiveTexture() directly are
    // left in place.
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (!pictures || !pictures->all().count(it->first)) {
            // Must come before the erase, as the name passed is the key stored in that entry.
            removeLiveTexture(it->first);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
    if (!pictures) return;
    for (const auto& [name, picture] : pictures->all()) {
        uint64_t& serial = uploaded_[name];
        // A new entry starts at 0, so a picture is uploaded once its serial differs from that.
        if (serial == picture.serial) continue;
        serial = picture.serial;
        setLiveTexture(name, picture.rgba.data(), picture.width, picture.height);
    }
}

void Renderer::draw(Engine& e) {
    record(e, shown_);
    replay(shown_, nullptr);
    shownValid_ = true;
    endFrame(e);
}

void Renderer::record(Engine& e, DisplayList& list) {
    // Live textures must be up to date before any operation records a pointer to them.
    syncLivePictures(e);
    // The draw functions use this height to turn the engine's y, which runs up, into SDL's, which
    // runs down.
    screenHeight_ = e.screen().height;
    list.clear(e.screen().width, screenHeight_, coversScreen(e));
    recording_ = &list;
    for (GameObject* o : e.passes().drawn()) {
        float alpha = o->effectiveAlpha();
        // Invisible objects get no item at all, so one that fades out drops off the list.
        if (alpha <= 0) continue;
        std::optional<QuadPlacement> at;
        const auto& components = o->components();
        for (size_t i = 0; i < components.size(); ++i) {
            const Component& c = *components[i];
            if (!c.enabled || !PassLists::isGraphic(c)) continue;
            auto* g = dynamic_cast<const Graphic*>(&c);
            if (!g) continue;
            // Worked out at the first graphic and shared by the object's others.
            if (!at) at.emplace(o->screenQuad(), o->position());
            list.beginItem(itemKey(o->id(), i));
            if (auto* img = dynamic_cast<const Image*>(g)) drawImage(e, *img, *at, alpha);
            else if (auto* raw = dynamic_cast<const RawImage*>(g)) drawRawImage(e, *raw, *at, alpha);
            else if (auto* label = dynamic_cast<const Label*>(g)) drawLabel(e, *label, *at, alpha);
            else if (auto* bar = dynamic_cast<const ProgressBar*>(g)) drawProgressBar(*bar, *at, alpha);
            list.endItem();
        }
    }
    // Recorded last, so that the ring lies on top of everything.
    if (auto ring = e.keyboardFocus().ring()) {
        list.beginItem(kFocusRingItem);
        drawFocusRing(*ring, e.keyboardFocus().ringAlpha());
        list.endItem();
    }
    // emit() writes through this pointer, so the draw functions may run only between the two
    // assignments.
    recording_ = nullptr;
}

void Renderer::replay(const DisplayList& list, const SDL_Rect* clip, size_t from) {
    // run() hands this on for operations that write to the canvas and so bypass the renderer's
    // clip.
    clip_ = clip;
    if (clip) SDL_RenderSetClipRect(target_, clip);
    for (size_t k = from; k < list.items().size(); ++k) {
        const auto& item = list.items()[k];
        // Items that do not reach the rectangle are skipped whole; the others are cut by the clip.
        if (clip && !SDL_HasIntersection(&item.bounds, clip)) continue;
        for (uint32_t i = item.firstOp; i < item.firstOp + item.opCount; ++i) run(list.op(i));
    }
    if (clip) {
        SDL_RenderSetClipRect(target_, nullptr);
        // The canvas has a clip rectangle of its own, which must not outlast the replay either.
        if (canvas_) SDL_SetClipRect(canvas_, nullptr);
    }
    clip_ = nullptr;
}

void Renderer::run(const DrawOp& op) { runDrawOp(op, target_, canvas_, clip_); }

void Renderer::endFrame(Engine& e) {
    text_.endFrame();
    // Passes the screen's pixel count, 1920 x 1080 giving 2073600. Negative sizes become 0 first,
    // as the conversion to size_t would make them huge.
    baked_.endFrame(size_t(std::max(0, e.screen().width)) * size_t(std::max(0, screenHeight_)));
}

void Renderer::drawFocusRing(const Quad& around, float alpha) {
    // A light band inside a dark one, so that it shows on any colour.
    const Uint8 a = channel(alpha);
    if (a == 0) return;
    const Vec2 lo = around.min(), hi = around.max();
    // The ring is upright even around a turned object, as it follows the extreme corners. With a
    // screen 1080 high, an upper edge at 600 gives a top of 480.
    const float x0 = lo.x, x1 = hi.x, top = float(screenHeight_) - hi.y, bottom = float(screenHeight_) - lo.y;
    // Draws four bars whose outer edge lies `out` pixels outside the rectangle and which reach
    // `width` pixels inwards.
    auto frame = [&](float out, float width, Color32 c) {
        DrawOp op;
        op.blend = a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        op.colour = {c.r, c.g, c.b, Uint8(c.a * a / 255)};
        const float l = x0 - out, r = x1 + out, t = top - out, b = bottom + out;
        for (const SDL_FRect& bar : {SDL_FRect{l, t, r - l, width}, SDL_FRect{l, b - width, r - l, width},
                                     SDL_FRect{l, t, width, b - t}, SDL_FRect{r - width, t, width, b - t}}) {
            op.dst = bar;
            emit(op, 0);
        }
    };
    // The dark frame covers 6 pixels outwards from the rectangle. The bright one, drawn over it,
    // takes those from 4 to 2, leaving 2 dark pixels on either side.
    frame(6, 6, kFocusRingEdge);
    frame(4, 2, kFocusRing);
}

void Renderer::copy(SDL_Texture* texture, uint64_t content, const SDL_Rect* src, const QuadPlacement& at, float x,
                    float y, float w, float h, Color tint, float alpha) {
    Uint8 a = channel(tint.a * alpha);
    // Nothing is recorded for a box that would not show.
    if (a == 0 || w <= 0 || h <= 0) return;
    auto c = at.box(x, y, w, h, screenHeight_);
    DrawOp op;
    op.colour = {channel(tint.r), channel(tint.g), channel(tint.b), a};
    op.dst = c.dst;
    if (!texture && !at.turned()) {
        // An opaque fill needs no blending, which is much faster in software.
        op.blend = a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        emit(op, 0);
        return;
    }
    // SDL's rectangle fill cannot turn, so a turned fill is the white pixel stretched over the box
    // and tinted.
    if (!texture) {
        texture = white_.get();
        content = kWhitePicture;
    }
    if (!texture) return;
    op.kind = DrawOp::Kind::Copy;
    op.texture = texture;
    if (src) {
        op.hasSrc = true;
        op.src = *src;
    }
    if (at.turned()) {
        op.turned = true;
        op.angle = c.angle;
        op.centre = c.centre;
        op.flip = c.flip;
    }
    emit(op, content);
}

void Renderer::drawImage(Engine& e, const Image& img, const QuadPlacement& at, float alpha) {
    float fill = std::clamp(img.fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    const TextureCache::Entry* sprite = nullptr;
    if (!img.sprite.empty()) {
        std::string error;
        const auto& entry = textures_.get(img.sprite.path, error);
        report(e, error);
        // A sprite that cannot be read shows as the plain rectangle, so the
        // layout stays readable.
        if (entry.usable()) sprite = &entry;
    }
    float x = 0, y = 0, w = at.width(), h = at.height();
    if (sprite && img.preserveAspect && sprite->width > 0 && sprite->height > 0) {
        // The smaller ratio makes the whole picture fit: a 50 x 50 sprite in a 200 x 100 rectangle
        // gets k = 2, so it is 100 x 100 and starts at x = 50.
        float k = std::min(w / float(sprite->width), h / float(sprite->height));
        x = (w - float(sprite->width) * k) / 2;
        y = (h - float(sprite->height) * k) / 2;
        w = float(sprite->width) * k;
        h = float(sprite->height) * k;
    }
    if (!sprite) {
        copy(nullptr, 0, nullptr, at, x, y, w * fill, h, img.drawColor(), alpha);
        return;
    }
    SDL_Rect src{0, 0, sprite->width, sprite->height};
    // The source is cut in the same proportion as the box, so a partial fill uncovers the picture
    // from the left instead of squeezing it. At least one column stays: 10 pixels at 0.02 round to
    // 0 and become 1.
    if (fill < 1) src.w = std::max(1, int(std::lround(float(sprite->width) * fill)));
    if (software_ && sprite->pixels) {
        copyBaked(img.sprite.path, *sprite, src, at, x, y, w * fill, h, img.drawColor(), alpha);
        return;
    }
    std::string error;
    SDL_Texture* texture = textures_.texture(img.sprite.path, error);
    report(e, error);
    // If no texture could be made, copy() gets null and draws the plain rectangle.
    copy(texture, nameOf(img.sprite.path), &src, at, x, y, w * fill, h, img.drawColor(), alpha);
}

void Renderer::copyBaked(const std::string& name, const TextureCache::Entry& sprite, const SDL_Rect& src,
                         const QuadPlacement& at, float x, float y, float w, float h, Color tint, float alpha) {
    Uint8 a = channel(tint.a * alpha);
    if (a == 0) return;
    // Alpha stays out of the baked tint and is applied when drawing, so a fading object can go on
    // using the same baked picture.
    Color32 t{channel(tint.r), channel(tint.g), channel(tint.b), 255};
    auto baked = baked_.get(name, sprite.pixels.get(), src, at, x, y, w, h, screenHeight_, t);
    if (canvas_) {
        if (baked.surface) blit(baked.surface, baked.identity, baked.dst, a);
        return;
    }
    if (!baked.texture) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.texture = baked.texture;
    // White, because the tint is already in the baked pixels.
    op.colour = {255, 255, 255, a};
    op.dst = {float(baked.dst.x), float(baked.dst.y), float(baked.dst.w), float(baked.dst.h)};
    emit(op, baked.identity);
}

void Renderer::blit(SDL_Surface* picture, uint64_t content, SDL_Rect dst, Uint8 alpha) {
    if (alpha == 0) return;
    DrawOp op;
    op.kind = DrawOp::Kind::Blit;
    op.surface = picture;
    op.colour.a = alpha;
    op.at = dst;
    emit(op, content);
}

void Renderer::drawRawImage(Engine& e, const RawImage& img, const QuadPlacement& at, float alpha) {
    if (!img.liveTexture.empty()) {
        // Until the first frame of the picture arrives (or when none ever
        // does), the image's own texture stands in, if it has one.
        auto it = live_.find(img.liveTexture);
        if (it != live_.end()) {
            copy(it->second.texture.get(), nameOf(img.liveTexture, it->second.version), nullptr, at, 0, 0, at.width(),
                 at.height(), img.drawColor(), alpha);
            return;
        }
        // A missing live picture with no texture to stand in draws nothing, whereas a raw image
        // that names neither is drawn as a plain fill below.
        if (img.texture.empty()) return;
    }
    SDL_Texture* texture = nullptr;
    if (!img.texture.empty()) {
        std::string error;
        texture = textures_.texture(img.texture.path, error);
        report(e, error);
    }
    copy(texture, nameOf(img.texture.path), nullptr, at, 0, 0, at.width(), at.height(), img.drawColor(), alpha);
}

void Renderer::drawLabel(Engine& e, const Label& label, const QuadPlacement& at, float alpha) {
    if (label.text.empty()) return;
    // Text is rasterised for the rectangle's own size; a scaled object
    // (a pulsing title) stretches that picture instead of rasterising anew.
    float ppu = e.screen().pixelsPerUnit();
    Vec2 units = label.gameObject().size();
    float ownW = units.x * ppu, ownH = units.y * ppu;
    // How far the object is stretched from its own size: 200 pixels shown as 220 give 1.1. An
    // empty side counts as unscaled, to avoid dividing by zero.
    float sx = ownW > 0 ? at.width() / ownW : 1, sy = ownH > 0 ? at.height() / ownH : 1;
    TextKey key;
    key.text = label.text;
    key.bold = label.bold;
    // A size of 24 at one pixel per unit and a raster scale of 2 is rasterised at 48; the division
    // by rasterScale_ below brings it back to screen pixels.
    key.pixelSize = int(std::lround(label.fontSize * ppu * rasterScale_));
    key.wrapWidth = label.wrap ? std::max(0, int(std::lround(ownW * rasterScale_))) : 0;
    key.align = alignOf(label.alignment);
    Color tint = label.drawColor();
    if (software_) {
        // In software the colour goes into the rasterised text, and the tint keeps just its alpha.
        // Otherwise the key has no colour of its own and the tint is applied when drawing.
        key.color = {channel(tint.r), channel(tint.g), channel(tint.b), 255};
        tint = Color(1, 1, 1, tint.a);
    }
    std::string error;
    const TextCache::Text* t = text_.get(key, error);
    report(e, error);
    if (!t) return;
    float w = float(t->width) / rasterScale_ * sx, h = float(t->height) / rasterScale_ * sy;
    // Text wider than its rectangle is not cut: centred, 120 pixels in 100 start at -10 and stick
    // out equally on both sides.
    float x = key.align == TextAlign::Left ? 0 : key.align == TextAlign::Right ? at.width() - w : (at.width() - w) / 2;
    float y = (at.height() - h) / 2;
    if (!at.turned() && rasterScale_ == 1 && std::fabs(sx - 1) < 1e-3f && std::fabs(sy - 1) < 1e-3f) {
        // Unscaled text goes on whole pixels at its own size: sharp, and a
        // plain copy rather than a resampling one.
        SDL_FRect f = at.box(x, y, w, h, screenHeight_).dst;
        SDL_Rect dst{int(std::lround(f.x)), int(std::lround(f.y)), t->width, t->height};
        if (canvas_ && t->surface) {
            blit(t->surface.get(), t->identity, dst, channel(tint.a * alpha));
            return;
        }
        SDL_Texture* texture = text_.texture(*t);
        const Uint8 a = channel(tint.a * alpha);
        if (!texture || a == 0) return;
        DrawOp op;
        op.kind = DrawOp::Kind::Copy;
        op.texture = texture;
        op.colour = {channel(tint.r), channel(tint.g), channel(tint.b), a};
        op.dst = {float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
        emit(op, t->identity);
        return;
    }
    // The check matters, as copy() takes a null texture for a plain fill and would paint a solid
    // box in place of the text.
    if (SDL_Texture* texture = text_.texture(*t)) copy(texture, t->identity, nullptr, at, x, y, w, h, tint, alpha);
}

void Renderer::drawProgressBar(const ProgressBar& bar, const QuadPlacement& at, float alpha) {
    // The track is drawn at full width first and the filled part over it from the left: a value of
    // 0.5 covers 100 of 200 pixels.
    copy(nullptr, 0, nullptr, at, 0, 0, at.width(), at.height(), bar.drawColor(), alpha);
    float v = std::clamp(bar.value, 0.f, 1.f);
    if (v > 0) copy(nullptr, 0, nullptr, at, 0, 0, at.width() * v, at.height(), bar.fillColor, alpha);
}

}  // namespace cf
