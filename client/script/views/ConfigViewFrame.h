#pragma once
// The frame every per-id configuration view shares: one class per script-held table, one
// object per row id, each column fetched through the typed reads (LuaConfigUtil) on first
// use and kept in the object behind a sentinel that means "not read yet". A column whose
// value equals its sentinel is returned correctly and simply read again on the next access.
//
// Lists are Lua arrays read element by element: one length read per level, then one typed
// read per element, each with exactly the place (table, row id, column, 1-based indexes);
// the row id keeps the type it was looked up with. Element queries take 0-based indexes
// and answer their fixed default past the end of a list, and for a negative index.
//
// Damaged tables: a length below 0 reads as empty; a level longer than MAX_LIST_LEN
// elements is cut there with one error line per list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "script/LuaConfigUtil.h"

/// Which configuration phase a lookup waits for.
enum class ViewGate {
    None,
    /// ConfigManager::firstConfigLoaded is 1.
    FirstPhase,
    /// ConfigManager::hasLoaded.
    SecondPhase,
};

class ConfigViewFrame {
public:
    /// Most elements read on one level of a list column.
    static constexpr int32_t MAX_LIST_LEN = 65536;
    /// Frames per second of the time columns.
    static constexpr float FPS_RATE = 30.0f;

    static bool gateOpen(ViewGate gate);

    /// A read length made safe for a loop: negative gives 0, above MAX_LIST_LEN gives
    /// MAX_LIST_LEN with one error line naming `where`.
    static int32_t boundedLen(int32_t len, const std::string& where);

    /// Element idx (0-based) of the list, or `def` past the end or for a negative idx.
    template <class T>
    static T at(const std::vector<T>& list, int32_t idx, T def) {
        return idx >= 0 && static_cast<size_t>(idx) < list.size() ? list[static_cast<size_t>(idx)] : def;
    }
    /// Element idx of the list, or null past the end or for a negative idx.
    template <class T>
    static const T* ptrAt(const std::vector<T>& list, int32_t idx) {
        return idx >= 0 && static_cast<size_t>(idx) < list.size() ? &list[static_cast<size_t>(idx)] : nullptr;
    }

    /// The field, read through `read` first while it holds its sentinel.
    template <class T, class F>
    static const T& lazy(T& field, const T& sentinel, F&& read) {
        if (field == sentinel) field = read();
        return field;
    }

    /// The value, made through `make` on first use and kept (lists that are stored before
    /// they are read: an empty column gives an empty list read once).
    template <class T, class F>
    static const T& built(std::optional<T>& field, F&& make) {
        if (!field) field = make();
        return *field;
    }
    /// The inner element (a, b) of a list of lists, or null past either end.
    template <class T>
    static const T* ptrAt(const std::vector<std::vector<T>>& list, int32_t a, int32_t b) {
        const std::vector<T>* inner = ptrAt(list, a);
        return inner ? ptrAt(*inner, b) : nullptr;
    }
    template <class T>
    static T at(const std::vector<std::vector<T>>& list, int32_t a, int32_t b, T def) {
        const T* p = ptrAt(list, a, b);
        return p ? *p : def;
    }

    /// The text of a place for error lines ("tb_skill_effect 1001 hurtTime 2").
    template <class... P>
    static std::string placeText(const P&... place) {
        std::string out;
        ((out += (out.empty() ? "" : " "), out += part(place)), ...);
        return out;
    }

private:
    static std::string part(const std::string& s) { return s; }
    static std::string part(const char* s) { return s ? s : ""; }
    template <class N>
    static std::string part(N n) {
        return std::to_string(n);
    }
};

/// How elements of a list column are read: the typed read of the element's type.
template <class T>
struct ConfigElement;
template <>
struct ConfigElement<int32_t> {
    template <class... P>
    static int32_t read(const P&... p) {
        return LuaConfigUtil::getConfigInt(p...);
    }
};
template <>
struct ConfigElement<int64_t> {
    template <class... P>
    static int64_t read(const P&... p) {
        return LuaConfigUtil::getConfigLong(p...);
    }
};
template <>
struct ConfigElement<float> {
    template <class... P>
    static float read(const P&... p) {
        return LuaConfigUtil::getConfigFloat(p...);
    }
};
/// A nil or non-text element reads as the empty text.
template <>
struct ConfigElement<std::string> {
    template <class... P>
    static std::string read(const P&... p) {
        return LuaConfigUtil::getConfigString(p...);
    }
};

/// The row part of a view: its table and its id, and the reads of that row's columns
/// (each read is one script call with (table, id, column, indexes...)).
template <class Id>
class ConfigRow {
public:
    const std::string& tableName() const { return table_; }
    const Id& rowId() const { return id_; }

protected:
    ConfigRow(std::string table, Id id) : table_(std::move(table)), id_(std::move(id)) {}

