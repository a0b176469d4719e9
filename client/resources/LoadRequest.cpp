/*
 * Carries one url from resolution through download, local saving and decoding to the handlers of
 * its requesters. startLoad resolves the address and sends the web request, and Check is then
 * polled until it returns 1 or 2. A failed or overdue local load goes through reloadWeb, which
 * switches to a web source and calls startLoad again. Once the body is there, Check saves it if
 * needed and makes _param, whose own isDone decides when the load ends. The callbacks do not run
 * from Check; the caller invokes them according to its result.
 */
#include "resources/LoadRequest.h"

#include <exception>
#include <typeinfo>

#include "core/LogManager.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "luabind/AnyConverter.h"
#include "resources/DownloadHandlerMd5.h"
#include "resources/LoadFileType.h"
#include "resources/LoadParam.h"
#include "resources/LoadParamFactory.h"
#include "script/ConfigRelevance.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"
#include "update/UnpackFileManager.h"
#include "update/UpdateResManager.h"
#include "update/UrlManager.h"

namespace {
constexpr const char* kResName = "muResources";

// A reference can be non-null and yet released, because copies of a requester share it. Both
// conditions are needed before a call or a comparison.
bool callable(const std::shared_ptr<luabind::LuaRef>& r) { return r && !r->isReleased(); }
}  // namespace

// Releases the shared script references themselves, not just this entry's pointers. A copy of the
// requester held by a running callback loop then fails the callable test and its script handler is
// skipped.
void Requester::release() {
    for (auto* r : {&luaCompleteFun, &luaErrorFun, &luaProFun, &luaTab}) {
        if (*r) (*r)->release();
        r->reset();
    }
}

LoadRequest::LoadRequest(std::string url, int32_t type, int32_t prio, bool isReal, bool timestamp)
    : fileType(type), priority(prio), _url(std::move(url)), _isReal(isReal), _timestamp(timestamp) {}

void LoadRequest::reuseAs(std::string_view url, int32_t type, int32_t prio, bool isReal, bool timestamp) {
    releaseForReuse();
    isLoadBack = false;
    fileType = type;
    priority = prio;
    startTime = 0;
    isTimeOut = false;
    _url.assign(url);
    _isReal = isReal;
    _timestamp = timestamp;
    _needSaveWeb = false;
    fellBack_ = false;
    _keepTime = 2;
}

// Unlike clear, this drops the result without calling Destroy, so a result that is also held
// elsewhere keeps its content. The script references are likewise let go without an explicit
// release.
void LoadRequest::releaseForReuse() {
    if (_wwwObj) {
        _wwwObj->dispose();
        _wwwObj.reset();
    }
    if (_param) _param.reset();
    if (!requestersList.empty()) requestersList.clear();
    // Only a resolution fills these.
    if (_realUrl) {
        _realUrl.reset();
        _us = UrlStruct();
    }
}

LoadRequest::~LoadRequest() {
    if (_wwwObj) _wwwObj->dispose();
}

void LoadRequest::AddRequester(const DownCompleteDelegate& completeFun, const std::any& customParam,
                               const ErrorDelegate& errorFun, const ProcessDelegate& proFun) {
    for (const auto& r : requestersList) {
        // Script entries are matched by their table in the other overload. For a repeated native
        // requester the first entry stays as it is, and the error and progress handlers of the new
        // call are dropped.
        if (r.luaTab) continue;
        // An equal delegate and the same custom-parameter object, whatever its type.
        if (r.completeFun == completeFun && luabind::AnyConverter::getInstance()->same(r.customParam, customParam))
            return;
    }
    Requester r;
    r.completeFun = completeFun;
    r.errorFun = errorFun;
    r.processFun = proFun;
    r.customParam = customParam;
    requestersList.push_back(std::move(r));
}

void LoadRequest::AddRequester(const std::shared_ptr<luabind::LuaRef>& tab,
                               const std::shared_ptr<luabind::LuaRef>& completeFun,
                               const std::shared_ptr<luabind::LuaRef>& errorFun,
                               const std::shared_ptr<luabind::LuaRef>& proFun) {
    // A null or released table counts as not listed, so no duplicate is detected for it.
    if (hasLuaTab(tab)) return;
    Requester r;
    r.luaTab = tab;
    r.luaCompleteFun = completeFun;
    r.luaErrorFun = errorFun;
    r.luaProFun = proFun;
    requestersList.push_back(std::move(r));
}

