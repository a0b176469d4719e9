#pragma once
// The script host: the one Lua state, the time-sliced binding of the framework to it, the
// lookups of script globals, and the chunk store the state reads every chunk from.
//
// The state is built once the pack "main" is in the chunk store (or once the loader has
// given up on it, so start-up still reaches the hand-over). The binding steps are queued
// at once and run on the timer "lua collect" (every 0.01 s on the fixed step) in slices of
// at most 5 ms of real time, the budget tested before each step only. Until the binding has
// ended every lookup answers null, which callers take to mean "scripts not ready".
//
// Chunk store: chunk name -> script bytes, a flat map (two files with the same base name
// share one slot). A chunk is handed out once and then dropped, except the binding layer's
// start-up chunk. The state's chunk reader serves `require`, `loadfile` and `dofile` from
// the store only: nothing is read from the disk, so only what the loader delivered from the
// resource roots can run.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "luabind/LuaRef.h"
#include "luabind/LuaState.h"
#include "luabind/LuaValueRef.h"
#include "resources/LoadParam.h"

class LoadRequest;
namespace luabind {
class Looper;
}

class LuaManager : public engine::LifetimeOwner {
public:
    static constexpr const char* BIND_TIMER_NAME = "lua collect";
    /// Seconds between runs of the binding timer.
    static constexpr float BIND_INTERVAL = 0.01f;
    /// Seconds of real time a binding slice may start steps in.
    static constexpr double BIND_BUDGET = 0.005;
    /// Load priority of script packs.
    static constexpr int32_t PACK_PRIORITY = 300;
    /// The holder name under which packs are taken from the loader.
    static constexpr const char* PACK_HOLDER = "Config";
    /// The refusal of dispose while the state runs code (logged; raised to a script).
    static constexpr const char* DISPOSE_REFUSED = "LuaManager.dispose: refused while the scripts run";

    /// (pack name, window name, parameter) once a pack is in the chunk store.
    using LoadedCallback = std::function<void(const std::string&, const std::optional<std::string>&, const std::any&)>;

    static LuaManager* getInstance();
    LuaManager();
    ~LuaManager();
    LuaManager(const LuaManager&) = delete;
    LuaManager& operator=(const LuaManager&) = delete;

    // ---- Host ----------------------------------------------------------------------------
    /// The interpreter; null until built and after dispose.
    std::unique_ptr<luabind::LuaState> lua;
    /// The binding is complete (never reset). Written only by the end of binding; tests of
    /// other subsystems may set it to stand for a bound host.
    bool isBind = false;
    /// The looper component on "Main Camera" (null when there is no such object).
    std::weak_ptr<luabind::Looper> loop;

    /// Loads the pack "main"; once it is in the chunk store the state is built and bound.
    void loadLuaScript();
    /// buildLua, then adds the binding timer.
    void StartBuildLua();
    /// Builds and prepares the state once; a second call does nothing.
    void buildLua();
    /// One run of the binding timer (the argument is not used).
    void onLuaUpdate(float);

    /// The global function at a dotted path; null before the binding ends or when missing.
    /// The caller owns the reference (release it after a one-off call).
    std::shared_ptr<luabind::LuaValueRef> getFuntion(const std::string& name);
    /// The global table at a dotted path; null before the binding ends or when missing.
    std::shared_ptr<luabind::LuaValueRef> getTable(const std::string& name);
    /// The script globals "checkMsgListener" and "receiveMsg", cached; fetched again while
    /// the cached reference is null or released.
    std::shared_ptr<luabind::LuaValueRef> checkMsgListenerLuaFun();
    std::shared_ptr<luabind::LuaValueRef> receiveMsgLuaFun();

    /// Script clean-up ("LuaGC") then a full collection; nothing without "LuaGC". The
    /// collector's own settings are kept.
    void luaGC();
    void luaGC(const std::any&) { luaGC(); }
    /// The script stack text: "lua not create" before binding, "" without "getTraceback".
    std::string getStackInfo();
    /// Listener of "LUA_OBJECT_NUM": writes the widget pool's counts to the log.
    void onLuaObjNum(const std::any&);
    /// Stops the binding timer and closes the state. Refused (false, logged) while the
    /// state runs code: closing it would pull the stack from under the running call.
    bool dispose();

    // ---- Calls used by the framework (null while the scripts are not ready) --------------
    /// Calls the global `name` with no argument and reads a boolean result.
    std::optional<bool> callGlobalBool(const std::string& name);
    /// Calls the global `name` with one argument and reads a boolean result.
    std::optional<bool> callGlobalBoolArg(const std::string& name, const std::any& arg);
    bool hasGlobalFunction(const std::string& name);
    /// getFuntion as the generic reference type.
    std::shared_ptr<luabind::LuaRef> getLuaFunction(const std::string& name);

