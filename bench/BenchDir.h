/*
 * Makes a uniquely named folder under the system's temporary directory and ties it to one object,
 * uncopyable so that two destructors never remove the same folder.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A scratch folder for a benchmark's files, removed with everything in it.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubefill-bench-XXXXXX").string();
        // If mkdtemp fails, path_ stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
