// Must not compile: the game's components see the engine but no backend.
#include "play/CountUp.h"
#include "platform/headless/HeadlessBackend.h"
