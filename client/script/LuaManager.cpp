/*
 * Brings up one Lua state from scripts delivered as packs, then gives the framework guarded access
 * to script globals. loadLuaScript requests "main", whose chunks pass through decompress and
 * onDecompress into luaDic; the state built afterwards reads its chunks back from that map through
 * getLuaBuffer. Binding runs in timer slices until endBinding sets isBind, which getFuntion and
 * getTable test before answering. Calls into the scripts share a pattern: fetch a reference,
 * invoke it inside a try block, log a failure, and release the reference unless it is one of the
 * two cached ones.
 */
#include "script/LuaManager.h"

#include <algorithm>
#include <exception>

#include "core/FrameTimerManager.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/TextAsset.h"
#include "engine/Time.h"
#include "luabind/BindingRegistry.h"
#include "luabind/DelegateFactory.h"
#include "luabind/LuaError.h"
#include "luabind/Looper.h"
#include "platform/SDKInterface.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "script/ConfigManager.h"
#include "script/LuaBinder.h"
#include "script/LuaPackLoadParam.h"
#include "script/ModuleReData.h"
#include "ui/widgets/PoolManager.h"
#include "update/UrlManager.h"

namespace {

// The engine's real time since start-up as a clock for the binding slices.
class RealtimeClock : public engine::Clock {
public:
    double now() const override { return engine::Time::realtimeSinceStartupAsDouble(); }
    // Does nothing, so a wait through this clock returns at once and cannot hold up the frame that
    // runs the slice.
    void sleepUntil(double) override {}
};

// A call into the scripts that failed: a script error with its traceback, or a native
// exception under the call (an argument with no Lua form).
void logLuaError(const std::string& what, const std::exception& e) {
    // The cast gives null for an exception that is not a script error, and the message then goes
    // out without a traceback.
    const auto* lua = dynamic_cast<const luabind::LuaError*>(&e);
    LogManager::LogError(TextValue(what + ": " + e.what() + (lua ? "\n" + lua->traceback() : std::string())), false);
}

// A released reference can still sit in a non-null pointer, so both conditions are tested before a
// call.
bool live(const std::shared_ptr<luabind::LuaValueRef>& r) { return r && !r->isReleased(); }

}  // namespace

// One pack request on its way, shared by the loader's callbacks. It carries either a native
// callback or a script table and function; completion and failure run both forms, and the unfilled
// one does nothing. `done` is set before the waiting code is called, so a late second answer is
// ignored.
struct LuaManager::PackLoad {
    std::string name;
    LoadedCallback callback;
    std::optional<std::string> winName;
    std::any param;
    std::shared_ptr<luabind::LuaValueRef> table;
    std::shared_ptr<luabind::LuaValueRef> fun;
    bool done = false;
};

LuaManager* LuaManager::getInstance() { return &engine::Singletons::get<LuaManager>(); }

// The delegate is kept as a member because the timer is added and later removed with the same one.
LuaManager::LuaManager() : bindTimer_(engine::Delegate<void(float)>::bind<&LuaManager::onLuaUpdate>(this)) {}

void LuaManager::installConfigSink() {
    // Script-held configuration tables are chunks like any other.
    ConfigManager::getInstance()->luaConfigSink = [](const std::string& fileName,
                                                     const std::shared_ptr<LoadParam>& result) {
        // The cast also gives null for a null result, so a missing result and one of another type
        // end in the same log line.
        auto pack = std::dynamic_pointer_cast<LuaPackLoadParam>(result);
        if (!pack || !pack->checkRes()) {
            LogManager::LogError(TextValue("script table " + fileName + " has no content"), false);
            return;
        }
        auto* host = LuaManager::getInstance();
        if (pack->rtype == LuaPackLoadParam::KIND_RAW) {
            // The string is built from the byte range, so zero bytes inside a chunk are kept.
            host->onDecompress(fileName, std::string(pack->bytes().begin(), pack->bytes().end()));
        } else if (pack->rtype == LuaPackLoadParam::KIND_BUNDLE) {
            for (const auto& o : pack->objects())
                if (auto t = std::dynamic_pointer_cast<engine::TextAsset>(o)) host->onDecompress(fileName, t->text());
        } else {
            // The chunk name comes from the table's file name here, not from the entry name as in
            // decompress.
            for (const auto& e : pack->zipDic()) host->onDecompress(fileName, e.second);
        }
    };
}

LuaManager::~LuaManager() {
    // The cached references are dropped while the state they point into is still open.
    checkMsgListener_.reset();
    receiveMsg_.reset();
    if (lua) lua->close();
}

