#include "core/MsgUtil.h"

#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "core/OutLog.h"
#include "engine/Singletons.h"
#include "luabind/Contained.h"

namespace {

struct ListenerList {
    std::vector<MsgStruct> entries;
    uint64_t changes = 0;  // bumped whenever entries are added or dropped (a walk restarts)
};

// Event name to listener list: open addressing with linear probing over a power-of-two
// array, each slot keeping its name's hash. A lookup is one hash, a mask and usually one
// slot; names are few (hundreds) and rarely dropped. Lists are owned through pointers, so
// growing the table never moves a list that a post is walking.
class ListenerTable {
public:
    // Event names are short: up to 16 bytes are read as two (overlapping) words, longer ones
    // fold 16 bytes per step first. Each step is one wide multiply whose halves are folded
    // together, so a name's bytes reach the low bits a power-of-two mask keeps in few steps.
    static size_t hashOf(std::string_view name) {
        const char* p = name.data();
        const size_t n = name.size();
        uint64_t seed = kSeed ^ n;
        uint64_t a = 0;
        uint64_t b = 0;
        if (n > 16) {
            const char* last = p + n - 16;
            for (; p < last; p += 16) seed = fold(word(p) ^ kOdd1, word(p + 8) ^ seed);
            a = word(last);
            b = word(last + 8);
        } else if (n >= 8) {
            a = word(p);
            b = word(p + n - 8);
        } else if (n >= 4) {
            a = half(p);
            b = half(p + n - 4);
        } else if (n > 0) {
            a = (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
                (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) | static_cast<unsigned char>(p[n - 1]);
        }
        return static_cast<size_t>(fold(a ^ kOdd1, b ^ seed));
    }

    [[gnu::always_inline]] ListenerList* find(std::string_view name) const { return find(name, hashOf(name)); }

    /// find with the name's hashOf already worked out.
    [[gnu::always_inline]] ListenerList* find(std::string_view name, size_t h) const {
        if (mask_ == 0) return nullptr;
        const Slot* slots = slots_.data();
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots[i];
            if (!s.list) return nullptr;
            if (s.hash == h && sameName(s.name, name)) return s.list.get();
        }
    }

    ListenerList& getOrAdd(const std::string& name) {
        if (auto* found = find(name)) return *found;
        if ((size_ + 1) * 2 > slots_.size()) grow();
        const size_t h = hashOf(name);
        Slot& s = slots_[freeSlot(h)];
        s.hash = h;
        s.name = name;
        s.list = std::make_unique<ListenerList>();
        ++size_;
        return *s.list;
    }

    /// Removes the name and hands its list over (null when absent).
    std::unique_ptr<ListenerList> take(std::string_view name) {
        if (slots_.empty()) return nullptr;
        const size_t h = hashOf(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.list) return nullptr;
            if (s.hash == h && sameName(s.name, name)) {
                auto list = std::move(s.list);
                eraseAt(i);
                return list;
            }
        }
    }

    /// Hands every list over to `sink` and empties the table.
    template <class F>
    void takeAll(F&& sink) {
        for (auto& s : slots_)
            if (s.list) sink(std::move(s.list));
        slots_.clear();
        mask_ = 0;
        size_ = 0;
    }

private:
    // Equal texts, compared a word at a time (the last word overlapping) without a call.
    [[gnu::always_inline]] static bool sameName(const std::string& a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        const char* p = a.data();
        const char* q = b.data();
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (word(p + i) != word(q + i)) return false;
            return word(p + n - 8) == word(q + n - 8);
        }
        if (n >= 4) return half(p) == half(q) && half(p + n - 4) == half(q + n - 4);
        for (size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    static uint64_t word(const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }
    static uint32_t half(const char* p) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    }

    static constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;
    static constexpr uint64_t kOdd1 = 0xE7037ED1A0B428DBull;

    // The two halves of the 128-bit product folded together; without a 128-bit type, the
    // same role is played by two multiplies and shifts.
    static uint64_t fold(uint64_t x, uint64_t y) {
#if defined(__SIZEOF_INT128__)
        __extension__ using Wide = unsigned __int128;
        const Wide r = static_cast<Wide>(x) * y;
        return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
#else
        uint64_t h = x ^ (y * 0xBF58476D1CE4E5B9ull);
        h ^= h >> 31;
        h *= 0x94D049BB133111EBull;
        return h ^ (h >> 29);
#endif
    }

    struct Slot {
        size_t hash = 0;
        std::string name;
        std::unique_ptr<ListenerList> list;  // null: the slot is free
    };

