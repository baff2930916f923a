// Any bytes as a scene file, in a small content folder that also holds a
// template, a data record, an animation controller and an image for it to
// name: it is read and checked, and when the check passes it is built. A bad
// file must end in one ContentError line, never in a crash, a hang or a
// build that outgrows the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/content/ContentLimits.h"
#include "platform/content/ContentScenes.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A 1x1 PNG.
const char kPixel[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx\x9c"
    "c\xf8\xff\xff?\0\x05\xfe\x02\xfe\xa7\x35\x81\x84\0\0\0\0IEND\xae"
    "B`\x82";

const fs::path& contentFolder() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "cubefill-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const fs::path d = pattern;
        write(d / "scenes.json", R"({"scenes": [{"name": "S", "file": "scenes/S.json"}]})");
        write(d / "templates/T.json",
              R"({"object": {"name": "T", "components": [{"type": "Image", "color": "#FF0000"}],
                             "children": [{"name": "Label", "components": [{"type": "Label", "text": "x"}]}]}})");
        write(d / "patterns/p.json", R"({"cube0": true, "cube1": false})");
        write(d / "anim/a.json", R"({"parameters": [], "states": [{"name": "idle"}]})");
        write(d / "images/a.png", std::string(kPixel, sizeof kPixel - 1));
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = contentFolder();
    write(dir / "scenes/S.json", std::string(reinterpret_cast<const char*>(data), size));
    auto registry = std::make_shared<cf::ComponentRegistry>();
    cf::registerPlatformComponents(*registry);
    try {
        auto scenes = cf::ContentScenes::open(dir, registry);
        scenes->checkEveryScene();
        cf::Engine engine;
        engine.setScenes(scenes);
        engine.loadSceneNow("S");
        if (engine.allObjects().size() > cf::kMaxObjectsBuilt) __builtin_trap();
    } catch (const cf::ContentError& e) {
        const std::string what = e.what();
        if (what.find('\n') != std::string::npos) __builtin_trap();
    }
    return 0;
}
