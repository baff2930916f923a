#include "platform/sdl/BakedSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Fingerprint.h"
#include "platform/sdl/QuadPlacement.h"

namespace cf {

namespace {

Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

void tintPixels(SDL_Surface* s, Color32 tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return;
    for (int y = 0; y < s->h; ++y) {
        Uint32* p = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = p[x];
            Uint32 r = ((v >> 16) & 0xff) * tint.r / 255, g = ((v >> 8) & 0xff) * tint.g / 255,
                   b = (v & 0xff) * tint.b / 255;
            p[x] = (v & 0xff000000u) | r << 16 | g << 8 | b;
        }
    }
}

// Fills `out` with the part `src` of `pixels` mapped onto the parallelogram
// whose picture corners are top left `tl`, top right `tr` and bottom left
// `bl` (relative to out's top left), sampling bilinearly; outside it stays
// clear.
void resample(SDL_Surface* pixels, const SDL_Rect& src, SDL_FPoint tl, SDL_FPoint tr, SDL_FPoint bl, SDL_Surface* out) {
    float ax = tr.x - tl.x, ay = tr.y - tl.y;  // along the picture's top
    float bx = bl.x - tl.x, by = bl.y - tl.y;  // down its left side
    float det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-6f) return;
    auto texel = [&](int x, int y) {
        x = std::clamp(x, src.x, src.x + src.w - 1);
        y = std::clamp(y, src.y, src.y + src.h - 1);
        return row(pixels, y)[x];
    };
    auto channel = [](Uint32 c, int shift) { return float((c >> shift) & 0xff); };
    for (int y = 0; y < out->h; ++y) {
        Uint32* o = row(out, y);
        for (int x = 0; x < out->w; ++x) {
            float dx = float(x) + 0.5f - tl.x, dy = float(y) + 0.5f - tl.y;
            float s = (dx * by - dy * bx) / det, t = (ax * dy - ay * dx) / det;
            if (s < 0 || s > 1 || t < 0 || t > 1) {
                o[x] = 0;
                continue;
            }
            float u = float(src.x) + s * float(src.w) - 0.5f, v = float(src.y) + t * float(src.h) - 0.5f;
            int u0 = int(std::floor(u)), v0 = int(std::floor(v));
            float fu = u - float(u0), fv = v - float(v0);
            Uint32 c00 = texel(u0, v0), c10 = texel(u0 + 1, v0), c01 = texel(u0, v0 + 1), c11 = texel(u0 + 1, v0 + 1);
            Uint32 result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                float top = channel(c00, shift) * (1 - fu) + channel(c10, shift) * fu;
                float bottom = channel(c01, shift) * (1 - fu) + channel(c11, shift) * fu;
                result |= Uint32(std::lround(top * (1 - fv) + bottom * fv)) << shift;
            }
            o[x] = result;
        }
    }
}

}  // namespace

BakedSprites::Placed BakedSprites::get(const std::string& name, SDL_Surface* pixels, const SDL_Rect& src,
                                       const QuadPlacement& at, float x, float y, float w, float h, int screenHeight,
                                       Color32 tint) {
    Placed placed;
    if (!pixels || src.w <= 0 || src.h <= 0) return placed;
    SDL_FPoint bl = at.point(x, y, screenHeight), br = at.point(x + w, y, screenHeight);
    SDL_FPoint tr = at.point(x + w, y + h, screenHeight), tl = at.point(x, y + h, screenHeight);
    const bool turned = at.turned();
    // Everything that makes the bake's pixels, as one word: the picture, its
    // part, the tint, the size and, turned, the shape.
    Fingerprint key;
    key.add(std::string_view(name));
    key.addWords(src);
    key.addWords(tint);
    if (!turned) {
        // Whole pixels, so that the copy is exactly 1:1.
        placed.dst.x = int(std::lround(tl.x));
        placed.dst.y = int(std::lround(tl.y));
        placed.dst.w = int(std::lround(br.x)) - placed.dst.x;
        placed.dst.h = int(std::lround(br.y)) - placed.dst.y;
        key.add(placed.dst.w);
        key.add(placed.dst.h);
    } else {
        float minX = std::min({bl.x, br.x, tr.x, tl.x}), maxX = std::max({bl.x, br.x, tr.x, tl.x});
        float minY = std::min({bl.y, br.y, tr.y, tl.y}), maxY = std::max({bl.y, br.y, tr.y, tl.y});
        placed.dst.x = int(std::floor(minX));
        placed.dst.y = int(std::floor(minY));
        placed.dst.w = int(std::ceil(maxX)) - placed.dst.x;
        placed.dst.h = int(std::ceil(maxY)) - placed.dst.y;
        // The same shape at the same fraction of a pixel is the same bake.
        key.add(true);
        for (SDL_FPoint* p : {&tl, &tr, &bl}) {
            p->x -= float(placed.dst.x);
            p->y -= float(placed.dst.y);
            key.add(int(std::lround(p->x * 8)));
            key.add(int(std::lround(p->y * 8)));
        }
    }
    if (placed.dst.w <= 0 || placed.dst.h <= 0) return placed;
    placed.identity = key.value();

    auto it = baked_.find(placed.identity);
    if (it != baked_.end()) {
        it->second.lastUsed = frame_;
        placed.surface = it->second.surface.get();
        placed.texture = it->second.texture.get();
        return placed;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, placed.dst.w, placed.dst.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return placed;
    if (turned) {
        resample(pixels, src, tl, tr, bl, out.get());
    } else {
        SDL_Rect from = src;
        if (SDL_SoftStretchLinear(pixels, &from, out.get(), nullptr) != 0) return placed;
    }
    tintPixels(out.get(), tint);
    Bake bake;
    if (renderer_) {
        bake.texture.reset(SDL_CreateTextureFromSurface(renderer_, out.get()));
        if (!bake.texture) return placed;
        SDL_SetTextureBlendMode(bake.texture.get(), SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_BLEND);
        // Run-length coded, a blit copies the opaque runs and skips the clear
        // ones instead of blending every pixel.
        SDL_SetSurfaceRLE(out.get(), 1);
        bake.surface = std::move(out);
    }
    bake.lastUsed = frame_;
    bake.bytes = size_t(placed.dst.w) * size_t(placed.dst.h) * 4;
    bytes_ += bake.bytes;
    const Bake& kept = baked_.emplace(placed.identity, std::move(bake)).first->second;
    placed.surface = kept.surface.get();
    placed.texture = kept.texture.get();
    return placed;
}

void BakedSprites::endFrame(size_t screenPixels) {
    const size_t keepBytes = kKeepScreens * screenPixels * 4;
    ++frame_;
    auto drop = [this](const Bake& b) {
        bytes_ -= b.bytes;
        return true;
    };
    std::erase_if(baked_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames && drop(kv.second); });
    if (bytes_ <= keepBytes) return;
    // A panel that grows or slides in bakes a large new copy every frame:
    // past the budget, the copies used longest ago go first.
    std::vector<std::pair<long, uint64_t>> byAge;
    byAge.reserve(baked_.size());
    for (const auto& [key, bake] : baked_) byAge.push_back({bake.lastUsed, key});
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, key] : byAge) {
        if (bytes_ <= keepBytes) break;
        auto it = baked_.find(key);
        drop(it->second);
        baked_.erase(it);
    }
}

}  // namespace cf