bool LoadRequest::hasCompleteFun(const DownCompleteDelegate& completeFun) const {
    for (const auto& r : requestersList)
        if (!r.luaTab && r.completeFun == completeFun) return true;
    return false;
}

bool LoadRequest::hasLuaTab(const std::shared_ptr<luabind::LuaRef>& tab) const {
    if (!callable(tab)) return false;
    for (const auto& r : requestersList)
        if (r.luaTab && luabind::refEquals(r.luaTab, tab)) return true;
    return false;
}

bool LoadRequest::DelRequester(const DownCompleteDelegate& completeFun) {
    for (size_t i = 0; i < requestersList.size(); ++i) {
        if (!requestersList[i].luaTab && requestersList[i].completeFun == completeFun) {
            requestersList[i].release();
            requestersList.erase(requestersList.begin() + static_cast<long>(i));
            break;
        }
    }
    // Tells whether the list is empty, not whether something was removed: an unknown delegate on
    // an already empty list also gives true.
    return requestersList.empty();
}

bool LoadRequest::DelRequester(const std::shared_ptr<luabind::LuaRef>& tab) {
    if (callable(tab)) {
        for (size_t i = 0; i < requestersList.size(); ++i) {
            if (requestersList[i].luaTab && luabind::refEquals(requestersList[i].luaTab, tab)) {
                requestersList[i].release();
                requestersList.erase(requestersList.begin() + static_cast<long>(i));
                break;
            }
        }
    }
    return requestersList.empty();
}

const std::string& LoadRequest::requestURl() {
    // Resolved once and kept, since getNewTime may give another suffix on a later call, while
    // logging and the fallback test must see the same address. With isReal the url is used as
    // passed and _us keeps its default value.
    if (!_realUrl) {
        std::string u;
        if (_isReal) {
            u = _url;
        } else {
            _us = UrlManager::GetRealResourcesRootPath(_url, false);
            u = _us.rsUrl;
        }
        if (_timestamp) u += UrlManager::getNewTime();
        _realUrl = std::move(u);
    }
    return *_realUrl;
}

void LoadRequest::startLoad() {
    startTime = engine::Time::time();
    // A copy, because the path found below replaces only the address that is sent. requestURl
    // keeps returning the resolved one, which Check and reloadWeb search for the local root word.
    std::string rurl = requestURl();
    if (_us.type == 0) {
        auto inlay = UnpackFileManager::getInlayFilePath(_us.basePath.empty() ? _url : _us.basePath);
        if (inlay && !inlay->empty()) rurl = *inlay;
    }
    // Must be set before getLoadHandler, which reads it to choose the download handler.
    _needSaveWeb = fileType != LoadFileType::BACK_B && (_us.type == 3 || _us.type == 4);
    if (_wwwObj) _wwwObj->dispose();
    _wwwObj = getLoadHandler(fileType, rurl);
    // The handler is null when building it threw. Check then returns 2 on its next poll.
    if (!_wwwObj) return;
    // The condition groups as (BACK_B or isLoadBack), giving 0 for either and 2 otherwise. The
    // priority field of this class plays no part here.
    _wwwObj->setPriority(fileType == LoadFileType::BACK_B || isLoadBack ? 0 : 2);
    _wwwObj->send();
}

bool LoadRequest::checkIsByteArrayFile(const std::string& fileUrl) {
    return ConfigRelevance::isRegistered(ConfigRelevance::fileNameOfUrl(fileUrl));
}

