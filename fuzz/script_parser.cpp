// Any bytes as a scenario script: a parsed script or one ContentError line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/SceneSource.h"
#include "platform/content/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        cf::Script script = cf::parseScript(text, "fuzz.script");
        for (const cf::ScriptLine& line : script.lines)
            if (line.at < 0) __builtin_trap();
    } catch (const cf::ContentError& e) {
        const std::string what = e.what();
        if (what.rfind("script fuzz.script:", 0) != 0) __builtin_trap();
    }
    return 0;
}