// ---- Host --------------------------------------------------------------------------------

void LuaManager::loadLuaScript() {
    loadRequested = true;
    installConfigSink();
    loadLuaModule(
        "main",
        [this](const std::string&, const std::optional<std::string>&, const std::any&) {
            // When "main" is already unpacked, loadLuaModule calls back at once, so a repeated
            // loadLuaScript gets here again. The flag keeps the timer from being added a second
            // time, and it also stays set after dispose.
            if (mainBuildStarted_) return;
            mainBuildStarted_ = true;
            StartBuildLua();
        },
        std::nullopt, std::any());
}

void LuaManager::StartBuildLua() {
    buildLua();
    FrameTimerManager::getInstance()->add(BIND_TIMER_NAME, BIND_INTERVAL, bindTimer_, -1, nullptr, 10);
}

void LuaManager::buildLua() {
    if (lua) return;
    lua = std::make_unique<luabind::LuaState>(true);
    // Set before start(), so that the start-up chunk can already be served from the store. The
    // name is normalised the same way as the stored file names, otherwise the lookup would miss.
    lua->setChunkProvider([](const std::string& name) {
        return LuaManager::getInstance()->getLuaBuffer(chunkNameOfRequest(name));
    });
    // A failing start-up chunk is logged and the build goes on, so the binding and the hand-over
    // are still reached.
    try {
        lua->start();
    } catch (const std::exception& e) {
        logLuaError("the start-up chunk failed", e);
    }
    LuaBinder::Bind(*luabind::BindingRegistry::getInstance());
    luabind::DelegateFactory::getInstance()->init(*lua);
    luaObjNumKey_ = MsgUtil::addEventListener("LUA_OBJECT_NUM", funcDelegate::bind<&LuaManager::onLuaObjNum>(this));
    // The looper gets the state now but is made ready only in endBinding. Without the camera the
    // binding still runs; `loop` then stays empty and is skipped wherever it is locked.
    if (auto cam = engine::SceneObject::find("Main Camera")) {
        auto looper = cam->addComponent<luabind::Looper>();
        looper->setState(lua.get());
        loop = looper;
    }
}

void LuaManager::onLuaUpdate(float) {
    if (!lua) return;
    RealtimeClock clock;
    // A false answer leaves the timer running for the next slice. As the budget is tested before a
    // step only, steps of 2 ms start at 0, 2 and 4 ms and the slice ends near 6 ms, past the 5 ms
    // budget.
    if (!luabind::BindingRegistry::getInstance()->runSlice(*lua, BIND_BUDGET, clock)) return;
    endBinding();
}

void LuaManager::endBinding() {
    // Must come before the lookup of addLuaWindow below, since getFuntion answers null while this
    // is false.
    isBind = true;
    FrameTimerManager::getInstance()->removeCallback(bindTimer_);
    // Runs before the looper is made ready and before addLuaWindow, so script code started from
    // here on finds this part done.
    LuaBinder::sencondBind(*lua);
    if (auto looper = loop.lock()) looper->setReady(true);
    if (auto f = getFuntion("addLuaWindow")) {
        try {
            f->invoke();
        } catch (const std::exception& e) {
            logLuaError("addLuaWindow failed", e);
        }
        f->release();
    } else {
        LogManager::LogError(TextValue("the scripts define no addLuaWindow"), false);
    }
    // Sent after addLuaWindow has run, whether it succeeded, failed or was missing.
    MsgUtil::callFunc("CHECK_LIUHAI");
    if (auto* sdk = SDKInterface::Instance()) sdk->operateWaitSdkMessages();
}

std::shared_ptr<luabind::LuaValueRef> LuaManager::getFuntion(const std::string& name) {
    // isBind stays true after dispose, so the tests of `lua` and its raw state are what make a
    // lookup answer null from then on.
    if (!isBind || !lua || !lua->L()) return nullptr;
    return lua->getFunction(name);
}

std::shared_ptr<luabind::LuaValueRef> LuaManager::getTable(const std::string& name) {
    if (!isBind || !lua || !lua->L()) return nullptr;
    return lua->getTable(name);
}

std::shared_ptr<luabind::LuaValueRef> LuaManager::cachedFunction(std::shared_ptr<luabind::LuaValueRef>& cache,
                                                                 const char* name) {
    // A null answer is not final: each call looks again until the function exists. Callers share
    // the cached reference and must not release it, or the next call has to fetch it anew.
    if (!live(cache)) cache = getFuntion(name);
    return cache;
}

