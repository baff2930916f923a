// Must not compile: the headless backend shares the drawing, not the window.
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