    size_t freeSlot(size_t h) const {
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i].list) i = (i + 1) & mask;
        return i;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
        mask_ = slots_.size() - 1;
        for (auto& s : old)
            if (s.list) slots_[freeSlot(s.hash)] = std::move(s);
    }

    // Backward-shift deletion: later slots of the probe run move up when their home slot
    // does not lie between the hole and them, so no tombstones are needed.
    void eraseAt(size_t hole) {
        const size_t mask = slots_.size() - 1;
        for (size_t j = (hole + 1) & mask; slots_[j].list; j = (j + 1) & mask) {
            const size_t home = slots_[j].hash & mask;
            const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (stays) continue;
            slots_[hole] = std::move(slots_[j]);
            hole = j;
        }
        slots_[hole] = Slot{};
        --size_;
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;  // slots_.size() - 1; 0 while there are no slots
    size_t size_ = 0;
};

struct MsgUtilState {
    int32_t count = 0;
    ListenerTable msg_function;
    ProtoFactory* serializer = ProtoFactory::Instance();
    std::deque<std::string> checkDisposeList;

    // Posts running now (nested posts count each), and what was dropped meanwhile.
    int32_t postDepth = 0;
    std::vector<std::unique_ptr<ListenerList>> parkedLists;
    std::vector<MsgStruct> parkedEntries;
    bool parked = false;

    void dropList(std::unique_ptr<ListenerList> list) {
        if (list && postDepth > 0) park(std::move(list));
    }
    void park(std::unique_ptr<ListenerList> list) {
        parkedLists.push_back(std::move(list));
        parked = true;
    }
    void park(MsgStruct&& entry) {
        parkedEntries.push_back(std::move(entry));
        parked = true;
    }
    void queueForCompaction(const std::string& name) {
        for (auto& n : checkDisposeList)
            if (n == name) return;
        checkDisposeList.push_back(name);
    }
};

MsgUtilState& state() { return engine::Singletons::get<MsgUtilState>(); }

// Frees what was parked during the posts; kept out of line so the post path stays small.
[[gnu::noinline]] void releaseParked(MsgUtilState& s) {
    s.parkedLists.clear();
    s.parkedEntries.clear();
}

class PostScope {
public:
    explicit PostScope(MsgUtilState& s) : s_(s) { ++s_.postDepth; }
    ~PostScope() {
        if (--s_.postDepth == 0 && s_.parked) [[unlikely]] {
            s_.parked = false;
            releaseParked(s_);
        }
    }
    PostScope(const PostScope&) = delete;
    PostScope& operator=(const PostScope&) = delete;

private:
    MsgUtilState& s_;
};

const std::any& noArgument() {
    static const std::any none;
    return none;
}

}  // namespace

int32_t MsgUtil::addEventListener(const std::string& msg_type, const funcDelegate& func) {
    auto& s = state();
    auto& list = s.msg_function.getOrAdd(msg_type);
    bool expired = false;
    for (auto& e : list.entries) {
        if (!e.lt && !e.lf && e.func == func) {
            e.isDispose = false;
            return e.key;
        }
        if (e.func.expired() && !e.isDispose) {
            e.isDispose = true;
            expired = true;
        }
    }
    if (expired) s.queueForCompaction(msg_type);
    const int32_t key = s.count++;
    list.entries.push_back(MsgStruct{key, false, func, nullptr, nullptr});
    ++list.changes;
    return key;
}

int32_t MsgUtil::addEventListener(const std::string& msg_type, std::shared_ptr<luabind::LuaRef> lt,
                                  std::shared_ptr<luabind::LuaRef> lf) {
    auto& s = state();
    auto& list = s.msg_function.getOrAdd(msg_type);
    for (auto& e : list.entries) {
        if (!e.func && luabind::refEquals(e.lt, lt) && luabind::refEquals(e.lf, lf)) {
            e.isDispose = false;
            return e.key;
        }
    }
    const int32_t key = s.count++;
    list.entries.push_back(MsgStruct{key, false, nullptr, std::move(lt), std::move(lf)});
    ++list.changes;
    return key;
}

void MsgUtil::removeEventListener(const std::string& msg_type) {
    auto& s = state();
    s.dropList(s.msg_function.take(msg_type));
}

void MsgUtil::removeEventListener(const std::string& msg_type, int32_t key) {
    auto& s = state();
    auto* list = s.msg_function.find(msg_type);
    if (!list) return;
    for (auto& e : list->entries)
        if (e.key == key) e.isDispose = true;
    s.queueForCompaction(msg_type);
}

void MsgUtil::removeEventListener(const std::string& msg_type, const funcDelegate& func) {
    auto& s = state();
    auto* list = s.msg_function.find(msg_type);
    if (!list) return;
    if (func != nullptr) {
        for (auto& e : list->entries)
            if (e.func != nullptr && e.func == func) e.isDispose = true;
    }
    s.queueForCompaction(msg_type);
}

void MsgUtil::callFunc(const std::string& msg_type) { callFunc(msg_type, noArgument()); }

