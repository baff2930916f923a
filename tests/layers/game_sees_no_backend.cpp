// Must not compile: the game's components see the engine but no backend.
#include "platform/sdl/FramePacer.h"
#include "play/CountUp.h"
