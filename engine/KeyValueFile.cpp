/*
 * Stores typed values under text keys in one SQLite table. Each operation asks prepared() for its
 * statement, which first makes sure through usable() that the table exists, then binds, steps and
 * reads the result. Statements are compiled on first use and kept until the destructor, so a Reset
 * guard must rewind them after every use. Database failures come back as false or an empty
 * optional.
 */
#include "engine/KeyValueFile.h"

#include <sqlite3.h>

#include "engine/Debug.h"

namespace engine {

namespace {
// Indexed by the Stmt enum, so the order here must match GET, PUT, HAS, DEL, DEL_ALL, ANY. The
// insert updates the row on a key conflict, which keeps one row per key.
constexpr const char* SQL[] = {
    "SELECT value FROM kv WHERE key = ?1",
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM kv WHERE key = ?1",
    "DELETE FROM kv WHERE key = ?1",
    "DELETE FROM kv",
    "SELECT 1 FROM kv LIMIT 1",
};

// Rewinds a statement on every return path. A SELECT left standing on a row would keep its read
// transaction open, and old bindings would stay attached to the cached statement.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        if (s) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    }
};
}  // namespace

KeyValueFile::KeyValueFile(std::string path) : path_(std::move(path)) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        fail("open");
        return;
    }
    // Waits up to 2000 ms for another connection's lock before a call reports busy.
    sqlite3_busy_timeout(db_, 2000);
    usable();
}

bool KeyValueFile::usable() {
    if (ready_) return true;
    if (!db_) return false;
    // The value column has no declared type, so SQLite keeps the storage class that was bound and
    // get() can tell an integer from a double or a text. IF NOT EXISTS lets the set-up run on a
    // file that already has the table.
    const char* setup =
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("create");
        return false;
    }
    ready_ = true;
    return true;
}

KeyValueFile::~KeyValueFile() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Finalizing a null one does nothing.
    for (auto*& s : stmts_) sqlite3_finalize(s);
    if (db_) sqlite3_close(db_);
}

// The message is built before the close, as it is read from the handle. SQLite usually hands out a
// handle even when opening fails, and it has to be closed; the null db_ then makes usable() give
// up at once.
void KeyValueFile::fail(const char* what) {
    Debug::logError(std::string("key-value file ") + what + " failed (" + path_ + "): " +
                    (db_ ? sqlite3_errmsg(db_) : "no database"));
    if (db_ && std::string(what) == "open") {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

sqlite3_stmt* KeyValueFile::prepared(Stmt s) {
    // A set-up refused once (a full disk while the file was first made) is tried again.
    if (!usable()) return nullptr;
    // A failed prepare leaves the slot null, so the next call compiles it again.
    if (!stmts_[s] && sqlite3_prepare_v3(db_, SQL[s], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[s], nullptr) != SQLITE_OK) {
        fail("prepare");
        return nullptr;
    }
    return stmts_[s];
}

std::optional<KeyValueFile::Value> KeyValueFile::get(const std::string& key) {
    auto* s = prepared(GET);
    if (!s) return std::nullopt;
    // Destroyed after the return value is built, so the column pointers used below stay valid
    // while their contents are copied.
    Reset r{s};
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE just means the key is absent and is not logged.
        if (rc != SQLITE_DONE) fail("read");
        return std::nullopt;
    }
    switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER: return Value(static_cast<int64_t>(sqlite3_column_int64(s, 0)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(s, 0));
        case SQLITE_TEXT: {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The byte count is asked for after column_text, since it describes the text that call
            // produced. Passing it keeps zero bytes inside the string.
            return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, 0))));
        }
        case SQLITE_BLOB: {
            auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, 0));
            return Value(Blob(p, p + sqlite3_column_bytes(s, 0)));
        }
        default: return std::nullopt;
    }
}

bool KeyValueFile::put(const std::string& key, const Value& value) {
    auto* s = prepared(PUT);
    if (!s) return false;
    Reset r{s};
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int64_t>(&value)) sqlite3_bind_int64(s, 2, *i);
    else if (auto* d = std::get_if<double>(&value)) sqlite3_bind_double(s, 2, *d);
    else if (auto* t = std::get_if<std::string>(&value))
        sqlite3_bind_text(s, 2, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else {
        auto& b = std::get<Blob>(value);
        sqlite3_bind_blob(s, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(s) != SQLITE_DONE) {
        fail("write");
        return false;
    }
    return true;
}

bool KeyValueFile::has(const std::string& key) {
    auto* s = prepared(HAS);
    if (!s) return false;
    Reset r{s};
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // An error while stepping also gives false, the same answer as for an absent key.
    return sqlite3_step(s) == SQLITE_ROW;
}

bool KeyValueFile::erase(const std::string& key) {
    auto* s = prepared(DEL);
    if (!s) return false;
    Reset r{s};
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) {
        fail("delete");
        return false;
    }
    // Counts the rows of the delete just run, so erasing an absent key returns false without
    // logging; eraseAll() returns true even on an empty table.
    return sqlite3_changes(db_) > 0;
}

bool KeyValueFile::eraseAll() {
    auto* s = prepared(DEL_ALL);
    if (!s) return false;
    Reset r{s};
    if (sqlite3_step(s) != SQLITE_DONE) {
        fail("delete all");
        return false;
    }
    return true;
}

bool KeyValueFile::empty() {
    auto* s = prepared(ANY);
    if (!s) return false;
    Reset r{s};
    // The query stops at one row, so the table's size hardly matters.
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("read");
    return rc == SQLITE_DONE;
}

}  // namespace engine