std::shared_ptr<engine::WebRequest> LoadRequest::getLoadHandler(int32_t t, const std::string& rurl) {
    try {
        // A body that may become a local copy is hashed as it arrives, for its check against
        // the listed md5.
        auto hashed = [&rurl] {
            auto r = engine::WebRequest::get(rurl);
            r->setDownloadHandler(std::make_shared<DownloadHandlerMd5>());
            return r;
        };
        // Saving takes precedence over the typed form. A texture that is to be saved is fetched as
        // a raw body rather than through getTexture, so its result class has to cope with both
        // kinds of request.
        if (_needSaveWeb && !SceneData::get().isMiniPackage && AutoUpdateManager::getInstance()->fileVersionLoaded)
            return hashed();
        if (t == LoadFileType::BACK_B && (_us.type == 3 || _us.type == 4)) return hashed();
        auto form = LoadFileType::fetchForm(t);
        if (t == LoadFileType::CONFIG_FILE)
            form = SceneData::get().isConfigUnPack || checkIsByteArrayFile(_url) ? LoadFileType::Fetch::Plain
                                                                                 : LoadFileType::Fetch::Bundle;
        switch (form) {
            case LoadFileType::Fetch::Texture: return engine::WebRequest::getTexture(rurl, true);
            case LoadFileType::Fetch::Bundle: return engine::WebRequest::getAssetBundle(rurl);
            default: return engine::WebRequest::get(rurl);
        }
    } catch (const std::exception&) {
        LogManager::Log("getLoadHandler error type = ", t, " rurl = ", rurl);
        return nullptr;
    }
}

int32_t LoadRequest::Check() {
    if (!_wwwObj) return 2;
    auto& www = *_wwwObj;
    if (www.isDone() && www.result() != engine::WebRequestResult::Success) {
        LogManager::LogError(requestURl() + " load error: " + www.error(), true);
        // Fallback is tried only for an address without "http" that contains the local root word,
        // and only once. Everything else fails at once.
        if (requestURl().find("http") != std::string::npos || fellBack_) return 2;
        if (requestURl().find(kResName) != std::string::npos) {
            reloadWeb();
            return 0;
        }
        return 2;
    }
    // Measured from the latest start, so a fallback gets a full new period. Started at 100.0, a
    // request still running at 340.5 has used 240.5 seconds and is overdue. The test comes before
    // the isDone check, so the time spent decoding over several frames counts too.
    if (engine::Time::time() - startTime > TIME_OUT) {
        if (!fellBack_ && requestURl().find("http") == std::string::npos &&
            requestURl().find(kResName) != std::string::npos) {
            reloadWeb();
            return 0;
        }
        LogManager::LogError(requestURl() + " load out time!", true);
        isTimeOut = true;
        return 2;
    }
    if (!www.isDone()) return 0;
    // _param doubles as the mark that the body has been processed, so saving and decoding start
    // only once and later polls just ask isDone. Saving goes first, so the bytes are handed on
    // before the decoder gets the request.
    if (!_param) {
        saveToSd();
        genResource();
    }
    if (!_param->isDone()) return 0;
    if (!_param->decodeError().empty()) {
        LogManager::LogError(requestURl() + " decode error: " + _param->decodeError(), false);
        return 2;
    }
    return 1;
}

void LoadRequest::reloadWeb() {
    // Once only, even when the CDN url has no "http" (no CDN address configured).
    fellBack_ = true;
    if (_wwwObj) {
        _wwwObj->dispose();
        _wwwObj.reset();
    }
    const std::string& old = requestURl();
    size_t at = old.find(kResName);
    // For "x/muResources/ui/a.png" the word starts at 2, so the name is taken from 13 and becomes
    // "/ui/a.png", with its leading slash. It is a copy, which matters because old refers to
    // _realUrl, overwritten below.
    std::string name = at == std::string::npos ? std::string() : old.substr(at + resNameLen);
    // A source of type 2 moves to 4 and any other to 3.
    _us = UrlManager::getResByType(name, _us.type == 2 ? 4 : 3);
    // Setting the address directly stops requestURl from resolving to the local copy again. No
    // timestamp is appended on this path.
    _realUrl = _us.rsUrl;
    startLoad();
}

