// The settings store reading what another program may have left in its file.
// The first byte chooses how the rest is used:
//   even: rows of (key, value) written into a sound settings file, each value
//         of the type the next byte names (integer, real, text, blob, null);
//   odd:  the bytes themselves as the settings file.
// Opening must never fail the launch, and every value must come back as the
// game reads it: an int, a UTF-8 string or missing; the dump must be writable.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Utf8.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    std::string text() {
        const std::size_t n = std::min<std::size_t>(byte(), size_ - std::min(at_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return out;
    }
    std::int64_t number() {
        std::int64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | byte();
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void writeRows(const fs::path& dir, Bytes& in) {
    {
        std::string message;
        cf::SqliteStore::open(dir, message);  // a sound, empty file
    }
    sqlite3* db = nullptr;
    if (sqlite3_open((dir / cf::SqliteStore::fileName).c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_stmt* insert = nullptr;
    // The CHECK on the kinds holds for what we write; another program may
    // have dropped it, so it is left out here.
    sqlite3_exec(db,
                 "CREATE TABLE loose(key TEXT PRIMARY KEY, int_value, text_value); DROP TABLE settings;"
                 "ALTER TABLE loose RENAME TO settings;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO settings VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (int row = 0; row < 64 && !in.empty(); ++row) {
        const std::string key = in.text();
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        for (int column = 2; column <= 3; ++column) {
            switch (in.byte() % 5) {
                case 0: sqlite3_bind_int64(insert, column, in.number()); break;
                case 1: {
                    const std::int64_t bits = in.number();
                    double real;
                    std::memcpy(&real, &bits, sizeof real);
                    sqlite3_bind_double(insert, column, real);
                    break;
                }
                case 2: {
                    const std::string text = in.text();
                    sqlite3_bind_text(insert, column, text.data(), int(text.size()), SQLITE_TRANSIENT);
                    break;
                }
                case 3: {
                    const std::string blob = in.text();
                    sqlite3_bind_blob(insert, column, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: sqlite3_bind_null(insert, column); break;
            }
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Memory-backed where there is such a folder: every run makes a file and syncs it.
fs::path scratchFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string pattern = (scratchFolder() / "cubefill-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path dir = pattern;
    Bytes in(data, size);
    if (in.byte() % 2 == 0) {
        writeRows(dir, in);
    } else {
        std::ofstream(dir / cf::SqliteStore::fileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size ? size - 1 : 0));
    }
    {
        std::string message;
        auto store = cf::SqliteStore::open(dir, message);
        if (message.find('\n') != std::string::npos) __builtin_trap();
        nlohmann::json dump = nlohmann::json::object();
        for (const auto& [key, value] : store->allInts()) {
            if (store->getInt(key) != value) __builtin_trap();
            dump[key] = value;
        }
        for (const auto& [key, value] : store->allStrings()) {
            const std::string read = store->getString(key);
            if (cf::isUtf8(value) ? read != value : (!read.empty() || store->hasKey(key))) __builtin_trap();
            dump[key] = value;
        }
        (void)dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        store->setIntIfGreater("record", 5);
        store->addInt("points", 1);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
