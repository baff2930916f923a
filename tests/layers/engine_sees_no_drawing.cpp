// Must not compile: the engine sees only itself, not the drawing it is shown by.
#include "platform/Engine.h"
#include "platform/sdl/Renderer.h"