void LoadRequest::saveToSd() {
    if (!_needSaveWeb || SceneData::get().isMiniPackage || !AutoUpdateManager::getInstance()->fileVersionLoaded ||
        PhpDefineData::bTishenServer())
        return;
    int32_t where = UrlManager::isNewestFileInInlay(_url);
    std::shared_ptr<AutoUpdateVo> vo;
    if (where == 4)
        vo = AutoUpdateManager::getInstance()->getWebSingleSerFileVo(_url);
    else if (where == 3)
        vo = AutoUpdateManager::getInstance()->getWebFileVo(_url);
    else
        return;
    const auto& h = _wwwObj->downloadHandler();
    if (!h) return;
    const auto& bytes = h->data();
    // Without a listed md5 a new record is made, so the listed one is not altered; its size is
    // that of the body received.
    if (!vo || !vo->hasMd5()) {
        vo = std::make_shared<AutoUpdateVo>();
        vo->setMd5(std::string("T0"));
        vo->setSize(static_cast<int64_t>(bytes.size()));
    }
    vo->setPath(_url);
    UpdateResManager::SetVoLoadOver(vo, bytes, where, bodyMd5());
}

std::string LoadRequest::bodyMd5() const {
    // The cast gives null for requests built without the hashing handler, and the result is then
    // an empty string.
    auto* h = _wwwObj ? dynamic_cast<DownloadHandlerMd5*>(_wwwObj->downloadHandler().get()) : nullptr;
    return h ? h->md5() : std::string();
}

void LoadRequest::genResource() {
    _param = LoadParamFactory::create(fileType);
    // The fields are set before decoding so that the result class can already read them while it
    // decodes.
    _param->url = _url;
    _param->fileType = fileType;
    _param->setKeepTime(_keepTime);
    _param->decodeFromWww(*_wwwObj);
}

void LoadRequest::CompleteCallBack() {
    // Handlers may withdraw requesters of this request; walk a copy.
    auto list = requestersList;
    for (auto& r : list) {
        // Caught per requester, so one failing handler does not keep the others from being called.
        // Within one entry, an exception from the native handler skips the script handler.
        try {
            if (r.completeFun) r.completeFun(this, r.customParam);
            if (callable(r.luaTab) && callable(r.luaCompleteFun)) r.luaCompleteFun->call(r.luaTab.get(), std::any(_url));
        } catch (const std::exception& e) {
            LogManager::LogError(requestURl() + "  complete handler exception : " + e.what(), true);
        }
    }
}

void LoadRequest::ErrorCallBack() {
    auto list = requestersList;
    // Walks from last to first. With three entries i takes the values 2, 1, 0, and an empty list
    // never enters the loop, so the unsigned index causes no trouble.
    for (size_t i = list.size(); i-- > 0;) {
        auto& r = list[i];
        if (r.errorFun) {
            try {
                r.errorFun(this, r.customParam);
            } catch (const std::exception& e) {
                LogManager::LogError(requestURl() + "  " + typeid(r.errorFun).name() + " exception : " + e.what(), true);
            }
        }
        // A separate try block, so the script handler still runs after the native one has thrown.
        try {
            if (callable(r.luaTab) && callable(r.luaErrorFun)) r.luaErrorFun->call(r.luaTab.get(), std::any(_url));
        } catch (const std::exception& e) {
            LogManager::LogError(requestURl() + "  script error handler exception : " + e.what(), true);
        }
    }
}

void LoadRequest::ProcessCallBack() {
    if (!_wwwObj) return;
    auto list = requestersList;
    // Read once before the loop, so every handler gets the same value and the loop no longer
    // depends on _wwwObj, which a handler might cause to be dropped.
    float progress = _wwwObj->downloadProgress();
    for (auto& r : list) {
        try {
            if (r.processFun) r.processFun(this, progress);
            if (callable(r.luaTab) && callable(r.luaProFun))
                r.luaProFun->callArgs(r.luaTab.get(), std::any(_url), std::any(progress));
        } catch (const std::exception& e) {
            LogManager::LogError(requestURl() + "  progress handler exception : " + e.what(), true);
        }
    }
}

void LoadRequest::clear() {
    if (_wwwObj) {
        _wwwObj->dispose();
        _wwwObj.reset();
    }
    // The result is destroyed only when no requester was left. Otherwise _param stays set, and
    // others who share it keep its content.
    if (!requestersList.empty()) {
        while (!requestersList.empty()) {
            requestersList.back().release();
            requestersList.pop_back();
        }
    } else if (_param) {
        _param->Destroy(false);
        _param.reset();
    }
}