    // ---- Packs and chunk store -------------------------------------------------------------
    /// chunk name -> script bytes.
    std::map<std::string, std::string> luaDic;
    /// pack name -> unpacked.
    std::map<std::string, bool> moduleDic;
    /// Chunks that stay in the store when read: the binding layer's start-up chunk.
    std::vector<std::string> noRemoveFile{luabind::LuaState::START_CHUNK_NAME};

    /// Loads a pack (priority 300) and calls back once it is in the chunk store; at once
    /// when it is already there. A pack the loader gives up on is logged and counts as done.
    void loadLuaModule(const std::string& name, LoadedCallback callback, const std::optional<std::string>& winName,
                       const std::any& param);
    /// The script forms: `fun(table, name)` when unpacked already, else `fun(table, winName)`.
    void loadLuaModule(const std::string& name, std::shared_ptr<luabind::LuaValueRef> table,
                       std::shared_ptr<luabind::LuaValueRef> fun);
    void loadLuaModule(const std::string& name, std::shared_ptr<luabind::LuaValueRef> table,
                       std::shared_ptr<luabind::LuaValueRef> fun, const std::optional<std::string>& winName);
    /// Unpacks a finished pack load into the chunk store, once per pack name.
    void decompress(const std::string& name, LoadRequest* request);
    bool checkLoadCompleted(const std::string& name) const;
    /// The pack that holds the window (table "moduleRe"); null when unknown or not loaded.
    std::optional<std::string> getModuleName(const std::string& winName) const;
    /// The chunk name of a file name or path: cut from the first "." on, keep what follows
    /// the last "/" ("ui/main.lua" -> "main", "ui.old/main.lua" -> "ui").
    static std::string getLuaName(const std::string& fileName);
    /// Stores bytes under the file's chunk name, replacing an earlier chunk of that name.
    void onDecompress(const std::string& fileName, std::string bytes);
    /// Serves one chunk: null when absent; removed from the store unless in noRemoveFile.
    std::optional<std::string> getLuaBuffer(const std::string& name);
    /// The chunk name the state's reader asks for: a module name with its dots turned into
    /// "/" (a name ending in ".lua" is taken as a file name), then getLuaName.
    static std::string chunkNameOfRequest(const std::string& name);
    /// Unpacks a pack's load result into the chunk store, once per pack name.
    void decompress(const std::string& name, const std::shared_ptr<LoadParam>& result);
    /// Receives a pack's load result; null when the loader gave up on it.
    using PackDone = std::function<void(std::shared_ptr<LoadParam>)>;
    /// Where packs come from: (url, done); false when the load was refused. Unset, packs
    /// come from LoadManager (file type 4, priority 300, keep time 0, failure limit 3).
    using PackSource = std::function<bool(const std::string& url, PackDone done)>;
    PackSource packSource;

    /// Development reload of single files from a local script folder: refused (logged), as
    /// chunks only come from what the loader delivered.
    void RefreshLuaFile(const std::optional<std::string>& fileName);

    // ---- Diagnostics (read by tests of the start-up) ---------------------------------------
    /// Calls of luaGC.
    int gcCount = 0;
    /// loadLuaScript has been called.
    bool loadRequested = false;
    /// dispose has been called.
    bool disposed = false;

private:
    struct PackLoad;
    void requestPack(std::shared_ptr<PackLoad> load);
    void loadLuaComplete(const std::shared_ptr<PackLoad>& load, LoadRequest* request,
                         const std::shared_ptr<LoadParam>& result);
    void onPackFailed(const std::shared_ptr<PackLoad>& load, const std::string& why);
    void installConfigSink();
    void endBinding();
    static void callTableForm(std::shared_ptr<luabind::LuaValueRef>& table, std::shared_ptr<luabind::LuaValueRef>& fun,
                              const std::optional<std::string>& second);
    std::shared_ptr<luabind::LuaValueRef> cachedFunction(std::shared_ptr<luabind::LuaValueRef>& cache,
                                                         const char* name);

    engine::Delegate<void(float)> bindTimer_;
    std::shared_ptr<luabind::LuaValueRef> checkMsgListener_;
    std::shared_ptr<luabind::LuaValueRef> receiveMsg_;
    int32_t luaObjNumKey_ = -1;
    bool mainBuildStarted_ = false;
};
