/*
 * Appends events as JSON lines to a file, moving it aside when the next line would take it past
 * the limit. Each append opens the file anew under a mutex, so threads sharing this object do not
 * mix their lines. Failing to move, open or write drops the event.
 */
#include "platform/services/EventLogFile.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

namespace cf {

EventLogFile::EventLogFile(std::filesystem::path path, Log log, Clock utcNow, std::uintmax_t rotateAt)
    : path_(std::move(path)), log_(std::move(log)), utcNow_(std::move(utcNow)), rotateAt_(rotateAt) {}

std::string EventLogFile::utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string jsonString(const std::string& text) {
    // Invalid UTF-8 is replaced instead of throwing.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EventLogFile::append(const std::string& fields) {
    std::lock_guard lock(mutex_);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    const std::string line = "{\"time\": " + jsonString(utcNow_()) + ", " + fields + "}\n";
    // A file that does not exist yet sets ec, so nothing is moved. With a limit of 1048576, a file
    // of 1048500 bytes and a line of 100 make 1048600, and the file moves.
    if (fs::file_size(path_, ec) + line.size() > rotateAt_ && !ec) {
        fs::path older = path_;
        older += ".1";
        fs::rename(path_, older, ec);
        if (ec) return failed("cannot move " + path_.string() + " aside: " + ec.message());
    }
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (!out) return failed("cannot open " + path_.string());
    out << line;
    // Flushed so that a write error shows in the check below.
    out.flush();
    if (!out) failed("cannot write to " + path_.string());
}

// Called with mutex_ held, so log_ must not call append() on this object.
void EventLogFile::failed(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    if (log_) log_(what + " (events that cannot be written are dropped; this is said once)");
}

}  // namespace cf
