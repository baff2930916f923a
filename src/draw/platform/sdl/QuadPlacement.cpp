#include "platform/sdl/QuadPlacement.h"

#include <cmath>
#include <numbers>

namespace cf {

QuadPlacement::QuadPlacement(const Quad& q, Vec2 pivot) : pivot_(pivot) {
    Vec2 u = q.p[1] - q.p[0];  // along the bottom edge
    Vec2 v = q.p[3] - q.p[0];  // up the left edge
    width_ = std::hypot(u.x, u.y);
    height_ = std::hypot(v.x, v.y);
    // Unit axes of the own frame: x along the bottom edge, y a quarter turn
    // counter-clockwise from it. A negative scale leaves v pointing the other
    // way, which SDL draws as a vertical flip.
    Vec2 ex = width_ > 0 ? u * (1.f / width_) : Vec2{1, 0};
    Vec2 ey{-ex.y, ex.x};
    float vy = v.x * ey.x + v.y * ey.y;
    mirrored_ = vy < 0;
    float a = float(std::atan2(ex.y, ex.x) * 180.0 / std::numbers::pi);
    // Keep plain rectangles exactly upright despite float noise.
    angle_ = std::fabs(a) < 1e-3 ? 0.0 : a;
    cos_ = ex.x;
    sin_ = ex.y;
    Vec2 d = q.p[0] - pivot;
    left_ = d.x * ex.x + d.y * ex.y;
    float p0y = d.x * ey.x + d.y * ey.y;
    bottom_ = mirrored_ ? p0y + vy : p0y;
}

QuadPlacement::Copy QuadPlacement::box(float x, float y, float w, float h, int screenHeight) const {
    // Image y runs from the picture's bottom; when mirrored that is the top
    // of the box in the own frame.
    float ownX = left_ + x;
    float ownY = mirrored_ ? bottom_ + (height_ - y - h) : bottom_ + y;
    Copy c;
    c.dst = {pivot_.x + ownX, float(screenHeight) - pivot_.y - (ownY + h), w, h};
    c.centre = {-ownX, ownY + h};
    c.angle = -angle_;
    c.flip = mirrored_ ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    return c;
}

SDL_FPoint QuadPlacement::point(float x, float y, int screenHeight) const {
    float ox = left_ + x;
    float oy = mirrored_ ? bottom_ + height_ - y : bottom_ + y;
    float sx = pivot_.x + ox * cos_ - oy * sin_;
    float sy = pivot_.y + ox * sin_ + oy * cos_;
    return {sx, float(screenHeight) - sy};
}

}  // namespace cf
