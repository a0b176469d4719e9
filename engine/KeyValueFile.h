#pragma once
// Stands for the engine's on-device key-value file: one SQLite table of typed values, every
// write committed at once (it survives a process killed right after it). Keys and values are
// always bound parameters. A file that cannot be opened is logged once; reads then give
// nothing and writes do nothing. When making its table is refused (a full disk), each use
// tries again until it is made.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueFile {
public:
    using Blob = std::vector<uint8_t>;
    using Value = std::variant<int64_t, double, std::string, Blob>;

    explicit KeyValueFile(std::string path);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    const std::string& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }

    std::optional<Value> get(const std::string& key);
    bool put(const std::string& key, const Value& value);
    bool has(const std::string& key);
    bool erase(const std::string& key);
    bool eraseAll();
    /// Whether the file holds no entry; false when it cannot be read.
    bool empty();
    /// Whether the file is open and its table made (tried again here when it was not).
    bool usable();

private:
    enum Stmt { GET, PUT, HAS, DEL, DEL_ALL, ANY, COUNT };
    sqlite3_stmt* prepared(Stmt s);
    void fail(const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool ready_ = false;
    sqlite3_stmt* stmts_[COUNT] = {};
};

}  // namespace engine
