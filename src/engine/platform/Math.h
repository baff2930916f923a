#pragma once
#include <cmath>
#include <cstdint>
#include <string>

namespace cf {

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const Vec2&) const = default;
};

// 8-bit channels, as palettes are stored.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

// Four real channels 0..1, as images carry their tint.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Color(Color32 c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    bool operator==(const Color&) const = default;
    Color32 to32() const;
};

// a + b, held to the ends of the int range instead of wrapping.
int addClamped(int a, int b);

// "#RRGGBB" or "#RRGGBBAA"; false on anything else.
bool parseColor(const std::string& text, Color32& out);
std::string formatColor(Color32 c);

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    Affine inverse() const;
    static Affine trs(Vec2 t, float degrees, Vec2 s);
};

}  // namespace cf
