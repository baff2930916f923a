// Must not compile: the game's components see the engine but no backend.
#include "platform/headless/HeadlessBackend.h"
#include "play/CountUp.h"
