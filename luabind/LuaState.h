#pragma once
// Stands for the binding layer's interpreter object: owns one Lua 5.4 state.
//
// Opening order: the standard libraries; "pb", "struct" and "lpeg" (each opened once,
// found in package.loaded); "cjson" and "cjson.safe" stored in package.loaded; then, with
// the socket switch on, "socket.core" and "mime.core" registered in package.preload.
// Chunks come only from the chunk provider that the host installs: `require` searches
// package.preload and then the provider, `loadfile` and `dofile` read through it too, and
// no searcher reads the file system. Native code registers into a module stack
// (beginModule/endModule), looks globals up by dotted name and calls them protected.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "BoundTables.h"
#include "LuaError.h"
#include "LuaValueRef.h"
#include "ProtectedCall.h"
#include "StackGuard.h"
#include "StateAnchor.h"

namespace luabind {

class LuaState {
public:
    /// Chunk bytes by the name `require` (or the layer) asks for, or none. The host maps
    /// module names to its chunk names.
    using ChunkProvider = std::function<std::optional<std::string>(const std::string& name)>;
    using BindFunction = std::function<void(LuaState&)>;

    /// The layer's own start-up chunk, run by start().
    static constexpr const char* START_CHUNK_NAME = "luabind_boot";
    /// The module of script helpers (luabind.isNull), also a global.
    static constexpr const char* HELPER_MODULE = "luabind";

    /// Creates the state and opens the modules in the order above. Throws LuaError.
    explicit LuaState(bool withSocket = true);
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* L() const { return L_; }
    /// True while code of the state runs: a call into it has not returned yet (a script
    /// running in a coroutine is resumed from a frame of the main thread).
    bool running() const {
        lua_Debug ar;
        return L_ && lua_getstack(L_, 0, &ar) != 0;
    }
    const std::shared_ptr<StateAnchor>& anchor() const { return anchor_; }
    /// The LuaState owning `L` (any of its threads), or null.
    static LuaState* from(lua_State* L);
    /// The main thread of the state owning `L`, or null.
    static lua_State* mainThread(lua_State* L);

    void setChunkProvider(ChunkProvider provider) { provider_ = std::move(provider); }
    /// Asks the provider for a chunk; none without a provider.
    std::optional<std::string> readChunk(const std::string& name);

    /// Runs the start-up chunk START_CHUNK_NAME when the provider has it; returns whether
    /// it ran. Throws LuaError.
    bool start();
    /// Runs Lua text under `chunkName`. Throws LuaError.
    void doString(const std::string& code, const std::string& chunkName = "=(native)");
    /// Runs the chunk the provider gives for `name`; false when it has none. Throws LuaError.
    bool doChunk(const std::string& name);

    /// The global function at a dotted path ("a.b.c"), or null.
    std::shared_ptr<LuaValueRef> getFunction(const std::string& path);
    /// The global table at a dotted path, or null.
    std::shared_ptr<LuaValueRef> getTable(const std::string& path);
    /// Pushes the value at a dotted path from the global table (nil when any part is
    /// missing or not indexable). Never raises.
    void pushPath(std::string_view path);
    /// Pushes the global function at `path` for a call (a plain name in a global table
    /// without metatable is one raw lookup; what lies below it on the stack belongs to the
    /// caller's stack guard). Throws LuaError when there is no such function.
    void pushCallee(const char* path) {
        // A plain name in the global table is one raw lookup (the scan folds away for a
        // literal); a miss, or a dotted path, goes the careful way.
        size_t len = 0;
        while (path[len] && path[len] != '.') ++len;
        if (!path[len]) {
            if (!globalsMetatableSet_) {
                // The global table has never had a metatable: a global read is a raw read.
                if (lua_getglobal(L_, path) == LUA_TFUNCTION) return;
                lua_pop(L_, 1);
            } else {
                lua_rawgeti(L_, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
                lua_pushstring(L_, path);
                if (lua_rawget(L_, -2) == LUA_TFUNCTION) return;
                lua_pop(L_, 2);
            }
        }
        pushCalleeByPath(path);
    }

    /// Calls the global function at `path` with `args`; R is its one result (void: none).
    /// Throws LuaError when it is missing, raises an error or returns no R.
    template <class R = void, class... A>
    R callGlobal(const char* path, A&&... args) {
        StackGuard guard(L_);
        // The handler, the global table, the function, the arguments and the values an
        // argument pushes while it is built.
        constexpr int kSlots = static_cast<int>(sizeof...(A)) + 5;
        if (guard.top() + kSlots > LUA_MINSTACK) ProtectedCall::ensureStack(L_, kSlots, path);
        lua_pushcfunction(L_, ProtectedCall::handler);
        pushCallee(path);
        return ProtectedCall::callReady<R>(L_, guard.top() + 1, path, std::forward<A>(args)...);
    }
    template <class R = void, class... A>
    R callGlobal(const std::string& path, A&&... args) {
        return callGlobal<R>(path.c_str(), std::forward<A>(args)...);
    }

    // Registration context: bindings go into the table on top of the module stack.
    /// Enters the table `name` of the current module (made when missing); "" enters the
    /// global table.
    void beginModule(const std::string& name);
    /// Leaves the module entered last.
    void endModule();
    /// Pushes the current module table (the global table when none is entered).
    void pushModule();
    size_t moduleDepth() const { return modules_.size(); }
    /// The dotted path from the global table of the member `name` of the current module
    /// ("" for the global table itself when `name` is empty).
    std::string modulePath(const std::string& name) const;
    /// What the binders wrote into this state (see BoundTables).
    BoundTables& bound() { return bound_; }
    const BoundTables& bound() const { return bound_; }
    /// Enters package.preload as the current module (leave it with endPreload).
    void beginPreload();
    void endPreload() { endModule(); }
    /// Registers a native module opener under `name` in package.preload.
    void preload(const std::string& name, lua_CFunction open);
    /// Registers a binding run on first `require(name)`: it binds into the global table,
    /// and require answers the global at `name` (true when there is none).
    void preloadBinding(const std::string& name, BindFunction bind);

    /// A full collection; the collector's own settings are left as they are.
    void collectGarbage();
    /// Bytes in use by the interpreter.
    size_t memoryBytes() const;

    /// Closes the state; references made in it read as released afterwards.
    void close();

private:
    void pushCalleeByPath(const char* path);
    static int openAll(lua_State* L);
    static int setMetatable(lua_State* L);
    static int debugSetMetatable(lua_State* L);
    static void noteMetatable(lua_State* L);
    static int searcher(lua_State* L);
    static int searchImpl(lua_State* L) noexcept;
    static int loadFile(lua_State* L);
    static int doFile(lua_State* L);
    static int loadImpl(lua_State* L, const char* name) noexcept;
    static int preloadLoader(lua_State* L);
    static int preloadImpl(lua_State* L) noexcept;
    static int isNull(lua_State* L);

    lua_State* L_ = nullptr;
    std::shared_ptr<StateAnchor> anchor_;
    ChunkProvider provider_;
    std::vector<int> modules_;
    // The name of each entered module ("" for the global table, "package.preload" there).
    std::vector<std::string> moduleNames_;
    BoundTables bound_;
    std::vector<std::unique_ptr<std::pair<std::string, BindFunction>>> preloads_;
    bool withSocket_;
    // Set for good once a metatable is given to the global table (through setmetatable or
    // debug.setmetatable, the only ways scripts have): from then on a global read may run
    // __index, so lookups read raw.
    bool globalsMetatableSet_ = false;
};

}  // namespace luabind