std::shared_ptr<luabind::LuaValueRef> LuaManager::checkMsgListenerLuaFun() {
    return cachedFunction(checkMsgListener_, "checkMsgListener");
}

std::shared_ptr<luabind::LuaValueRef> LuaManager::receiveMsgLuaFun() {
    return cachedFunction(receiveMsg_, "receiveMsg");
}

void LuaManager::luaGC() {
    // Counts calls, including those that find no state or no "LuaGC".
    ++gcCount;
    if (!lua) return;
    auto f = getFuntion("LuaGC");
    if (!f) return;
    // An error in "LuaGC" is logged and the full collection below still runs.
    try {
        f->invoke();
    } catch (const std::exception& e) {
        logLuaError("LuaGC failed", e);
    }
    f->release();
    // A full cycle; the step multiplier and pause stay as the collector had them.
    lua->collectGarbage();
}

std::string LuaManager::getStackInfo() {
    if (!isBind || !lua) return "lua not create";
    auto f = getFuntion("getTraceback");
    if (!f) return "";
    // Stays empty when the call throws, so a failed "getTraceback" reads the same as a missing
    // one.
    std::string text;
    try {
        text = f->invoke<std::string>();
    } catch (const std::exception& e) {
        logLuaError("getTraceback failed", e);
    }
    f->release();
    return text;
}

void LuaManager::onLuaObjNum(const std::any&) {
    PoolManager::showInfo();
}

bool LuaManager::dispose() {
    // Tested before anything is changed, so a refused call leaves the timer, the looper and the
    // references as they were.
    if (lua && lua->running()) {
        engine::Debug::logError(std::string(DISPOSE_REFUSED));
        return false;
    }
    disposed = true;
    // Also stops a binding that is only partly done, whose next slice would otherwise run after
    // the close.
    FrameTimerManager::getInstance()->removeCallback(bindTimer_);
    if (!lua) return true;
    // From here the order matters: the looper is told to stop, then the cached references and the
    // delegates are let go, and only then is the state they depend on closed and destroyed.
    if (auto looper = loop.lock()) looper->setReady(false);
    checkMsgListener_.reset();
    receiveMsg_.reset();
    luabind::DelegateFactory::getInstance()->clear();
    lua->close();
    lua.reset();
    return true;
}

// ---- Calls used by the framework -------------------------------------------------------------

std::shared_ptr<luabind::LuaRef> LuaManager::getLuaFunction(const std::string& name) { return getFuntion(name); }

bool LuaManager::hasGlobalFunction(const std::string& name) {
    // These two names go through the cache, so the reference is kept for later calls; for other
    // names it is fetched just for the test and released.
    if (name == "checkMsgListener") return checkMsgListenerLuaFun() != nullptr;
    if (name == "receiveMsg") return receiveMsgLuaFun() != nullptr;
    auto f = getFuntion(name);
    if (!f) return false;
    f->release();
    return true;
}

std::optional<bool> LuaManager::callGlobalBool(const std::string& name) {
    auto f = getFuntion(name);
    if (!f) return std::nullopt;
    // Stays null when the call throws, so callers cannot tell a failed function from a missing
    // one, but can tell both from a plain false.
    std::optional<bool> r;
    try {
        r = f->invoke<bool>();
    } catch (const std::exception& e) {
        logLuaError(name + " failed", e);
    }
    f->release();
    return r;
}

std::optional<bool> LuaManager::callGlobalBoolArg(const std::string& name, const std::any& arg) {
    std::shared_ptr<luabind::LuaValueRef> f;
    // Records who owns the reference: a cached one must survive this call, a freshly fetched one
    // is released at the end.
    bool cached = true;
    if (name == "checkMsgListener")
        f = checkMsgListenerLuaFun();
    else if (name == "receiveMsg")
        f = receiveMsgLuaFun();
    else {
        f = getFuntion(name);
        cached = false;
    }
    if (!f) return std::nullopt;
    std::optional<bool> r;
    try {
        // An argument with no Lua form throws here as well; it is logged and the answer is null.
        r = f->invoke<bool>(arg);
    } catch (const std::exception& e) {
        logLuaError(name + " failed", e);
    }
    if (!cached) f->release();
    return r;
}

// ---- Packs and chunk store -------------------------------------------------------------------

