/*
 * Owns a Lua interpreter and the ways into it from native code. The constructor opens the
 * libraries under a protected call, replaces the standard chunk loading with functions that read
 * through provider_, and fills the anchor by which holders notice closing. Where a function called
 * by Lua needs C++ objects, a noexcept part catches exceptions and records a pending error, and
 * the outer part raises it once those objects are gone. Bindings register through a stack of
 * registry references that is entered and left in matching order, and pushPath resolves dotted
 * global names.
 */
#include "LuaState.h"

#include <exception>

#include "Callable.h"
#include "ObjectBox.h"
#include "PbModule.h"
#include "StructModule.h"
#include "engine/BoundedJson.h"

extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
}

namespace luabind {

namespace {

// Outcomes of reading a chunk through the provider.
constexpr int kChunkLoaded = 1;
constexpr int kChunkMissing = 0;
constexpr int kChunkBroken = 2;

// Run by lua_pcall with the container at 1 and the key at 2, so an __index that raises ends in
// pushPath's error branch.
int protectedGet(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

// Expects the target table on top of the stack and leaves it there; the opener's one result is
// popped into the field.
void storeOpened(lua_State* L, const char* name, lua_CFunction open) {
    lua_pushcfunction(L, open);
    lua_call(L, 0, 1);
    lua_setfield(L, -2, name);
}

// A JSON module that scripts decode and encode with nests no deeper than the native reader
// accepts, so a script's deep text is refused with an error, as it is natively.
void limitJsonDepth(lua_State* L, const char* name) {
    lua_getfield(L, -1, name);
    for (const char* setter : {"decode_max_depth", "encode_max_depth"}) {
        lua_getfield(L, -1, setter);
        lua_pushinteger(L, engine::JsonLimits{}.maxDepth);
        lua_call(L, 1, 0);
    }
    lua_pop(L, 1);
}

}  // namespace

LuaState::LuaState(bool withSocket) : anchor_(std::make_shared<StateAnchor>()), withSocket_(withSocket) {
    L_ = luaL_newstate();
    if (!L_) throw LuaError("cannot create a Lua state", "");
    *static_cast<LuaState**>(lua_getextraspace(L_)) = this;
    anchor_->L = L_;
    anchor_->owner = this;
    int h = ProtectedCall::pushHandler(L_);
    lua_pushcfunction(L_, openAll);
    try {
        ProtectedCall::run(L_, h, 0, 0);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the half-opened state is
        // closed here.
        close();
        throw;
    }
    lua_settop(L_, 0);
    if (withSocket_) {
        beginPreload();
        preload("socket.core", luaopen_socket_core);
        preload("mime.core", luaopen_mime_core);
        endPreload();
    }
}

LuaState::~LuaState() { close(); }

// A second call returns at once because L_ is null by then. The anchor is emptied after lua_close,
// so finalizers that run during closing still find it filled.
void LuaState::close() {
    if (!L_) return;
    for (int ref : modules_) luaL_unref(L_, LUA_REGISTRYINDEX, ref);
    modules_.clear();
    moduleNames_.clear();
    lua_close(L_);
    L_ = nullptr;
    anchor_->L = nullptr;
    anchor_->owner = nullptr;
}

LuaState* LuaState::from(lua_State* L) { return L ? *static_cast<LuaState**>(lua_getextraspace(L)) : nullptr; }

lua_State* LuaState::mainThread(lua_State* L) {
    LuaState* st = from(L);
    return st ? st->L_ : nullptr;
}

// Must run inside a protected call: a library opener that fails raises a Lua error, which would
// otherwise end in Lua's panic handler.
int LuaState::openAll(lua_State* L) {
    luaL_openlibs(L);
    // The same functions, noting when the global table gets a metatable (see pushCallee).
    lua_pushcfunction(L, setMetatable);
    lua_setglobal(L, "setmetatable");
    lua_getglobal(L, "debug");
    lua_pushcfunction(L, debugSetMetatable);
    lua_setfield(L, -2, "setmetatable");
    lua_pop(L, 1);

    // The final 0 keeps these modules out of the globals. Each luaL_requiref leaves its module on
    // the stack, hence the pop of three.
    luaL_requiref(L, "pb", PbModule::open, 0);
    luaL_requiref(L, "struct", StructModule::open, 0);
    luaL_requiref(L, "lpeg", luaopen_lpeg, 0);
    lua_pop(L, 3);

    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    storeOpened(L, "cjson", luaopen_cjson);
    storeOpened(L, "cjson.safe", luaopen_cjson_safe);
    limitJsonDepth(L, "cjson");
    limitJsonDepth(L, "cjson.safe");
    lua_pop(L, 1);

    // require: package.preload first, then the chunk provider; nothing from the disk.
    lua_getglobal(L, "package");
    // The new list keeps the standard preload searcher at 1 and puts the provider's at 2. As
    // require tries them in order, a preloaded name wins over a chunk of the same name.
    lua_createtable(L, 2, 0);
    lua_getfield(L, -2, "searchers");
    lua_rawgeti(L, -1, 1);
    lua_rawseti(L, -3, 1);
    lua_pop(L, 1);
    lua_pushcfunction(L, searcher);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -2, "searchers");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);

