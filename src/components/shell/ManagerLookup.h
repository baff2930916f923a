#pragma once
#include <string>

#include "platform/Engine.h"

namespace cf::game {

// The manager of type T on the object tagged `tag` (the boot path makes
// them all). Keeps the object in `holder` when asked. A scene that opens
// without it cannot work: the launch stops with one line saying so.
template <class T>
T* managerByTag(Engine& engine, const char* tag, const char* scene, ObjectRef* holder = nullptr) {
    GameObject* o = engine.findWithTag(tag);
    if (holder) *holder = o;
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c)
        engine.fail(std::string(scene) + " needs a " + T::TypeName + " on an object tagged \"" + tag +
                    "\"; the boot path (scene Starter) makes it");
    return c;
}

}  // namespace cf::game