namespace {

// A native listener whose owner is gone: never called again, dropped by the next compaction.
[[gnu::noinline]] void expire(MsgUtilState& s, MsgStruct& e, const std::string& msg_type) {
    e.isDispose = true;
    s.queueForCompaction(std::string(msg_type));
}

[[gnu::cold, gnu::noinline]] void logListenerFailure(const std::string& msg_type, const char* error) noexcept {
    try {
        luabind::logContained("bus listener of \"" + std::string(msg_type) + "\"", error);
    } catch (...) {
        luabind::logContained("bus listener", error);
    }
}

// The position of `e` in the array starting at `base`, also when a listener has freed that
// array meanwhile (the addresses are only subtracted, never read through).
size_t indexOf(const MsgStruct* e, const MsgStruct* base) {
    return (reinterpret_cast<uintptr_t>(e) - reinterpret_cast<uintptr_t>(base)) / sizeof(MsgStruct);
}

// The pass over a name's list. It walks by pointer over the array as it was when the pass
// (re)started and meets exactly the entries an index walk re-reading the live vector before
// every entry would: adding to a list or compacting it bumps the list's change count, and once a
// listener has done so the walk goes on from the next index in the live vector.
// So listeners appended during the post run in it, and nothing of the entry is touched after
// its call. A listener that raises is logged, as luabind::contained logs, and the post goes on
// with the next one; the try encloses the whole pass, not each call, so the loop stays as tight
// as without it.
[[gnu::always_inline]] inline void walk(MsgUtilState& s, ListenerList& list, const std::string& msg_type,
                                        const std::any& bc) {
    PostScope scope(s);
    auto& entries = list.entries;
    size_t next = 0;
    const MsgStruct* base = nullptr;
    MsgStruct* e = nullptr;
    for (;;) {
        try {
            for (;;) {
                if (next >= entries.size()) return;
                base = entries.data();
                MsgStruct* const end = entries.data() + entries.size();
                const uint64_t seen = list.changes;
                for (e = entries.data() + next;; ++e) {
                    if (e == end) return;
                    if (e->isDispose) continue;
                    if (e->func)
                        e->func(bc);
                    else if (e->lf)
                        e->lf->call(e->lt.get(), bc);
                    else [[unlikely]]
                        expire(s, *e, msg_type);
                    if (list.changes != seen) [[unlikely]]
                        break;
                }
                next = indexOf(e, base) + 1;
            }
        } catch (const std::exception& ex) {
            logListenerFailure(msg_type, ex.what());
        } catch (...) {
            logListenerFailure(msg_type, "unknown native exception");
        }
        next = indexOf(e, base) + 1;
    }
}

[[gnu::always_inline]] inline void post(const std::string& msg_type, size_t hash, const std::any& bc) {
    auto& s = state();
    if (ListenerList* list = s.msg_function.find(msg_type, hash)) walk(s, *list, msg_type, bc);
}

}  // namespace

void MsgUtil::callFunc(const std::string& msg_type, const std::any& bc) {
    post(msg_type, ListenerTable::hashOf(msg_type), bc);
}

void MsgUtil::callFunc(const std::string& msg_type, size_t hash, const std::any& bc) { post(msg_type, hash, bc); }

size_t MsgUtil::nameHash(std::string_view msg_type) { return ListenerTable::hashOf(msg_type); }

void MsgUtil::checkDispose() {
    auto& s = state();
    while (!s.checkDisposeList.empty()) {
        const std::string& name = s.checkDisposeList.front();
        if (ListenerList* list = s.msg_function.find(name)) {
            auto& entries = list->entries;
            size_t kept = 0;
            for (size_t r = 0; r < entries.size(); ++r) {
                if (entries[r].isDispose || entries[r].func.expired()) {
                    if (s.postDepth > 0) s.park(std::move(entries[r]));
                    continue;
                }
                if (kept != r) entries[kept] = std::move(entries[r]);
                ++kept;
            }
            if (kept != entries.size()) {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
                ++list->changes;
            }
            if (entries.empty()) s.dropList(s.msg_function.take(name));
        }
        s.checkDisposeList.pop_front();
    }
}

void MsgUtil::removeAllEventListener() {
    auto& s = state();
    s.msg_function.takeAll([&](std::unique_ptr<ListenerList> list) { s.dropList(std::move(list)); });
}

std::shared_ptr<ProtoMessage> MsgUtil::unSerialize(std::string_view data, const std::string& type) {
    try {
        return serializer()->Deserialize(data, type);
    } catch (const std::exception& e) {
        OutLog::Log(std::string(e.what()));
    } catch (...) {
        OutLog::Log(std::string("unknown error decoding ") + type);
    }
    return nullptr;
}

ProtoFactory* MsgUtil::serializer() { return state().serializer; }
