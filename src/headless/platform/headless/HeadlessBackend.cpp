/*
 * Hands screenshots to renderToPng with the content folder, passing its result and error back.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/sdl/SoftwareCanvas.h"

namespace cf {

bool HeadlessBackend::screenshot(Engine& engine, const std::string& path, std::string& error) {
    return renderToPng(engine, contentDir_, path, error);
}

}  // namespace cf
