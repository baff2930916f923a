/*
 * Records a frame's drawing calls as keyed items, works out the pixels each call may touch, and
 * carries out single calls. After clear, each item is built by beginItem, its add calls and
 * endItem; its calls lie side by side in ops_, starting at firstOp. add widens the item's bounds
 * and folds each call into its fingerprint, so two frames can be compared without looking at the
 * calls themselves. runDrawOp works on one call at a time and does not touch the list.
 */
#include "platform/sdl/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/Fingerprint.h"

namespace cf {

namespace {

// Rounds outwards, then adds the margin on both sides: x from 10.2 to 20.5 with margin 1 gives
// left 9 and width 13.
SDL_Rect spanning(float x0, float y0, float x1, float y1, int margin) {
    const int l = int(std::floor(x0)) - margin, t = int(std::floor(y0)) - margin;
    return {l, t, int(std::ceil(x1)) + margin - l, int(std::ceil(y1)) + margin - t};
}

uint64_t fingerprintOf(const DrawOp& op, uint64_t content) {
    Fingerprint f;
    f.add(uint64_t(op.kind) | uint64_t(op.hasSrc) << 8 | uint64_t(op.turned) << 9 | uint64_t(op.blend) << 16 |
          uint64_t(op.flip) << 40);
    f.addWords(op.colour);
    // Only the geometry this kind and these flags use goes in, so a value left over in an unused
    // field does not make equal calls differ.
    if (op.kind == DrawOp::Kind::Blit) {
        f.addWords(op.at);
    } else {
        f.addWords(op.dst);
        if (op.hasSrc) f.addWords(op.src);
        if (op.turned) {
            f.addWords(op.centre);
            uint64_t angle;
            // The bits are taken as they are: 0.0 and -0.0 count as different, which costs no more
            // than a needless redraw.
            std::memcpy(&angle, &op.angle, sizeof angle);
            f.add(angle);
        }
    }
    f.add(content);
    return f.value();
}

}  // namespace

void runDrawOp(const DrawOp& op, SDL_Renderer* renderer, SDL_Surface* canvas, const SDL_Rect* clip) {
    const Color32 c = op.colour;
    switch (op.kind) {
        case DrawOp::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, op.blend);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &op.dst);
            break;
        case DrawOp::Kind::Copy:
            // Tint and alpha stay set on a texture between calls, so both are set for each copy;
            // otherwise the last user's would show.
            SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(op.texture, c.a);
            if (op.turned)
                SDL_RenderCopyExF(renderer, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst, op.angle, &op.centre,
                                  op.flip);
            else SDL_RenderCopyF(renderer, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst);
            break;
        case DrawOp::Kind::Blit: {
            // What the renderer has queued (fills, scaled copies) lands first.
            SDL_RenderFlush(renderer);
            // The clip stays on the canvas too, so it is set for each blit, and a null one lifts
            // the last.
            SDL_SetClipRect(canvas, clip);
            SDL_SetSurfaceAlphaMod(op.surface, c.a);
            SDL_Rect dst = op.at;
            SDL_BlitSurface(op.surface, nullptr, canvas, &dst);  // clips `dst` to the canvas
            break;
        }
    }
}

SDL_Rect DisplayList::boundsOf(const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Blit) {
        // Empty bounds make add drop the call.
        if (!op.surface) return {};
        return {op.at.x, op.at.y, op.surface->w, op.surface->h};
    }
    const SDL_FRect& d = op.dst;
    if (!op.turned) {
        // SDL cuts the corner to whole pixels and draws a fill at least one
        // pixel wide.
        return spanning(d.x, d.y, d.x + std::max(d.w, 1.f), d.y + std::max(d.h, 1.f), 1);
    }
    // The corners turned about the centre, clockwise on screen as SDL turns.
    const double r = op.angle * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
    const float cx = d.x + op.centre.x, cy = d.y + op.centre.y;
    // The box starts at the centre, which may lie outside the picture; the result can then be
    // larger than needed but not smaller.
    float x0 = cx, y0 = cy, x1 = cx, y1 = cy;
    for (const auto& [px, py] : {std::pair{d.x, d.y}, {d.x + d.w, d.y}, {d.x, d.y + d.h}, {d.x + d.w, d.y + d.h}}) {
        const double dx = px - cx, dy = py - cy;
        // With y down this turns clockwise: at 90 degrees a corner 10 right of the centre lands 10
        // below it.
        const float x = cx + float(dx * c - dy * s), y = cy + float(dx * s + dy * c);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // SDL sizes the turned picture by its own rounding.
    return spanning(x0, y0, x1, y1, 3);
}

void DisplayList::clear(int screenWidth, int screenHeight, bool backdropCoversScreen) {
    items_.clear();
    ops_.clear();
    open_ = false;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    backdropCovers_ = backdropCoversScreen;
}

void DisplayList::beginItem(uint64_t key) {
    Item item;
    item.key = key;
    item.firstOp = uint32_t(ops_.size());
    items_.push_back(item);
    open_ = true;
}

void DisplayList::add(const DrawOp& op, uint64_t content) {
    // Calls made outside beginItem and endItem are dropped.
    if (!open_) return;
    const SDL_Rect b = boundsOf(op);
    // A call that touches no pixel is not counted, so an item made only of these is dropped by
    // endItem.
    if (b.w <= 0 || b.h <= 0) return;
    Item& item = items_.back();
    // SDL_UnionRect passes over an empty rectangle, so the first call's bounds are taken as they
    // are and not stretched to the corner at 0, 0.
    SDL_UnionRect(&item.bounds, &b, &item.bounds);
    Fingerprint f;
    f.add(item.fingerprint);
    f.add(fingerprintOf(op, content));
    item.fingerprint = f.value();
    if (op.kind == DrawOp::Kind::Copy) item.copiesTexture = true;
    ++item.opCount;
    ops_.push_back(op);
}

void DisplayList::endItem() {
    // open_ is set only once an item has been pushed, so back() is valid here, and a second
    // endItem does nothing.
    if (open_ && items_.back().opCount == 0) items_.pop_back();
    open_ = false;
}

}  // namespace cf
