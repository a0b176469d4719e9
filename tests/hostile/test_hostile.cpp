// The hostile walk: every static function, method and property setter that the full client
// binding offers scripts is called from Lua with hostile values (nil, booleans, zeros, NaN,
// infinities, huge numbers, integers at the ends of their ranges, empty and 1 MB texts,
// tables, functions, a destroyed object), at every argument count up to one past its longest
// form. Each call must return or raise a Lua error within a second of computing (and 30 s
// of waiting): a watchdog thread names the member that did not and ends the process. Then frames run, so stored values reach the
// frame passes, timers and tweens. The list of members comes from the binding layer's own
// record (BoundTables) and the forms of each from the OverloadSet behind it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/FrameTimerManager.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "luabind/BoundTables.h"
#include "luabind/ClassInfo.h"
#include "luabind/LuaError.h"
#include "luabind/LuaState.h"
#include "luabind/ObjectBox.h"
#include "luabind/OverloadSet.h"
#include "battle/EffectManager.h"
#include "media/TweenUtil.h"
#include "protocol/runtime/ProtoClassInfo.h"
#include "protocol/runtime/ProtoRegistry.h"
#include "resources/LoadManager.h"
#include "scene/FirstScene.h"
#include "scene/Scene3DManager.h"
#include "script/LuaManager.h"
#include "support/ClientLua.h"
#include "support/TempDir.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/widgets/PoolManager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define HOSTILE_SANITIZED 1
#else
#define HOSTILE_SANITIZED 0
#endif

