// Must not compile: the engine sees only itself, never a game component.
#include "platform/Ref.h"
#include "play/gameManager.h"