std::string LuaManager::getLuaName(const std::string& fileName) {
    // Without a dot, find gives npos and substr keeps the whole name. "lua/common.lua.bytes" is
    // cut to "lua/common" and then to "common".
    std::string s = fileName.substr(0, fileName.find('.'));
    size_t slash = s.find_last_of('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

std::string LuaManager::chunkNameOfRequest(const std::string& name) {
    // "ui/main.lua" must skip the replacement below: it would become "ui/main/lua" and ask for
    // "lua" instead of "main". A module name such as "ui.main" needs it, becoming "ui/main" and
    // then "main". The length test sends a bare ".lua" down the second path.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0) return getLuaName(name);
    std::string s = name;
    std::replace(s.begin(), s.end(), '.', '/');
    return getLuaName(s);
}

void LuaManager::onDecompress(const std::string& fileName, std::string bytes) {
    luaDic[getLuaName(fileName)] = std::move(bytes);
}

std::optional<std::string> LuaManager::getLuaBuffer(const std::string& name) {
    std::string key = getLuaName(name);
    auto it = luaDic.find(key);
    if (it == luaDic.end()) return std::nullopt;
    // Copied before the erase, which destroys the stored string. A second request for the same
    // chunk finds nothing until a pack stores it again.
    std::string bytes = it->second;
    if (std::find(noRemoveFile.begin(), noRemoveFile.end(), key) == noRemoveFile.end()) luaDic.erase(it);
    return bytes;
}

// True once decompress has taken up the pack, even if it had no content; a pack that the loader
// gave up on stays false.
bool LuaManager::checkLoadCompleted(const std::string& name) const { return moduleDic.count(name) > 0; }

std::optional<std::string> LuaManager::getModuleName(const std::string& winName) const {
    auto data = std::dynamic_pointer_cast<ModuleReData>(ConfigManager::getInstance()->getConfig("moduleRe"));
    if (!data) return std::nullopt;
    return data->getModuleByWin(winName);
}

void LuaManager::RefreshLuaFile(const std::optional<std::string>& fileName) {
    if (!fileName || !lua) return;
    LogManager::LogError(TextValue("RefreshLuaFile " + *fileName + " refused: scripts load only from packs"), false);
}

void LuaManager::callTableForm(std::shared_ptr<luabind::LuaValueRef>& table, std::shared_ptr<luabind::LuaValueRef>& fun,
                               const std::optional<std::string>& second) {
    // Both references are consumed here: they are released and cleared even when one is dead and
    // the call is skipped. The caller must not use them afterwards.
    if (live(table) && live(fun)) {
        try {
            fun->invoke(table, second);
        } catch (const std::exception& e) {
            logLuaError("loadLuaModule callback failed", e);
        }
    }
    if (fun) fun->release();
    if (table) table->release();
    fun.reset();
    table.reset();
}

void LuaManager::loadLuaModule(const std::string& name, LoadedCallback callback,
                               const std::optional<std::string>& winName, const std::any& param) {
    // The callback may run before this method returns, so callers must have their own state ready
    // first. Requests made before the pack arrives each get their own record, and decompress
    // unpacks only for the first to finish.
    if (moduleDic.count(name)) {
        if (callback) callback(name, winName, param);
        return;
    }
    auto load = std::make_shared<PackLoad>();
    load->name = name;
    load->callback = std::move(callback);
    load->winName = winName;
    load->param = param;
    requestPack(std::move(load));
}

void LuaManager::loadLuaModule(const std::string& name, std::shared_ptr<luabind::LuaValueRef> table,
                               std::shared_ptr<luabind::LuaValueRef> fun) {
    // With no window name, the function gets the pack name when the pack is already unpacked, but
    // an empty second argument when it had to be loaded.
    loadLuaModule(name, std::move(table), std::move(fun), std::nullopt);
}

void LuaManager::loadLuaModule(const std::string& name, std::shared_ptr<luabind::LuaValueRef> table,
                               std::shared_ptr<luabind::LuaValueRef> fun, const std::optional<std::string>& winName) {
    if (moduleDic.count(name)) {
        callTableForm(table, fun, name);
        return;
    }
    auto load = std::make_shared<PackLoad>();
    load->name = name;
    load->winName = winName;
    load->table = std::move(table);
    load->fun = std::move(fun);
    requestPack(std::move(load));
}

void LuaManager::requestPack(std::shared_ptr<PackLoad> load) {
    std::string url = UrlManager::getLuaPath(load->name);
    // An empty path means the name was rejected; the waiting code is still called, through the
    // failure path.
    if (url.empty()) {
        onPackFailed(load, "unsafe pack name");
        return;
    }
    if (packSource) {
        std::weak_ptr<PackLoad> weak = load;
        // The box is shared by copies of the lambda. The first answer empties it, so a repeated
        // answer finds null and the record is freed even if the source keeps the lambda.
        auto keep = std::make_shared<std::shared_ptr<PackLoad>>(load);
        bool started = packSource(url, [keep](std::shared_ptr<LoadParam> result) {
            auto l = *keep;
            keep->reset();
            if (!l || l->done) return;
            if (result)
                LuaManager::getInstance()->loadLuaComplete(l, nullptr, result);
            else
                LuaManager::getInstance()->onPackFailed(l, "");
        });
        // The source may have answered before returning false; the test of `done` prevents a
        // second round of callbacks.
        if (!started && !load->done) onPackFailed(load, "refused");
        return;
    }
    // The record lives while the loader holds the callbacks.
    auto keep = std::make_shared<std::shared_ptr<PackLoad>>(load);
    // Both callbacks share one box, so whichever runs first takes the record and the other finds
    // null. The local copy keeps the record alive during the call.
    DownCompleteDelegate onComplete([keep](LoadRequest* r, const std::any&) {
        auto l = *keep;
        keep->reset();
        if (l && !l->done) LuaManager::getInstance()->loadLuaComplete(l, r, nullptr);
    });
    ErrorDelegate onError([keep](LoadRequest* r, const std::any&) {
        auto l = *keep;
        keep->reset();
        if (l && !l->done) LuaManager::getInstance()->onPackFailed(l, r ? r->url() : std::string());
    });
    bool started = LoadManager::getInstance()->LoadLua(url, onComplete, std::any(), onError, nullptr, PACK_PRIORITY,
                                                       false, false);
    if (!started && !load->done) onPackFailed(load, "refused");
}

void LuaManager::loadLuaComplete(const std::shared_ptr<PackLoad>& load, LoadRequest* request,
                                 const std::shared_ptr<LoadParam>& result) {
    // Set first, because the callbacks below run foreign code that may lead back here. The chunks
    // are stored before those callbacks, which may at once require them.
    load->done = true;
    if (result)
        decompress(load->name, result);
    else
        decompress(load->name, request);
    if (load->callback) load->callback(load->name, load->winName, load->param);
    callTableForm(load->table, load->fun, load->winName);
}

void LuaManager::onPackFailed(const std::shared_ptr<PackLoad>& load, const std::string& why) {
    // moduleDic is left unmarked, so a later loadLuaModule for this name asks the loader again.
    load->done = true;
    LogManager::LogError(TextValue("load lua pack fail : " + load->name + (why.empty() ? "" : " (" + why + ")")), false);
    // Counted as done: the waiting callers go on without the pack's chunks.
    if (load->callback) load->callback(load->name, load->winName, load->param);
    callTableForm(load->table, load->fun, load->winName);
}

void LuaManager::decompress(const std::string& name, LoadRequest* request) {
    // Tested before the resource is taken, so an already unpacked pack is not fetched again for
    // nothing.
    if (moduleDic.count(name)) return;
    auto* loader = LoadManager::getInstance();
    auto result = loader->getResource(request, PACK_HOLDER);
    decompress(name, result);
    // Hands the resource back under the holder name it was taken with; this can follow at once
    // because onDecompress stores its own strings.
    if (result) loader->returnResource(result, PACK_HOLDER, false);
}

void LuaManager::decompress(const std::string& name, const std::shared_ptr<LoadParam>& result) {
    if (moduleDic.count(name)) return;
    // Marked before the content is checked, so an empty or unusable pack is logged once and not
    // requested again.
    moduleDic[name] = true;
    auto pack = std::dynamic_pointer_cast<LuaPackLoadParam>(result);
    if (!pack || !pack->checkRes()) {
        LogManager::LogError(TextValue("lua pack " + name + " has no content"), false);
    } else if (pack->rtype == LuaPackLoadParam::KIND_ZIP) {
        // One pack can fill many chunks, each named after its entry; a bundle uses the object
        // names instead.
        for (const auto& e : pack->zipDic()) onDecompress(e.first, e.second);
    } else if (pack->rtype == LuaPackLoadParam::KIND_BUNDLE) {
        for (const auto& o : pack->objects())
            if (auto t = std::dynamic_pointer_cast<engine::TextAsset>(o)) onDecompress(o->name(), t->text());
    } else {
        // A raw pack is a single chunk named after the last part of its url: for
        // "res/lua/main.lua" the last "/" is at index 7, so the text from 8 on, "main.lua", is
        // stored as "main". Without a "/" the whole url is used.
        const std::string& u = pack->url;
        onDecompress(u.substr(u.find_last_of('/') == std::string::npos ? 0 : u.find_last_of('/') + 1),
                     std::string(pack->bytes().begin(), pack->bytes().end()));
    }
}
