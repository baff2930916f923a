#pragma once
#include <SDL.h>

#include "platform/GameObject.h"

namespace cf {

// An object's on-screen rectangle as SDL can draw it: an upright box in the
// object's own frame, turned about its pivot. Boxes inside it (a bar's fill,
// a picture kept to its aspect, a line of text) are placed in image
// coordinates, x from the left and y from the bottom of the rectangle as the
// picture shows it, in screen pixels.
class QuadPlacement {
public:
    // `pivot` is the object's position in screen pixels (origin bottom left).
    QuadPlacement(const Quad& quad, Vec2 pivot);

    float width() const { return width_; }
    float height() const { return height_; }
    bool turned() const { return angle_ != 0 || mirrored_; }

    // What SDL_RenderCopyExF needs to draw the box [x, x+w] x [y, y+h] of the
    // rectangle on a target `screenHeight` pixels high.
    struct Copy {
        SDL_FRect dst;
        SDL_FPoint centre;  // the pivot, relative to dst's top left
        double angle;       // clockwise on screen, as SDL turns
        SDL_RendererFlip flip;
    };
    Copy box(float x, float y, float w, float h, int screenHeight) const;

    // Where a point of the rectangle (image coordinates) lands on a target
    // `screenHeight` pixels high, in SDL's coordinates (y down).
    SDL_FPoint point(float x, float y, int screenHeight) const;

private:
    Vec2 pivot_;
    float left_ = 0, bottom_ = 0;  // the rectangle's corner in the own frame, from the pivot
    float width_ = 0, height_ = 0;
    double angle_ = 0;  // counter-clockwise degrees
    float cos_ = 1, sin_ = 0;
    bool mirrored_ = false;
};

}  // namespace cf
