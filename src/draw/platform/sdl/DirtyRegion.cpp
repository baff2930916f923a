/*
 * Works out which parts of the screen must be drawn again to get from one display list to the
 * next. compute pairs the items of both lists by key and passes the bounds of those that differ to
 * add, which merges near rectangles and gives way to the whole screen once they cover too much.
 * holdWhole then widens what is left around items that copy a texture. While full_ is set rects_
 * is empty and add does nothing.
 */
#include "platform/sdl/DirtyRegion.h"

#include <algorithm>

namespace cf {

namespace {

long area(const SDL_Rect& r) { return long(r.w) * long(r.h); }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect around(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Two 100 x 100 squares side by side with a gap of 20 have a box of 22000 pixels, within 20000 +
// 2304, and merge; with a gap of 30 the box is 23000 and they stay apart.
bool worthMerging(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect overlap;
    const long shared = SDL_IntersectRect(&a, &b, &overlap) ? area(overlap) : 0;
    return area(around(a, b)) <= area(a) + area(b) - shared + DirtyRegion::kMergeSlack;
}

}  // namespace

void DirtyRegion::setFull(const DisplayList& after) {
    screen_ = {0, 0, after.screenWidth(), after.screenHeight()};
    full_ = true;
    rects_.clear();
}

void DirtyRegion::compute(const DisplayList* before, const DisplayList& after) {
    setFull(after);
    if (!before || !before->comparableWith(after)) return;
    full_ = false;
    const auto& old = before->items();
    const auto& now = after.items();
    matched_.assign(old.size(), false);
    byKey_.clear();
    bool indexed = false;
    // Most frames draw the same items in the same order: each is looked for
    // first just after the last one found.
    size_t next = 0;
    long latest = -1;  // the largest old position matched so far
    for (const auto& item : now) {
        long at = -1;
        if (next < old.size() && old[next].key == item.key && !matched_[next]) {
            at = long(next);
        } else {
            // Built only at the first miss, so frames in unchanged order never fill the map.
            // emplace keeps the first position of a repeated key.
            if (!indexed) {
                for (uint32_t i = 0; i < old.size(); ++i) byKey_.emplace(old[i].key, i);
                indexed = true;
            }
            auto it = byKey_.find(item.key);
            if (it != byKey_.end() && !matched_[it->second]) at = it->second;
        }
        if (at < 0) {
            add(item.bounds);  // new
            continue;
        }
        const auto& was = old[size_t(at)];
        matched_[size_t(at)] = true;
        next = size_t(at) + 1;
        if (!was.drawsAs(item)) {
            // The old place must be drawn again to show what lay beneath, the new one to show the
            // item.
            add(was.bounds);
            add(item.bounds);
        } else if (at < latest) {
            // Drawn now after something it was drawn before: where the two
            // overlap lies within this one's bounds.
            add(item.bounds);
        }
        // With the old order A B C and the new order B C A, latest is 2 when A is found at 0, so
        // only A is marked.
        latest = std::max(latest, at);
        if (full_) return;
    }
    for (size_t i = 0; i < old.size() && !full_; ++i)
        if (!matched_[i]) add(old[i].bounds);  // gone
    // Runs once all changes are in, since it has to see the final rectangles.
    if (!full_) holdWhole(after);
}

void DirtyRegion::add(SDL_Rect r) {
    // Cutting to the screen comes first, so a rectangle wholly off it adds nothing.
    if (full_ || !SDL_IntersectRect(&r, &screen_, &r)) return;
    for (size_t i = 0; i < rects_.size();) {
        if (worthMerging(rects_[i], r)) {
            r = around(rects_[i], r);
            rects_.erase(rects_.begin() + long(i));
            i = 0;  // the larger one may now reach others
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) {
        SDL_Rect all = rects_.front();
        for (const SDL_Rect& q : rects_) all = around(all, q);
        rects_.assign(1, all);
    }
    checkShare();
}

// Pixels under two unmerged rectangles count twice, which leans towards the whole screen. At 1000
// x 500 the limit is 300000 pixels.
void DirtyRegion::checkShare() {
    long covered = 0;
    for (const SDL_Rect& q : rects_) covered += area(q);
    if (double(covered) > kFullShare * double(area(screen_))) {
        full_ = true;
        rects_.clear();
    }
}

// A grown rectangle may merge with others and cut an item already passed, so each change starts
// the scan again until a pass changes nothing.
void DirtyRegion::holdWhole(const DisplayList& after) {
    for (bool grown = true; grown && !full_;) {
        grown = false;
        for (const auto& item : after.items()) {
            if (!item.copiesTexture) continue;
            SDL_Rect whole;
            // Only the visible part counts: rects_ is cut to the screen, so an item reaching past
            // it could never be contained and the loop would not end.
            if (!SDL_IntersectRect(&item.bounds, &screen_, &whole)) continue;
            for (size_t i = 0; i < rects_.size(); ++i) {
                if (!SDL_HasIntersection(&rects_[i], &whole) || contains(rects_[i], whole)) continue;
                const SDL_Rect r = around(rects_[i], whole);
                rects_.erase(rects_.begin() + long(i));
                add(r);
                grown = true;
                break;
            }
            if (grown || full_) break;
        }
    }
}

}  // namespace cf