    lua_pushcfunction(L, loadFile);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, doFile);
    lua_setglobal(L, "dofile");

    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, isNull);
    lua_setfield(L, -2, "isNull");
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, HELPER_MODULE);
    lua_setglobal(L, HELPER_MODULE);
    lua_pop(L, 1);
    return 0;
}

// Reads setmetatable's arguments at 1 and 2. A nil metatable is ignored, so removing one does not
// clear the flag that sends pushCallee to raw lookups.
void LuaState::noteMetatable(lua_State* L) {
    if (lua_isnil(L, 2)) return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    bool globals = lua_rawequal(L, 1, -1);
    lua_pop(L, 1);
    if (LuaState* st = from(L); st && globals) st->globalsMetatableSet_ = true;
}

int LuaState::setMetatable(lua_State* L) {
    int t = lua_type(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_argexpected(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table");
    if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL) return luaL_error(L, "cannot change a protected metatable");
    // Noted only after the checks above, so a refused call leaves the flag unchanged.
    noteMetatable(L);
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    return 1;
}

// Has no __metatable check and accepts a first argument of any type, but still has to note the
// global table.
int LuaState::debugSetMetatable(lua_State* L) {
    int t = lua_type(L, 2);
    luaL_argexpected(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table");
    noteMetatable(L);
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    return 1;
}

std::optional<std::string> LuaState::readChunk(const std::string& name) {
    if (!provider_) return std::nullopt;
    return provider_(name);
}

// Results 0, 1 and 2 come with exactly one pushed value: the not-found message, the compiled
// function or the load error. On -1 nothing is pushed and the text waits as the pending error for
// the caller to raise.
int LuaState::loadImpl(lua_State* L, const char* name) noexcept {
    LuaState* st = from(L);
    std::optional<std::string> bytes;
    try {
        bytes = st->readChunk(name);
    } catch (const std::exception& e) {
        setPendingError(std::string("reading chunk '") + name + "' failed: " + e.what());
        return -1;
    } catch (...) {
        setPendingError(std::string("reading chunk '") + name + "' failed");
        return -1;
    }
    if (!bytes) {
        lua_pushfstring(L, "no chunk '%s' in the chunk store", name);
        return kChunkMissing;
    }
    // The "@" marks the name as a file name for Lua, so a message from chunk "ui" starts like
    // "ui:12:".
    lua_pushliteral(L, "@");
    lua_pushstring(L, name);
    lua_concat(L, 2);
    int status = luaL_loadbufferx(L, bytes->data(), bytes->size(), lua_tostring(L, -1), nullptr);
    // The name string stays on the stack until loading ends because the loader reads it through a
    // plain pointer.
    lua_remove(L, -2);
    return status == LUA_OK ? kChunkLoaded : kChunkBroken;
}

// Follows require's protocol: a lone string means not found and joins require's final message,
// while a function comes with an extra value for the loader. A chunk that exists but does not
// compile raises at once.
int LuaState::searcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    int r = loadImpl(L, name);
    if (r < 0) return raisePendingError(L);
    if (r == kChunkMissing) return 1;
    if (r == kChunkBroken)
        return luaL_error(L, "error loading module '%s' from the chunk store:\n\t%s", name, lua_tostring(L, -1));
    lua_pushstring(L, name);
    return 2;
}

int LuaState::loadFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    // Tested before loadImpl pushes its result: after loadfile("x", "t") the top is 2, so the
    // chunk itself lands at index 3. An explicit nil counts as an environment.
    bool hasEnv = !lua_isnone(L, 3);
    int r = loadImpl(L, name);
    if (r < 0) return raisePendingError(L);
    if (r != kChunkLoaded) {
        // Gives the script nil followed by the message, as load does; the insert moves nil below
        // the text.
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (hasEnv) {
        lua_pushvalue(L, 3);
        // The first upvalue of a loaded main chunk is _ENV. When there is none to set, the value
        // stays on the stack and is popped here.
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

int LuaState::doFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    // Leaves just the name below the chunk, so after the call everything above index 1 is a
    // result: a top of 4 means three results.
    lua_settop(L, 1);
    int r = loadImpl(L, name);
    if (r < 0) return raisePendingError(L);
    if (r != kChunkLoaded) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

// A chunk the provider lacks gives false, while one that does not compile throws; compiling runs
// no Lua code, so there is no traceback to pass.
bool LuaState::doChunk(const std::string& name) {
    std::optional<std::string> bytes = readChunk(name);
    if (!bytes) return false;
    StackGuard guard(L_);
    int h = ProtectedCall::pushHandler(L_);
    std::string chunkName = "@" + name;
    if (luaL_loadbufferx(L_, bytes->data(), bytes->size(), chunkName.c_str(), nullptr) != LUA_OK)
        throw LuaError(lua_tostring(L_, -1), "");
    ProtectedCall::run(L_, h, 0, 0);
    return true;
}

bool LuaState::start() { return doChunk(START_CHUNK_NAME); }

void LuaState::doString(const std::string& code, const std::string& chunkName) {
    StackGuard guard(L_);
    int h = ProtectedCall::pushHandler(L_);
    // Mode "t" accepts source text only; doChunk passes no mode, so precompiled chunks load there
    // too.
    if (luaL_loadbufferx(L_, code.data(), code.size(), chunkName.c_str(), "t") != LUA_OK)
        throw LuaError(lua_tostring(L_, -1), "");
    ProtectedCall::run(L_, h, 0, 0);
}

void LuaState::pushCalleeByPath(const char* path) {
    pushPath(path);
    if (lua_type(L_, -1) != LUA_TFUNCTION) throw LuaError("no global function '" + std::string(path) + "'", "");
}

// Keeps one value on the stack and replaces it with its member at each step, so the net effect is
// one push. For "a.bc" the parts are start 0, length 1, then start 2, length 2. Once a part gives
// nil, the remaining parts give nil as well.
void LuaState::pushPath(std::string_view path) {
    lua_State* L = L_;
    lua_pushglobaltable(L);
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        size_t len = (dot == std::string_view::npos ? path.size() : dot) - start;
        int t = lua_type(L, -1);
        bool hasMeta = lua_getmetatable(L, -1);
        if (hasMeta) lua_pop(L, 1);
        // Without a metatable a raw read gives the same value as a normal one and cannot raise, so
        // the protected call is kept for values that have a metatable.
        if (t == LUA_TTABLE && !hasMeta) {
            lua_pushlstring(L, path.data() + start, len);
            lua_rawget(L, -2);
        } else if (hasMeta) {
            lua_pushcfunction(L, protectedGet);
            lua_pushvalue(L, -2);
            lua_pushlstring(L, path.data() + start, len);
            if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
                // Swaps the error value for nil, so a failing __index looks like a missing member.
                lua_pop(L, 1);
                lua_pushnil(L);
            }
        } else {
            lua_pushnil(L);
        }
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return;
        start = dot + 1;
    }
}

std::shared_ptr<LuaValueRef> LuaState::getFunction(const std::string& path) {
    StackGuard guard(L_);
    pushPath(path);
    if (lua_type(L_, -1) != LUA_TFUNCTION) return nullptr;
    return LuaValueRef::fromStack(L_, -1);
}

std::shared_ptr<LuaValueRef> LuaState::getTable(const std::string& path) {
    StackGuard guard(L_);
    pushPath(path);
    if (lua_type(L_, -1) != LUA_TTABLE) return nullptr;
    return LuaValueRef::fromStack(L_, -1);
}

void LuaState::beginModule(const std::string& name) {
    if (name.empty()) {
        lua_pushglobaltable(L_);
    } else {
        pushModule();
        lua_pushlstring(L_, name.data(), name.size());
        // A raw read sees only the parent's own fields. A value that is not a table is replaced by
        // a new table under the same name.
        if (lua_rawget(L_, -2) != LUA_TTABLE) {
            lua_pop(L_, 1);
            lua_newtable(L_);
            lua_pushlstring(L_, name.data(), name.size());
            lua_pushvalue(L_, -2);
            lua_rawset(L_, -4);
        }
        lua_remove(L_, -2);
    }
    // The registry reference keeps the table reachable and the Lua stack level between begin and
    // end. modules_ and moduleNames_ must grow and shrink together.
    modules_.push_back(luaL_ref(L_, LUA_REGISTRYINDEX));
    moduleNames_.push_back(name);
}

void LuaState::endModule() {
    if (modules_.empty()) return;
    luaL_unref(L_, LUA_REGISTRYINDEX, modules_.back());
    modules_.pop_back();
    moduleNames_.pop_back();
}

// With "x", "", "a" and "b" entered, the member "f" gives "a.b.f": the empty entry discards "x".
std::string LuaState::modulePath(const std::string& name) const {
    std::string path;
    // The innermost global-table entry starts the path afresh.
    for (const auto& m : moduleNames_) {
        if (m.empty()) {
            path.clear();
            continue;
        }
        path += path.empty() ? m : "." + m;
    }
    if (name.empty()) return path;
    return path.empty() ? name : path + "." + name;
}

void LuaState::pushModule() {
    if (modules_.empty())
        lua_pushglobaltable(L_);
    else
        lua_rawgeti(L_, LUA_REGISTRYINDEX, modules_.back());
}

void LuaState::beginPreload() {
    luaL_getsubtable(L_, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    modules_.push_back(luaL_ref(L_, LUA_REGISTRYINDEX));
    moduleNames_.push_back("package.preload");
}

void LuaState::preload(const std::string& name, lua_CFunction open) {
    luaL_getsubtable(L_, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(L_, open);
    lua_setfield(L_, -2, name.c_str());
    lua_pop(L_, 1);
}

void LuaState::preloadBinding(const std::string& name, BindFunction bind) {
    // The pair is allocated on its own so its address survives growth of the vector; the closure
    // below keeps that address as a raw pointer.
    preloads_.push_back(std::make_unique<std::pair<std::string, BindFunction>>(name, std::move(bind)));
    luaL_getsubtable(L_, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushlightuserdata(L_, preloads_.back().get());
    lua_pushcclosure(L_, preloadLoader, 1);
    lua_setfield(L_, -2, name.c_str());
    lua_pop(L_, 1);
}

int LuaState::preloadImpl(lua_State* L) noexcept {
    auto* entry = static_cast<std::pair<std::string, BindFunction>*>(lua_touserdata(L, lua_upvalueindex(1)));
    LuaState* st = from(L);
    // Remembered so that modules a binding entered and did not leave, on failure or otherwise, are
    // closed along with the one opened here.
    size_t depth = st->modules_.size();
    bool failed = false;
    try {
        st->beginModule("");
        entry->second(*st);
    } catch (const std::exception& e) {
        setPendingError("binding '" + entry->first + "' failed: " + e.what());
        failed = true;
    } catch (...) {
        setPendingError("binding '" + entry->first + "' failed");
        failed = true;
    }
    while (st->modules_.size() > depth) st->endModule();
    if (failed) return -1;
    st->pushPath(entry->first);
    // pushPath works on the main thread, so the value is moved over when require was called from a
    // coroutine.
    if (st->L_ != L) lua_xmove(st->L_, L, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    return 1;
}

// Raises only after preloadImpl has returned, when its C++ locals are destroyed; a Lua error may
// jump past destructors.
int LuaState::preloadLoader(lua_State* L) {
    int r = preloadImpl(L);
    if (r < 0) return raisePendingError(L);
    return r;
}

// True for a missing argument, nil, or a box whose object is gone; other values give false.
int LuaState::isNull(lua_State* L) {
    ObjectBox* b = ObjectBox::at(L, 1);
    lua_pushboolean(L, lua_isnoneornil(L, 1) || (b && b->isGone()));
    return 1;
}

void LuaState::collectGarbage() { lua_gc(L_, LUA_GCCOLLECT); }

size_t LuaState::memoryBytes() const {
    // Lua reports whole kilobytes and the remainder separately: 3 and 100 make 3172 bytes.
    return static_cast<size_t>(lua_gc(L_, LUA_GCCOUNT)) * 1024 + static_cast<size_t>(lua_gc(L_, LUA_GCCOUNTB));
}

}  // namespace luabind
