#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace cf {

// A file of JSON lines, one event a line, kept on this computer. When it
// reaches its size limit it moves to `<name>.1` (replacing an older one)
// and starts again. A write that fails is reported once through `log` and
// dropped: events never stop the game.
class EventLogFile {
public:
    using Log = std::function<void(const std::string&)>;
    using Clock = std::function<std::string()>;  // the time stamp of an event

    EventLogFile(std::filesystem::path path, Log log, Clock utcNow = utcTimestamp, std::uintmax_t rotateAt = kRotateAt);

    // Appends `{"time": "...", <fields>}`; `fields` is the rest of the
    // object, already JSON (`"status": "start", ...`).
    void append(const std::string& fields);

    const std::filesystem::path& path() const { return path_; }

    static constexpr std::uintmax_t kRotateAt = 1024 * 1024;
    // Now in UTC, ISO 8601 to the second: 2026-12-24T13:16:14Z.
    static std::string utcTimestamp();

private:
    void failed(const std::string& what);

    std::filesystem::path path_;
    Log log_;
    Clock utcNow_;
    std::uintmax_t rotateAt_;
    bool reported_ = false;
    std::mutex mutex_;
};

// `text` as a JSON string literal, quotes included.
std::string jsonString(const std::string& text);

}  // namespace cf
