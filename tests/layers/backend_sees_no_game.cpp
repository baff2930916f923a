// Must not compile: a backend serves the engine and knows no game component.
#include "platform/sdl/SdlBackend.h"
#include "shell/KeepOnce.h"