namespace {

// ---- what the walk leaves out -------------------------------------------------------

struct Skip {
    const char* member;  // "Table.member"; "*.member": that member of every table; "Table.prefix*"
    const char* reason;
};

// Members the walk must not call at all.
const Skip kSkipped[] = {
    {"LuaManager.dispose", "closes the Lua state the walk runs in"},
};

bool matches(std::string_view pattern, std::string_view member) {
    if (pattern.substr(0, 2) == "*.") {
        const size_t dot = member.rfind('.');
        return dot != std::string_view::npos && member.substr(dot + 1) == pattern.substr(2);
    }
    if (!pattern.empty() && pattern.back() == '*') return member.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    return pattern == member;
}

bool skipped(const std::string& member) {
    for (const auto& s : kSkipped)
        if (matches(s.member, member)) return true;
    return false;
}

// ---- the watchdog and the crash note ---------------------------------------------------

// The call in progress, readable from the watchdog thread and from a signal handler.
char g_current[512] = "(nothing)";
char g_context[512] = "";  // the call whose results a read looks at
std::atomic<uint64_t> g_callSeq{0};
std::atomic<int64_t> g_callStart{0};     // wall clock
std::atomic<int64_t> g_callStartCpu{0};  // the calling thread's processor time
std::atomic<bool> g_inCall{false};

int64_t cpuNs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeNote(const char* prefix) {
    const char* tail = "\n";
    ssize_t r = write(STDERR_FILENO, prefix, strlen(prefix));
    if (!g_inCall.load()) {
        const char* none = "(no call running; the last was ";
        r = write(STDERR_FILENO, none, strlen(none));
    }
    r = write(STDERR_FILENO, g_current, strnlen(g_current, sizeof g_current));
    if (g_context[0]) {
        const char* after = " after ";
        r = write(STDERR_FILENO, after, strlen(after));
        r = write(STDERR_FILENO, g_context, strnlen(g_context, sizeof g_context));
    }
    if (!g_inCall.load()) r = write(STDERR_FILENO, ")", 1);
    r = write(STDERR_FILENO, tail, 1);
    (void)r;
}

void copyName(char* to, size_t size, std::string_view what) {
    const size_t n = std::min(what.size(), size - 1);
    std::memcpy(to, what.data(), n);
    to[n] = '\0';
}

// With HOSTILE_TRACE naming a file, each call's name is written into it before the call,
// so a sanitizer's report (which ends the process without a hook) can be placed.
int traceFd() {
    static const int fd = [] {
        const char* path = getenv("HOSTILE_TRACE");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }();
    return fd;
}

void startCall(std::string_view what) {
    copyName(g_current, sizeof g_current, what);
    if (traceFd() >= 0) {
        char line[sizeof g_current + sizeof g_context + 8];
        size_t n = strnlen(g_current, sizeof g_current);
        std::memcpy(line, g_current, n);
        if (g_context[0]) {
            std::memcpy(line + n, " after ", 7);
            n += 7;
            const size_t c = strnlen(g_context, sizeof g_context);
            std::memcpy(line + n, g_context, c);
            n += c;
        }
        std::memset(line + n, ' ', sizeof line - n - 1);
        line[sizeof line - 1] = '\n';
        ssize_t r = pwrite(traceFd(), line, sizeof line, 0);
        (void)r;
    }
    g_callStart.store(nowNs(), std::memory_order_relaxed);
    g_callStartCpu.store(cpuNs(CLOCK_THREAD_CPUTIME_ID), std::memory_order_relaxed);
    g_callSeq.fetch_add(1, std::memory_order_release);
    g_inCall.store(true, std::memory_order_release);
}
void endCall() { g_inCall.store(false, std::memory_order_release); }

extern "C" void noteCrash(int sig) {
    writeNote("hostile walk: crashed in ");
    signal(sig, SIG_DFL);
    raise(sig);
}
#if HOSTILE_SANITIZED
extern "C" void noteSanitizerDeath() { writeNote("hostile walk: the sanitizer stopped in "); }
#endif

// Watches the thread that makes it. A call that computes for longer than `cpuSeconds` (a
// loop that does not end) or waits for longer than `wallSeconds` (a wait that does not end;
// a write-through to disk may take a while on a busy machine) ends the process, naming it.
class Watchdog {
public:
    Watchdog(double cpuSeconds, double wallSeconds)
        : cpuLimitNs_(static_cast<int64_t>(cpuSeconds * 1e9)), wallLimitNs_(static_cast<int64_t>(wallSeconds * 1e9)) {
        if (pthread_getcpuclockid(pthread_self(), &watched_) != 0) {
            watched_ = CLOCK_THREAD_CPUTIME_ID;  // (the watchdog's own: the wall limit alone holds)
            cpuLimitNs_ = wallLimitNs_;
        }
        thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        stop_.store(true);
        thread_.join();
    }

private:
    void watch() {
        while (!stop_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!g_inCall.load(std::memory_order_acquire)) continue;
            const uint64_t seq = g_callSeq.load(std::memory_order_acquire);
            const int64_t start = g_callStart.load(std::memory_order_relaxed);
            const int64_t startCpu = g_callStartCpu.load(std::memory_order_relaxed);
            if (nowNs() - start < wallLimitNs_ && cpuNs(watched_) - startCpu < cpuLimitNs_) continue;
            if (seq != g_callSeq.load(std::memory_order_acquire) || !g_inCall.load()) continue;
            writeNote("hostile walk: no return within the time limit from ");
            signal(SIGABRT, SIG_DFL);
            std::abort();
        }
    }