    template <class... K>
    int32_t readInt(const K&... k) const {
        return LuaConfigUtil::getConfigInt(table_, id_, k...);
    }
    template <class... K>
    int64_t readLong(const K&... k) const {
        return LuaConfigUtil::getConfigLong(table_, id_, k...);
    }
    template <class... K>
    float readFloat(const K&... k) const {
        return LuaConfigUtil::getConfigFloat(table_, id_, k...);
    }
    /// Null when the place holds no text.
    template <class... K>
    std::optional<std::string> readText(const K&... k) const {
        return LuaConfigUtil::getConfigStringOpt(table_, id_, k...);
    }
    template <class... K>
    int32_t readLen(const K&... k) const {
        return LuaConfigUtil::getConfigLen(table_, id_, k...);
    }
    template <class... K>
    bool has(const K&... k) const {
        return LuaConfigUtil::hasConfig(table_, id_, k...);
    }

    /// A text column, read again while null.
    const std::optional<std::string>& cachedText(std::optional<std::string>& f, const char* column) const {
        if (!f) f = readText(column);
        return f;
    }
    /// An integer column, read again while it holds `sentinel`.
    int32_t cachedInt(int32_t& f, const char* column, int32_t sentinel = -1) const {
        if (f == sentinel) f = readInt(column);
        return f;
    }
    /// A float column, read again while it holds `sentinel`.
    float cachedFloat(float& f, const char* column, float sentinel = -1.0f) const {
        if (f == sentinel) f = readFloat(column);
        return f;
    }
    /// An integer column of frames, in seconds; read again while -1.0.
    float cachedSeconds(float& f, const char* column) const {
        if (f == -1.0f) f = static_cast<float>(readInt(column)) / ConfigViewFrame::FPS_RATE;
        return f;
    }

    /// The length of the list at the place, bounded for a loop.
    template <class... K>
    int32_t listLen(const K&... k) const {
        int32_t n = readLen(k...);
        if (n >= 0 && n <= ConfigViewFrame::MAX_LIST_LEN) return n;
        return ConfigViewFrame::boundedLen(n, ConfigViewFrame::placeText(table_, id_, k...));
    }
    /// Elements 1 to the length of the list at the place, in order.
    template <class T, class... K>
    std::vector<T> readList(const K&... k) const {
        std::vector<T> out;
        int32_t n = listLen(k...);
        out.reserve(static_cast<size_t>(n));
        for (int32_t i = 1; i <= n; ++i) out.push_back(ConfigElement<T>::read(table_, id_, k..., i));
        return out;
    }
    /// The texts of the list at the place; empty texts left out when `dropEmpty`.
    template <class... K>
    std::vector<std::string> readTextList(bool dropEmpty, const K&... k) const {
        std::vector<std::string> out = readList<std::string>(k...);
        if (dropEmpty) std::erase_if(out, [](const std::string& s) { return s.empty(); });
        return out;
    }
    /// One text list per outer element (readTextList with (column, i)).
    template <class... K>
    std::vector<std::vector<std::string>> readTextLists(bool dropEmpty, const K&... k) const {
        std::vector<std::vector<std::string>> out;
        int32_t n = listLen(k...);
        out.reserve(static_cast<size_t>(n));
        for (int32_t i = 1; i <= n; ++i) out.push_back(readTextList(dropEmpty, k..., i));
        return out;
    }
    /// One inner list per outer element (also when it stays empty), read with (column, i, j).
    template <class T, class... K>
    std::vector<std::vector<T>> readLists(const K&... k) const {
        std::vector<std::vector<T>> out;
        int32_t n = listLen(k...);
        out.reserve(static_cast<size_t>(n));
        for (int32_t i = 1; i <= n; ++i) out.push_back(readList<T>(k..., i));
        return out;
    }
    /// (element 1, 2, 3) as far as the list at the place reaches, the rest 0; elements
    /// read as integers when `asInt`, else as floats.
    template <class... K>
    engine::Vector3 readVector3(bool asInt, const K&... k) const {
        float c[3] = {0, 0, 0};
        int32_t n = readLen(k...);
        for (int32_t i = 1; i <= n && i <= 3; ++i)
            c[i - 1] = asInt ? static_cast<float>(readInt(k..., i)) : readFloat(k..., i);
        return {c[0], c[1], c[2]};
    }
    /// A vector column read only while the row has the column (readVector3, times `scale`):
    /// no value, asked again next time, while it has not.
    const std::optional<engine::Vector3>& presentVector3(std::optional<engine::Vector3>& f, bool asInt,
                                                         const char* column, float scale = 1.0f) const {
        if (!f && has(column)) f = readVector3(asInt, column) * scale;
        return f;
    }
    /// (element 1, 2) as far as the list at the place reaches, as floats, the rest 0.
    template <class... K>
    engine::Vector2 readVector2(const K&... k) const {
        float c[2] = {0, 0};
        int32_t n = readLen(k...);
        for (int32_t i = 1; i <= n && i <= 2; ++i) c[i - 1] = readFloat(k..., i);
        return {c[0], c[1]};
    }

private:
    std::string table_;
    Id id_;
};
