/*
 * Does saturating integer addition, color conversion between floats, bytes and hex text, and 2D
 * affine maps. The functions share no state; `parseColor` reads back what `formatColor` writes,
 * and maps made by `trs` are chained with `operator*` and undone by `inverse`.
 */
#include "platform/Math.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace cf {

int addClamped(int a, int b) {
    // Two ints cannot overflow in 64 bits, so INT_MAX + 1 is still exact when it is clamped.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

Color32 Color::to32() const {
    // Halves round away from zero: 0.5 gives 127.5, stored as 128.
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(r), ch(g), ch(b), ch(a)};
}

bool parseColor(const std::string& text, Color32& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the three channels of "#FF8000" give 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    const size_t channels = (text.size() - 1) / 2;
    for (size_t i = 0; i < channels; ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + 2 * i + k];
            x *= 16;
            if (ch >= '0' && ch <= '9') x += ch - '0';
            else if (ch >= 'a' && ch <= 'f') x += ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') x += ch - 'A' + 10;
            else return false;
        }
        v[i] = x;
    }
    // Written only once every digit has passed, so a failed parse leaves `out` as it was.
    out = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])};
    return true;
}

std::string formatColor(Color32 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane, such as one with a zero scale, has no inverse; the identity
    // is returned.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * 3.14159265358979f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then moves: 90 degrees with scale (2, 1) takes (1, 0) to about
    // (0, 2) before `t` is added.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

}  // namespace cf