    int64_t cpuLimitNs_, wallLimitNs_;
    clockid_t watched_{};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A second of computing per call (the sanitizers' checks slow every call several times);
// waits get longer, for disks and networks on a busy machine.
constexpr double kCpuLimit = HOSTILE_SANITIZED ? 5.0 : 1.0;
constexpr double kWallLimit = 30.0;

// ---- the values ----------------------------------------------------------------------

struct Hostile {
    const char* name;
    const char* expr;  // Lua expression
};
const Hostile kHostile[] = {
    {"nil", "nil"},
    {"true", "true"},
    {"0", "0"},
    {"-1", "-1"},
    {"NaN", "0/0"},
    {"inf", "math.huge"},
    {"-inf", "-math.huge"},
    {"1e30", "1e30"},
    {"-0.0", "-0.0"},
    {"2^31", "math.tointeger(2^31)"},
    {"2^31-1", "math.tointeger(2^31 - 1)"},  // the ends of a 32-bit integer parameter
    {"-2^31", "math.tointeger(-2^31)"},
    {"2^53", "math.tointeger(2^53)"},
    {"-2^63", "math.mininteger"},
    {"\"\"", "''"},
    {"1 MB text", "string.rep('x', 1 << 20)"},
    {"{}", "{}"},
    {"a function", "function() end"},
    {"a raising function", "function() error('raised by the hostile walk') end"},
    {"a destroyed object", "(function() local o = SceneObject('gone') SceneObject.destroyImmediate(o) return o end)()"},
};
constexpr int kHostileCount = static_cast<int>(std::size(kHostile));
constexpr int kFunctionValue = kHostileCount - 3;  // "a function"

constexpr const char* kHelpers = R"lua(
__hostile = {}
function __hw_set(t, k, v) t[k] = v end
function __hw_get(t, k) return t[k] end
-- Sets a field of a protocol message and encodes the message with it.
function __hw_protoSet(m, k, v) m[k] = v return ProtoFactory.encode(m) end
-- Objects that no constructor or singleton getter makes.
__hw_fixtures = {
  function() return UIEventListener.Get(SceneObject('listener')) end,
  function() SDKInterface.Create() return SDKInterface.Instance end,
  function() return ProtoFactory.create('ProtoItem') end,
}
-- A table that reads as any engine value: vectors, quaternions, colours, rectangles, rays, bounds.
function __hw_valueTable()
  local v3 = { x = 0, y = 0, z = 1 }
  return { x = 0, y = 0, z = 0, w = 1, r = 1, g = 1, b = 1, a = 1, width = 1, height = 1,
           origin = { x = 0, y = 0, z = 0 }, direction = v3, center = { x = 0, y = 0, z = 0 }, size = v3 }
end
)lua";

// ---- the walk ------------------------------------------------------------------------

class HostileWalk : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        dir = std::make_unique<testsupport::TempDir>("hostile");
        std::filesystem::create_directories(*dir / "app" / "muResources");
        std::filesystem::create_directories(*dir / "data");
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(dir->path());  // texts used as paths land here
        engine::Application::setStreamingAssetsPath((*dir / "app").string());
        engine::Application::setPersistentDataPath((*dir / "data").string());
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        const std::string reads = testsupport::bindClientLua();
        lua = LuaManager::getInstance()->lua.get();
        L = lua->L();
        lua->doString(reads, "=reads");
        lua->doString(kHelpers, "=helpers");
        root = FirstScene::build();
        // An engine exception is an error that left native code uncontained (a script
        // function called bare from a frame pass, for one); the walk fails on any.
        engine::Debug::setSink([this](engine::LogType t, const std::string& m) {
            if (t == engine::LogType::Exception && escaped.size() < 10)
                escaped.push_back(std::string(g_current) + ": " + m.substr(0, 200));
        });
        for (int i = 0; i < kHostileCount; ++i) {
            lua->doString(std::string("__hostile[") + std::to_string(i + 1) + "] = " + kHostile[i].expr, "=values");
        }
        signal(SIGSEGV, noteCrash);
        signal(SIGBUS, noteCrash);
        signal(SIGFPE, noteCrash);
        signal(SIGILL, noteCrash);
        signal(SIGABRT, noteCrash);
#if HOSTILE_SANITIZED
        __sanitizer_set_death_callback(noteSanitizerDeath);
#endif
    }
    void TearDown() override {
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, SIG_DFL);
        for (auto& [name, ref] : instances) luaL_unref(L, LUA_REGISTRYINDEX, ref);
        instances.clear();
        root.reset();
        engine::SceneObject::destroyAllRoots();
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
        std::filesystem::current_path(previousDir);
        dir.reset();
    }

    // The forms of a bound function: per candidate its parameter types.
    struct Form {
        std::vector<std::string> types;
        int required = 0;
    };
    std::vector<Form> formsAt(int idx) const {
        std::vector<Form> out;
        const luabind::OverloadSet* set = luabind::OverloadSet::find(L, idx);
        if (!set) return out;
        for (size_t i = 0; i < set->size(); ++i) {
            const luabind::Callable& c = set->candidate(i);
            Form f;
            f.required = c.required();
            for (int p = 1; p <= c.arity(); ++p) f.types.push_back(c.expected(p));
            out.push_back(std::move(f));
        }
        return out;
    }

    void pushHostileRaw(int i) {
        lua_getglobal(L, "__hostile");
        lua_rawgeti(L, -1, i + 1);
        lua_remove(L, -2);
    }

    // A value that fits parameter type `type`, so a hostile value elsewhere reaches the code.
    void pushBaseline(const std::string& typeIn) {
        std::string type = typeIn;
        const std::string orNil = " or nil";
        if (type.size() > orNil.size() && type.compare(type.size() - orNil.size(), orNil.size(), orNil) == 0)
            type.resize(type.size() - orNil.size());
        if (type == "integer" || type == "number" || type == "finite number" || type == "value") {
            lua_pushinteger(L, 1);
        } else if (type == "boolean") {
            lua_pushboolean(L, 0);
        } else if (type == "string") {
            lua_pushliteral(L, "a");
        } else if (type == "function") {
            pushHostileRaw(kFunctionValue);
        } else if (type.rfind("table of", 0) == 0) {
            lua_newtable(L);
        } else if (auto it = instances.find(type); it != instances.end()) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, it->second);
        } else if (type == "Vector2" || type == "Vector3" || type == "Vector4" || type == "Quaternion" ||
                   type == "Color" || type == "Rect" || type == "Ray" || type == "Bounds") {
            lua_getglobal(L, "__hw_valueTable");
            lua_call(L, 0, 1);
        } else {
            lua_pushnil(L);
        }
    }

    // Keeps the first live object seen of each class (and of each of its bound bases).
    void harvest(int from, int to) {
        for (int i = from; i <= to; ++i) {
            luabind::ObjectBox* box = luabind::ObjectBox::at(L, i);
            if (!box || box->isGone()) continue;
            for (const luabind::ClassInfo* c = box->info(); c; c = c->parent) {
                if (instances.count(c->name)) continue;
                lua_pushvalue(L, i);
                instances[c->name] = luaL_ref(L, LUA_REGISTRYINDEX);
            }
        }
    }

    // Calls the function on top (popped) with the arguments `args` pushes; harvests results.
    template <class Args>
    void callOne(const std::string& what, int nargs, Args&& args) {
        const int base = lua_gettop(L) - 1;  // below the function
        args();
        ++calls;
        startCall(what);
        const int64_t t0 = nowNs();
        const int status = lua_pcall(L, nargs, LUA_MULTRET, 0);
        const int64_t took = nowNs() - t0;
        endCall();
        if (took > slowestNs) {
            slowestNs = took;
            slowest = what;
        }
        if (status == LUA_OK) ++returned;
        if (status == LUA_OK)
            harvest(base + 1, lua_gettop(L));
        else if (status != LUA_ERRRUN)
            ADD_FAILURE() << what << ": the call ended with status " << status << " (not a plain Lua error)";
        lua_settop(L, base);
        if (status == LUA_OK && readBack.props && !readingBack) readBackAfter(what);
    }

    // What a call that returned is followed by: the reads of the properties it may have
    // changed (those of its object, or the static ones of its class), so a value it stored
    // meets the getters while it is there.
    struct ReadBack {
        int holder = 0;  // absolute stack index of the object or class table
        const std::vector<std::pair<std::string, std::string>>* props = nullptr;  // (name, call name)
    };
    void readBackAfter(const std::string& what) {
        readingBack = true;
        copyName(g_context, sizeof g_context, what);
        for (const auto& [prop, name] : *readBack.props) {
            lua_getglobal(L, "__hw_get");
            lua_pushvalue(L, readBack.holder);
            lua_pushlstring(L, prop.data(), prop.size());
            ++calls;
            startCall(name);
            const int status = lua_pcall(L, 2, 1, 0);
            endCall();
            if (status != LUA_OK && status != LUA_ERRRUN)
                ADD_FAILURE() << name << " after " << what << ": the read ended with status " << status;
            lua_pop(L, 1);
        }
        g_context[0] = '\0';
        readingBack = false;
    }
    // The readable properties of the table at `path` (static ones when `statics`), with the
    // names their reads go by.
    std::vector<std::pair<std::string, std::string>> readable(const std::string& path, int cls,
                                                             const std::vector<luabind::BoundTables::Member>& members,
                                                             bool statics) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& m : members) {
            if (m.kind != luabind::MemberKind::Property || skipped(path + "." + m.name)) continue;
            const std::string getter = std::string(luabind::BoundTables::GETTER_PREFIX) + m.name;
            const bool isStatic = lua_getfield(L, cls, getter.c_str()) == LUA_TFUNCTION;
            lua_pop(L, 1);
            if (isStatic == statics) out.emplace_back(m.name, path + (statics ? "." : ":") + m.name + " (read)");
        }
        return out;
    }

    // Every tuple of the walk for the function at `fn` (an absolute index), named `member`;
    // `self` >= 0 is the registry ref of the object that goes first (a method).
    void walkFunction(const std::string& member, int fn, int selfRef) {
        std::vector<Form> forms = formsAt(fn);
        size_t longest = 0;
        for (auto& f : forms) longest = std::max(longest, f.types.size());
        if (forms.empty()) longest = 3;  // a plain C function: its forms are not recorded
        for (size_t n = 0; n <= longest + 1; ++n) {
            // The baseline comes from the form that takes n arguments, else the longest.
            const Form* form = nullptr;
            for (auto& f : forms)
                if (static_cast<size_t>(f.required) <= n && n <= f.types.size()) {
                    form = &f;
                    break;
                }
            if (!form)
                for (auto& f : forms)
                    if (!form || f.types.size() > form->types.size()) form = &f;
            auto pushBase = [&](size_t pos) {
                if (pos == 0 && selfRef != LUA_NOREF)
                    lua_rawgeti(L, LUA_REGISTRYINDEX, selfRef);
                else if (form && pos < form->types.size())
                    pushBaseline(form->types[pos]);
                else
                    lua_pushinteger(L, 1);
            };
            auto tuple = [&](int hostileAt, int value, bool allSame) {
                std::string what = member + "(";
                for (size_t p = 0; p < n; ++p) {
                    if (p) what += ", ";
                    what += allSame || static_cast<int>(p) == hostileAt ? kHostile[value].name : "_";
                }
                what += ")";
                lua_pushvalue(L, fn);
                callOne(what, static_cast<int>(n), [&] {
                    for (size_t p = 0; p < n; ++p) {
                        if (allSame || static_cast<int>(p) == hostileAt)
                            pushHostileRaw(value);
                        else
                            pushBase(p);
                    }
                });
            };
            tuple(-1, 0, false);
            for (size_t p = 0; p < n; ++p)
                for (int v = 0; v < kHostileCount; ++v) tuple(static_cast<int>(p), v, false);
            if (n >= 2)
                for (int v = 0; v < kHostileCount; ++v) tuple(-1, v, true);
        }
    }

    // The class table at `path` pushed, or false (nothing pushed).
    bool pushTable(const std::string& path) {
        lua->pushPath(path);
        if (lua_istable(L, -1)) return true;
        lua_pop(L, 1);
        return false;
    }
    static std::string shortName(const std::string& path) {
        const size_t dot = path.rfind('.');
        return dot == std::string::npos ? path : path.substr(dot + 1);
    }

    // Objects to call methods on: singletons, static properties, constructors with their
    // baseline arguments, then the properties of what was found, until nothing new comes.
    void findInstances(const std::map<std::string, std::vector<luabind::BoundTables::Member>>& tables) {
        for (auto& [path, members] : tables) {
            if (path.empty() || !pushTable(path)) continue;
            const int cls = lua_gettop(L);
            for (auto& m : members) {
                if (skipped(path + "." + m.name)) continue;
                if (m.kind == luabind::MemberKind::Property) {
                    lua_getglobal(L, "__hw_get");
                    callOne(path + "." + m.name + " (read)", 2, [&] {
                        lua_pushvalue(L, cls);
                        lua_pushstring(L, m.name.c_str());
                    });
                } else if (m.name == "getInstance" || m.name == "new") {
                    makers[shortName(path)] = {path, m.name};
                    remake(shortName(path));
                }
            }
            lua_settop(L, cls - 1);
        }
        lua_getglobal(L, "__hw_fixtures");
        const int fixtures = lua_gettop(L);
        for (lua_Integer i = 1; lua_rawgeti(L, fixtures, i) == LUA_TFUNCTION; ++i)
            callOne("fixture " + std::to_string(i), 0, [] {});
        lua_settop(L, fixtures - 1);
        for (int round = 0; round < 4; ++round) {
            const size_t before = instances.size();
            for (auto& [path, members] : tables) {
                auto it = instances.find(shortName(path));
                if (path.empty() || it == instances.end()) continue;
                const int obj = it->second;
                for (auto& m : members) {
                    if (m.kind != luabind::MemberKind::Property || skipped(path + "." + m.name)) continue;
                    lua_getglobal(L, "__hw_get");
                    callOne(path + ":" + m.name + " (read)", 2, [&] {
                        lua_rawgeti(L, LUA_REGISTRYINDEX, obj);
                        lua_pushstring(L, m.name.c_str());
                    });
                }
            }
            if (instances.size() == before) break;
        }
    }

    // Makes an object of the class again through the constructor or singleton getter that
    // findInstances used, when there is one (after a member destroyed the last one).
    void remake(const std::string& name) {
        auto mk = makers.find(name);
        if (mk == makers.end() || !pushTable(mk->second.first)) return;
        const int cls = lua_gettop(L);
        lua_getfield(L, cls, mk->second.second.c_str());
        const int fn = lua_gettop(L);
        for (const Form& f : formsAt(fn)) {
            if (auto it = instances.find(name); it != instances.end() && !gone(it->second)) break;
            if (auto it = instances.find(name); it != instances.end()) {
                luaL_unref(L, LUA_REGISTRYINDEX, it->second);
                instances.erase(it);
            }
            lua_pushvalue(L, fn);
            callOne(mk->second.first + "." + mk->second.second + " (make)", static_cast<int>(f.types.size()), [&] {
                for (auto& t : f.types) pushBaseline(t);
            });
        }
        lua_settop(L, cls - 1);
    }
    bool gone(int ref) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        luabind::ObjectBox* box = luabind::ObjectBox::at(L, -1);
        const bool out = !box || box->isGone();
        lua_pop(L, 1);
        return out;
    }
    // The members of a table in walk order: those that end the object last.
    static std::vector<luabind::BoundTables::Member> inWalkOrder(std::vector<luabind::BoundTables::Member> members) {
        static const std::set<std::string> enders = {"dispose", "Dispose", "destroy", "Destroy", "destroyImmediate",
                                                     "DestroyImmediate", "onDestroy", "OnDestroy"};
        std::stable_partition(members.begin(), members.end(), [](auto& m) { return !enders.count(m.name); });
        return members;
    }

    void walkCalls(const std::map<std::string, std::vector<luabind::BoundTables::Member>>& tables, bool methods) {
        for (auto& [path, members] : tables) {
            if (path.empty() || !pushTable(path)) continue;
            const int cls = lua_gettop(L);
            const std::string name = shortName(path);
            const auto staticProps = readable(path, cls, members, true);
            const auto objectProps = readable(path, cls, members, false);
            if (methods && !instances.count(name) &&
                std::any_of(members.begin(), members.end(), [](auto& m) { return m.kind == luabind::MemberKind::Method; }))
                withoutInstance.push_back(path);
            for (auto& m : inWalkOrder(members)) {
                const bool isMethod = m.kind == luabind::MemberKind::Method;
                if (isMethod != methods || (!isMethod && m.kind != luabind::MemberKind::Function)) continue;
                const std::string member = path + "." + m.name;
                if (skipped(member)) continue;
                remake(name);
                auto inst = instances.find(name);
                const int self = inst == instances.end() ? LUA_NOREF : inst->second;
                if (methods && self != LUA_NOREF)
                    lua_rawgeti(L, LUA_REGISTRYINDEX, self);
                else
                    lua_pushvalue(L, cls);
                readBack = {lua_gettop(L), methods ? &objectProps : &staticProps};
                if (lua_getfield(L, cls, m.name.c_str()) == LUA_TFUNCTION)
                    walkFunction(methods ? path + ":" + m.name : member, lua_gettop(L), methods ? self : LUA_NOREF);
                readBack = {};
                lua_settop(L, cls);
            }
            lua_settop(L, cls - 1);
            lua_gc(L, LUA_GCCOLLECT, 0);
        }
    }

    void walkSetters(const std::map<std::string, std::vector<luabind::BoundTables::Member>>& tables) {
        for (auto& [path, members] : tables) {
            if (path.empty() || !pushTable(path)) continue;
            const int cls = lua_gettop(L);
            for (auto& m : members) {
                if (m.kind != luabind::MemberKind::Property || skipped(path + "." + m.name)) continue;
                remake(shortName(path));
                auto inst = instances.find(shortName(path));
                // Static properties: a "__set_<name>" function in the class table.
                const std::string setter = std::string(luabind::BoundTables::SETTER_PREFIX) + m.name;
                const bool isStatic = lua_getfield(L, cls, setter.c_str()) == LUA_TFUNCTION;
                lua_pop(L, 1);
                if (!isStatic && inst == instances.end()) continue;
                if (isStatic)
                    lua_pushvalue(L, cls);
                else
                    lua_rawgeti(L, LUA_REGISTRYINDEX, inst->second);
                const std::vector<std::pair<std::string, std::string>> self = {
                    {m.name, path + (isStatic ? "." : ":") + m.name + " (read)"}};
                readBack = {lua_gettop(L), &self};
                for (int v = 0; v < kHostileCount; ++v) {
                    lua_getglobal(L, "__hw_set");
                    callOne(path + (isStatic ? "." : ":") + m.name + " = " + kHostile[v].name, 3, [&] {
                        if (isStatic)
                            lua_pushvalue(L, cls);
                        else
                            lua_rawgeti(L, LUA_REGISTRYINDEX, inst->second);
                        lua_pushstring(L, m.name.c_str());
                        pushHostileRaw(v);
                    });
                }
                readBack = {};
                lua_settop(L, cls);
            }
            lua_settop(L, cls - 1);
        }
    }

    // Every field of every protocol message class, each hostile value assigned and the
    // message encoded with it.
    void walkMessages() {
        for (size_t c = 0; c < ProtoRegistry::count(); ++c) {
            const ProtoClassInfo* info = ProtoRegistry::classes()[c];
            lua_getglobal(L, "ProtoFactory");
            lua_getfield(L, -1, "create");
            lua_remove(L, -2);
            lua_pushstring(L, info->name);
            startCall(std::string("ProtoFactory.create(") + info->name + ")");
            const int status = lua_pcall(L, 1, 1, 0);
            endCall();
            if (status != LUA_OK || lua_isnil(L, -1)) {
                ADD_FAILURE() << "no message of the registered class " << info->name;
                lua_pop(L, 1);
                continue;
            }
            const int msg = lua_gettop(L);
            for (uint32_t f = 0; f < info->field_count; ++f) {
                for (int v = 0; v < kHostileCount; ++v) {
                    lua_getglobal(L, "__hw_protoSet");
                    callOne(std::string(info->name) + "." + info->fields[f].name + " = " + kHostile[v].name, 3, [&] {
                        lua_pushvalue(L, msg);
                        lua_pushstring(L, info->fields[f].name);
                        pushHostileRaw(v);
                    });
                }
            }
            lua_settop(L, msg - 1);
            if (c % 64 == 0) lua_gc(L, LUA_GCCOLLECT, 0);
        }
    }

    // Frames as the start-up component runs them: the loop, the timers, the scene manager,
    // the loader, the tweens and the find timer.
    void runFrames(int n, double jump) {
        for (int i = 0; i < n; ++i) {
            if (jump > 0) clock.advance(jump);
            startCall("frame " + std::to_string(frames++));
            try {
                player->runFrame();
                FrameTimerManager::getInstance()->frameHandle();
                EffectManager::playCollectedEffect();
                PoolManager::pushObjectToPoolStack();
                Scene3DManager::instance()->onFrame();
                LoadManager::getInstance()->OnFrame(0);
                TweenUtil::onEnterFrame(0);
                GameFindObjMananger::instance()->onFindTimer();
            } catch (const std::exception& e) {
                ADD_FAILURE() << g_current << ": an exception escaped the frame: " << e.what();
            }
            endCall();
        }
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::unique_ptr<testsupport::TempDir> dir;
    std::filesystem::path previousDir;
    std::shared_ptr<engine::SceneObject> root;
    luabind::LuaState* lua = nullptr;
    lua_State* L = nullptr;
    std::map<std::string, int> instances;  // class name -> registry ref of an object
    std::vector<std::string> withoutInstance;
    std::vector<std::string> escaped;
    ReadBack readBack;
    bool readingBack = false;
    std::map<std::string, std::pair<std::string, std::string>> makers;  // class name -> (table, "new" or "getInstance")
    long calls = 0;
    long returned = 0;  // calls (not reads after them) that returned rather than raised
    int64_t slowestNs = 0;
    std::string slowest;
    int frames = 0;
};

