#pragma once
// The built-in content with one JSON file changed, in a folder of its own:
// the changed file's folder is copied, the rest of the content linked.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "../platform/store/TempDir.h"

namespace cf::test {

struct ChangedContent {
    ChangedContent(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        namespace fs = std::filesystem;
        const fs::path source = CUBEFILL_SOURCE_CONTENT;
        const fs::path top = *fs::path(file).begin();
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != top)
                fs::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
        fs::copy(source / top, dir.path() / top, fs::copy_options::recursive);
        auto doc = nlohmann::json::parse(readBytes(source / file));
        change(doc);
        writeBytes(dir.path() / file, doc.dump(2));
    }
    TempDir dir;
};

}  // namespace cf::test