TEST_F(HostileWalk, EveryBoundMemberReturnsOrRaisesWithinASecondAndTheFramesGoOnAfter) {
    Watchdog watchdog(kCpuLimit, kWallLimit);
    const auto tables = lua->bound().list(L);
    ASSERT_GT(tables.size(), 100u) << "the full client surface is bound";

    findInstances(tables);
    walkCalls(tables, false);
    runFrames(3, 0);
    walkCalls(tables, true);
    runFrames(3, 0);
    walkSetters(tables);
    walkMessages();
    runFrames(10, 0);
    runFrames(5, 1.0);
    runFrames(2, 30.0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    for (const auto& e : escaped) ADD_FAILURE() << "an error escaped to the engine during " << e;

    std::string none;
    for (auto& t : withoutInstance) none += " " + t;
    std::printf("hostile walk: %ld calls and reads over %zu tables (%ld calls returned), %zu classes with an"
                " object; the slowest call %s took %.3f s; methods without one:%s\n",
                calls, tables.size(), returned, instances.size(), slowest.c_str(), slowestNs / 1e9, none.c_str());
}

// The watchdog itself: a call that does not come back, computing or waiting, is named and
// the process ends.
TEST(HostileWatchdog, NamesTheCallThatDoesNotReturnAndEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Watchdog watchdog(0.1, 60.0);
            startCall("Spinner.spin(inf)");
            // Spins on the call flag itself: an atomic no other code can reach might be
            // proven constant, and the loop with it.
            while (g_inCall.load()) {
            }
        },
        "no return within the time limit from Spinner.spin\\(inf\\)");
    EXPECT_DEATH(
        {
            Watchdog watchdog(60.0, 0.1);
            startCall("Sleeper.sleep(inf)");
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        "no return within the time limit from Sleeper.sleep\\(inf\\)");
}

}  // namespace
