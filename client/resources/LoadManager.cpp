/*
 * Runs the load queue and the cache of finished results. Load answers from asset_map if it can,
 * and otherwise joins the open request of the URL or queues a new one by priority. OnFrame polls
 * running requests, caches good results, calls the requesters, disposes of old results and starts
 * waiting requests within the limit of each kind. Users take a result with getResource and give it
 * back with returnResource under the same charge name. requestByUrl holds raw pointers to requests
 * owned by the two lists, so lists and index must change together.
 */
#include "resources/LoadManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/Contained.h"
#include "resources/JsonLoadParam.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResPathGuard.h"
#include "update/AutoUpdateManager.h"

namespace {
// NaN stands for a keep time left unset, so 0 and -1 pass through as real values.
float orDefault(float keepTime, int32_t dflt) { return std::isnan(keepTime) ? static_cast<float>(dflt) : keepTime; }
bool valid(const std::shared_ptr<luabind::LuaRef>& r) { return r && !r->isReleased(); }
}  // namespace

LoadManager* LoadManager::getInstance() { return &engine::Singletons::get<LoadManager>(); }

float LoadManager::now() { return engine::Time::realtimeSinceStartup(); }

// The order must match the loader kinds 0 to 5, because startWaiting indexes the limits by kind.
void LoadManager::SetLoadingLimit(int n, int t, int u, int m, int b, int s) { loadingLimit = {n, t, u, m, b, s}; }

// Changes the defaults and applies them at once. The form without arguments brings them back after
// a temporary SetLoadingLimit.
void LoadManager::SetDefaultLoadingLimit(int n, int t, int u, int m, int b, int s) {
    Limit_N = n, Limit_T = t, Limit_U = u, Limit_M = m, Limit_B = b, Limit_S = s;
    SetDefaultLoadingLimit();
}

void LoadManager::SetDefaultLoadingLimit() { loadingLimit = {Limit_N, Limit_T, Limit_U, Limit_M, Limit_B, Limit_S}; }

void LoadManager::clearError() { error_map.clear(); }

// The test is one-sided: ft1 is the type of the cached result and ft2 the type asked for. A cached
// IMG answers a MAP load, but a cached MAP doesn't answer an IMG load.
bool LoadManager::isSameResourceParam(int32_t ft1, int32_t ft2) {
    return ft1 == ft2 || (ft1 == LoadFileType::IMG && ft2 == LoadFileType::MAP) ||
           (ft1 == LoadFileType::TXT && ft2 == LoadFileType::JSON);
}

int32_t LoadManager::errorCount(const std::string& url) const {
    if (error_map.empty()) return 0;
    auto it = error_map.find(url);
    return it == error_map.end() ? 0 : it->second;
}

// Turns a load away before anything is queued. With errMaxNum 3, a URL is refused once three loads
// of it have failed, until clearError empties the counts; 0 or less lifts that limit. isReal skips
// the path check but not the other two.
bool LoadManager::refused(const std::string& url, int32_t errMaxNum, bool isReal) const {
    if (url.empty()) return true;
    if (errMaxNum >= 1 && errorCount(url) >= errMaxNum) return true;
    return !isReal && !ResPathGuard::check(url, "LoadManager.Load");
}

// Returns true when a usable result of a matching type is cached, and renews its use time. The
// keep time can grow but not shrink: 20 asked with 60 becomes 60, while 60 asked with 20 stays 60,
// and -1 is left as it is. A cached result of another type is left in place and counts as a miss.
bool LoadManager::cacheAnswer(int32_t fileType, const std::string& url, float keepTime) {
    auto it = asset_map.find(url);
    if (it == asset_map.end() || !isSameResourceParam(it->second->fileType, fileType)) return false;
    auto& lp = it->second;
    if (lp->checkRes()) {
        lp->lastUseTime = now();
        if (keepTime > lp->keepTime() && lp->keepTime() != -1.0f) lp->setKeepTime(keepTime);
        return true;
    }
    // The copy keeps the result alive, since the erase ends the reference lp. The entry is gone
    // before Destroy runs, so a lookup during it can't find a result that is half torn down.
    auto stale = lp;
    asset_map.erase(it);
    stale->Destroy(false);
    return false;
}

// The waiting list is ordered by an exchange sort after each append: for each position i
// and each later j in turn, i and j swap when i's priority is lower. Equal priorities then do
// not keep their arrival order once a higher one passes them. The list is always in
// descending order before the append (requests leave it without reordering and no queued
// priority changes), so within the pass only the last slot can ever be higher than slot i:
// the pass is one walk that swaps slot i with the last while i's priority is lower, and an
// append not above the last request swaps nothing at all.
void LoadManager::insertWaiting(const std::shared_ptr<LoadRequest>& req) {
    waitForLoading.push_back(req);
    const size_t last = waitForLoading.size() - 1;
    if (last == 0 || req->priority <= waitForLoading[last - 1]->priority) return;
    // With 9, 5, 5 waiting and 7 appended, the 7 changes places with the first 5, giving 9, 7, 5,
    // 5, where the 5 that came first is now last.
    for (size_t i = 0; i < last; ++i)
        if (waitForLoading[i]->priority < waitForLoading[last]->priority) std::swap(waitForLoading[i], waitForLoading[last]);
}

// Keeps one open request per URL. A caller that joins doesn't change its priority, isReal or
// timestamp; those stay as the first caller set them.
LoadRequest* LoadManager::joinOrCreate(int32_t fileType, const std::string& url, int32_t priority, bool isReal,
                                       bool timestamp) {
    auto it = requestByUrl.find(url);
    if (it == requestByUrl.end()) {
        auto req = std::make_shared<LoadRequest>(url, fileType, priority, isReal, timestamp);
        requestByUrl[url] = req.get();
        insertWaiting(req);
        return req.get();
    }
    LoadRequest* req = it->second;
    // A request made as BACK_B takes the type of the first other caller that joins, and
    // startWaiting then counts it under that type's kind. A BACK_B caller joining another request
    // changes nothing.
    if (fileType != LoadFileType::BACK_B && req->fileType == LoadFileType::BACK_B) req->fileType = fileType;
    return req;
}

// The return value tells whether a request is under way, not whether the load worked. False covers
// both a refusal, where no handler is called, and a cached result, whose handler has already run
// by then.
bool LoadManager::Load(int32_t fileType, const std::string& url, const DownCompleteDelegate& completeFun,
                       const std::any& customParam, int32_t priority, const ErrorDelegate& errorFun,
                       const ProcessDelegate& proFun, float keepTime, bool isReal, bool timestamp, int32_t errMaxNum,
                       bool isLoadBack) {
    if (refused(url, errMaxNum, isReal)) return false;
    keepTime = orDefault(keepTime, LoadFileType::KEEPTIME_DEFAULT());
    if (cacheAnswer(fileType, url, keepTime)) {
        if (completeFun) answerAtOnce(completeFun, customParam, fileType, url, priority, isReal, timestamp);
        return false;
    }
    LoadRequest* req = joinOrCreate(fileType, url, priority, isReal, timestamp);
    req->setKeepTime(keepTime);
    // Assigned on a joined request too, so the last caller's value holds for everyone attached to
    // it.
    req->isLoadBack = isLoadBack;
    req->AddRequester(completeFun, customParam, errorFun, proFun);
    return true;
}

// Calls the handler before Load returns, with a pooled request that stands for the cached URL. A
// load from outside uses answers_[0]; a cached load made inside its handler uses answers_[1].
void LoadManager::answerAtOnce(const DownCompleteDelegate& completeFun, const std::any& customParam,
                               int32_t fileType, const std::string& url, int32_t priority, bool isReal,
                               bool timestamp) {
    // One answer request per nesting depth: a handler that loads again gets its own.
    if (answerDepth_ == answers_.size())
        answers_.push_back(std::make_unique<LoadRequest>(url, fileType, priority, isReal, timestamp));
    else
        answers_[answerDepth_]->reuseAs(url, fileType, priority, isReal, timestamp);
    // A plain pointer to the request stays good if a nested load makes answers_ grow, whereas a
    // reference to the slot would not.
    LoadRequest* answer = answers_[answerDepth_].get();
    // Lowers the depth again even when the handler throws, so the next answer starts from the
    // right slot.
    struct Depth {
        size_t& d;
        explicit Depth(size_t& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(answerDepth_);
    completeFun(answer, customParam);
    // Whatever the handler attached to it (a download, requesters) goes now, as it would
    // with the request's end.
    answer->releaseForReuse();
}

// The script form follows the same path as the delegate form, but on a cache hit the handler gets
// its table and the URL, not a request object.
bool LoadManager::Load(int32_t fileType, const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab,
                       const std::shared_ptr<luabind::LuaRef>& completeFun,
                       const std::shared_ptr<luabind::LuaRef>& errorFun, const std::shared_ptr<luabind::LuaRef>& proFun,
                       int32_t priority, float keepTime, bool isReal, bool timestamp, int32_t errMaxNum,
                       bool isLoadBack) {
    if (refused(url, errMaxNum, isReal)) return false;
    keepTime = orDefault(keepTime, LoadFileType::KEEPTIME_DEFAULT());
    if (cacheAnswer(fileType, url, keepTime)) {
        if (valid(tab) && valid(completeFun))
            luabind::contained("load complete " + url, [&] { completeFun->call(tab.get(), std::any(url)); });
        return false;
    }
    LoadRequest* req = joinOrCreate(fileType, url, priority, isReal, timestamp);
    req->setKeepTime(keepTime);
    req->isLoadBack = isLoadBack;
    // Without a live table and at least one live handler nobody is attached, yet the load still
    // runs and its result is cached.
    if (valid(tab) && (valid(completeFun) || valid(errorFun) || valid(proFun)))
        req->AddRequester(tab, completeFun, errorFun, proFun);
    return true;
}

bool LoadManager::Load(int32_t fileType, const std::string& url) {
    // The keep time is fixed at 60 here, while the overload with isReal leaves it unset and so
    // follows KEEPTIME_DEFAULT.
    return Load(fileType, url, nullptr, nullptr, nullptr, nullptr, 50, 60, false, false, 3, false);
}

bool LoadManager::Load(int32_t fileType, const std::string& url, bool isReal) {
    return Load(fileType, url, nullptr, nullptr, nullptr, nullptr, 50, UNSET, isReal, false, 3, false);
}

// Asks whether this handler is attached to the open request, so it can be false while the URL is
// loading for someone else.
bool LoadManager::isLoading(const std::string& url, const DownCompleteDelegate& completeFun) const {
    auto it = requestByUrl.find(url);
    return it != requestByUrl.end() && it->second->hasCompleteFun(completeFun);
}

bool LoadManager::isLoading(const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab) const {
    auto it = requestByUrl.find(url);
    return it != requestByUrl.end() && it->second->hasLuaTab(tab);
}

// Removes the request from the lists and the index, then clears it. The argument must not refer to
// an element of either list, since the erase would pull it away; withdraw passes a copy of its own
// for that reason.
void LoadManager::dropRequest(const std::shared_ptr<LoadRequest>& req) {
    for (auto* list : {&waitForLoading, &loading}) {
        auto it = std::find(list->begin(), list->end(), req);
        if (it != list->end()) list->erase(it);
    }
    auto ix = requestByUrl.find(req->url());
    // Compared by pointer, so that a newer request for the same URL keeps its index entry.
    if (ix != requestByUrl.end() && ix->second == req.get()) requestByUrl.erase(ix);
    req->clear();
}

// Serves both removeLoad forms, with a delegate or a script table as the key. A waiting request is
// dropped as soon as DelRequester returns true. A running one is dropped then only if it has no
// result object or that object is done; otherwise it stays in the list and OnFrame sees it
// through.
template <class Key>
static void withdraw(std::vector<std::shared_ptr<LoadRequest>>& waiting, std::vector<std::shared_ptr<LoadRequest>>& running,
                     std::unordered_map<std::string, LoadRequest*>& index, const std::string& url, const Key& key,
                     LoadManager& self, void (LoadManager::*drop)(const std::shared_ptr<LoadRequest>&)) {
    auto ix = index.find(url);
    if (ix == index.end()) return;
    LoadRequest* raw = ix->second;
    auto match = [raw](const std::shared_ptr<LoadRequest>& r) { return r.get() == raw; };
    auto w = std::find_if(waiting.begin(), waiting.end(), match);
    if (w != waiting.end()) {
        auto req = *w;
        if (req->DelRequester(key)) (self.*drop)(req);
        return;
    }
    auto r = std::find_if(running.begin(), running.end(), match);
    if (r == running.end()) return;
    auto req = *r;
    if (req->DelRequester(key) && (!req->_param || req->_param->isDone())) (self.*drop)(req);
}

void LoadManager::removeLoad(const std::string& url, const DownCompleteDelegate& completeFun) {
    withdraw(waitForLoading, loading, requestByUrl, url, completeFun, *this, &LoadManager::dropRequest);
}

void LoadManager::removeLoad(const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab) {
    withdraw(waitForLoading, loading, requestByUrl, url, tab, *this, &LoadManager::dropRequest);
}

// Sets the earliest time at which the next request of this kind may start after one has ended. An
// IMG load that ends at 12.00 holds kind T back until 12.05. Kind B pauses like this only while
// isUpdateEnd is 1, and the kinds N, M and S don't pause.
void LoadManager::setMark(int32_t fileType) {
    int32_t k = LoadFileType::loaderType(fileType);
    float t = now();
    if (k == LOADER_TYPE_T || k == LOADER_TYPE_U)
        loadMark[k] = t + 0.05f;
    else if (k == LOADER_TYPE_B)
        loadMark[k] = AutoUpdateManager::getInstance()->isUpdateEnd == 1 ? t + 0.05f : 0;
    else
        loadMark[k] = 0;
}

// Moves the result out of the request into the cache, ahead of the request's own clear in OnFrame.
// A different result already cached under the URL is destroyed and replaced; a request without a
// result leaves the cache as it was.
void LoadManager::cacheResult(const std::shared_ptr<LoadRequest>& req) {
    auto result = std::move(req->_param);
    req->_param.reset();
    if (!result) return;
    auto& slot = asset_map[req->url()];
    if (slot && slot != result) slot->Destroy(false);
    slot = result;
    result->lastUseTime = now();
}

// Does the work of one frame in a fixed order: finish running loads, dispose of old results, start
// waiting loads, unload unused assets and poll asynchronous asset loads. Starting comes after
// finishing, so a slot freed in this frame can be filled in the same frame unless setMark holds
// its kind back.
void LoadManager::OnFrame(float /*deltaTime*/) {
    for (size_t i = 0; i < loading.size();) {
        // Held by value, because the list's own pointer is erased below while the request is still
        // needed.
        auto req = loading[i];
        // 0 means still running, 1 success, and other values count as a failure.
        int32_t state = req->Check();
        if (state == 0) {
            req->ProcessCallBack();
            ++i;
            continue;
        }
        // The request leaves the list and the index before its handlers run, so a handler that
        // loads the same URL again gets a fresh request and doesn't join the finished one.
        loading.erase(loading.begin() + static_cast<long>(i));
        auto ix = requestByUrl.find(req->url());
        if (ix != requestByUrl.end() && ix->second == req.get()) requestByUrl.erase(ix);
        setMark(req->fileType);
        if (state == 1) {
            // Cached before the handlers are called, since they fetch the result from the cache
            // with getResource.
            cacheResult(req);
            req->CompleteCallBack();
        } else {
            // Counted before the handlers run, so a retry made inside one already meets the new
            // count in refused.
            ++error_map[req->url()];
            req->ErrorCallBack();
        }
        req->clear();
    }
    // onCheckDispose sets chectTime itself, so a pass asked for from elsewhere also puts off this
    // periodic one.
    if (now() - chectTime > 1.0f) {
        onCheckDispose(false, nullptr, false);
        MsgUtil::checkDispose();
    }
    startWaiting();
    if (now() >= lastUnloadTime) {
        lastUnloadTime = now() + 60.0f;
        clearResource();
    }
    for (size_t i = loadAssetParams.size(); i-- > 0;) {
        // The bounds test and the fresh lookup below keep the walk valid if the list changes
        // during checkLoadAssetComplete.
        if (i >= loadAssetParams.size()) continue;
        auto lp = loadAssetParams[i];
        if (lp->checkLoadAssetComplete()) {
            auto it = std::find(loadAssetParams.begin(), loadAssetParams.end(), lp);
            if (it != loadAssetParams.end()) loadAssetParams.erase(it);
        }
    }
}

// Starts waiting requests in queue order, with each kind held to its own limit, so a full kind
// doesn't stop requests of another kind further back. With a limit of 2 for kind T and one
// running, the first waiting T request starts once its mark has passed, and the next one stays.
void LoadManager::startWaiting() {
    if (waitForLoading.empty()) return;
    std::array<int32_t, 6> running{};
    for (const auto& r : loading) ++running[LoadFileType::loaderType(r->fileType)];
    const float t = now();
    // A kind that cannot start stays unable to for the rest of the walk.
    uint32_t blocked = 0;
    for (size_t i = 0; i < waitForLoading.size();) {
        auto req = waitForLoading[i];
        int32_t k = LoadFileType::loaderType(req->fileType);
        if (!(blocked & (1u << k)) && loadingLimit[k] - running[k] > 0 && t >= loadMark[k]) {
            // The erase moves the next request into slot i, so i isn't advanced after a start.
            waitForLoading.erase(waitForLoading.begin() + static_cast<long>(i));
            loading.push_back(req);
            ++running[k];
            req->startLoad();
            // Ends the pause for this kind, so more of its requests can start in the same walk as
            // far as the limit allows.
            loadMark[k] = -2;
            continue;
        }
        blocked |= 1u << k;
        // 0x3f has one bit for each of the six kinds; with all of them blocked, nothing further
        // back can start.
        if (blocked == 0x3f) break;
        ++i;
    }
}

// Hands out the cached result after noting the user through getOut; returnResource is the
// counterpart and must get the same charge name. The type isn't checked here, so callers cast the
// result and test it.
std::shared_ptr<LoadParam> LoadManager::getResource(const std::string& url, const std::string& charge) {
    auto it = asset_map.find(url);
    if (it == asset_map.end()) return nullptr;
    it->second->getOut(charge);
    return it->second;
}

std::shared_ptr<LoadParam> LoadManager::getResource(LoadRequest* lr, const std::string& charge) {
    return lr ? getResource(lr->url(), charge) : nullptr;
}

bool LoadManager::hasResource(const std::string& url) const { return asset_map.count(url) > 0; }
bool LoadManager::hasResource(LoadRequest* lr) const { return lr && hasResource(lr->url()); }

void LoadManager::returnResource(const std::string& url, const std::string& charge, bool removeNow) {
    if (url.empty()) return;
    auto it = asset_map.find(url);
    if (it == asset_map.end()) return;
    // A copy, because the overload called next may erase the map entry this pointer comes from.
    auto lp = it->second;
    returnResource(lp, charge, removeNow);
}

// Gives one use back. Without removeNow the result stays cached for a later disposal pass; with
// it, the result goes at once, but only if checkDispose agrees.
void LoadManager::returnResource(const std::shared_ptr<LoadParam>& lp, const std::string& charge, bool removeNow) {
    if (!lp) return;
    lp->returnTo(charge);
    if (removeNow && lp->checkDispose(true, false)) {
        auto it = asset_map.find(lp->url);
        // Another result may have taken the URL since this one was handed out, so the entry is
        // erased only if it is this result.
        if (it != asset_map.end() && it->second == lp) asset_map.erase(it);
        lp->Destroy(false);
    }
}

void LoadManager::returnResource(const std::shared_ptr<LoadParam>& lp, const std::string& charge,
                                 const std::string& modelStrm, const std::shared_ptr<engine::SceneObject>& go,
                                 bool removeNow) {
    auto n3d = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    // Results of other types have no use for modelStrm and go, and take the plain return.
    if (!n3d) {
        returnResource(lp, charge, removeNow);
        return;
    }
    n3d->returnTo(charge, modelStrm, go);
    if (removeNow && n3d->checkDispose(true, false)) {
        auto it = asset_map.find(n3d->url);
        if (it != asset_map.end() && it->second == lp) asset_map.erase(it);
        n3d->Destroy(false);
    }
}

std::optional<std::string> LoadManager::getJsonParamStr(const std::string& url, const std::string& charge,
                                                        bool removeNow) {
    auto lp = getResource(url, charge);
    if (!lp) return std::nullopt;
    if (auto json = std::dynamic_pointer_cast<JsonLoadParam>(lp)) {
        // Copied before the return, because returnResource may destroy the result, and its Destroy
        // clears the text.
        std::string text = json->text();
        returnResource(lp, charge, removeNow);
        return text;
    }
    // A result that isn't text is given back but never removed here, even when removeNow is set.
    returnResource(lp, charge, false);
    return std::nullopt;
}

// Lists a result whose assets are still loading so that OnFrame polls it. Null, unusable and
// already listed results are ignored, so a result is polled once per frame at most.
void LoadManager::addLoadAssetParam(const std::shared_ptr<LoadParam>& lp) {
    if (!lp || !lp->checkRes() || hasLoadParamAsyn(lp.get())) return;
    loadAssetParams.push_back(lp);
}

bool LoadManager::hasLoadParamAsyn(const LoadParam* lp) const {
    for (const auto& p : loadAssetParams)
        if (p.get() == lp) return true;
    return false;
}

// Disposes of the cached results that checkDispose lets go and returns how many were collected.
// checkTypes limits the pass to the listed file types, and null means no limit.
int32_t LoadManager::onCheckDispose(bool delNoUse, const std::vector<int32_t>* checkTypes, bool removeAll) {
    chectTime = now();
    std::vector<std::string> collected;
    for (auto& [url, lp] : asset_map) {
        if (checkTypes && std::find(checkTypes->begin(), checkTypes->end(), lp->fileType) == checkTypes->end())
            continue;
        if (lp->checkDispose(delNoUse, removeAll)) collected.push_back(url);
    }
    // Removal is a second step because erasing during the walk above would break it. Each URL is
    // looked up again in case an earlier Destroy has already removed it.
    for (const auto& url : collected) {
        auto it = asset_map.find(url);
        if (it == asset_map.end()) continue;
        auto lp = it->second;
        asset_map.erase(it);
        lp->Destroy(removeAll);
    }
    return static_cast<int32_t>(collected.size());
}

void LoadManager::clearResource() { engine::Resources::unloadUnusedAssets(); }

// Returns -1 when the URL isn't cached, the number of uses when it is still in use and therefore
// kept, and 0 when it was released.
int32_t LoadManager::forceReleaseAssetByUrl(const std::string& url) {
    auto it = asset_map.find(url);
    if (it == asset_map.end()) return -1;
    int32_t n = it->second->getReferenceNum();
    if (n > 0) return n;
    auto lp = it->second;
    asset_map.erase(it);
    lp->Destroy(false);
    clearResource();
    return 0;
}

// Releases the cached results without users, whatever their keep time, and returns their number.
// The unused assets are unloaded once at the end, not after each result.
int32_t LoadManager::forceReleaseAllAssets() {
    std::vector<std::string> urls;
    for (auto& [url, lp] : asset_map)
        if (lp->getReferenceNum() < 1) urls.push_back(url);
    for (const auto& url : urls) {
        auto lp = asset_map[url];
        asset_map.erase(url);
        lp->Destroy(false);
    }
    if (!urls.empty()) clearResource();
    return static_cast<int32_t>(urls.size());
}

std::vector<std::string> LoadManager::getAssetsList() const {
    std::vector<std::string> out;
    out.reserve(asset_map.size());
    for (const auto& [url, lp] : asset_map) out.push_back(url);
    return out;
}

// 0 is also the answer for a URL that isn't cached; hasResource tells the two cases apart.
float LoadManager::getKeepTimeByUrl(const std::string& url) const {
    auto it = asset_map.find(url);
    return it == asset_map.end() ? 0.0f : it->second->keepTime();
}

float LoadManager::getReferenceByUrl(const std::string& url) const {
    auto it = asset_map.find(url);
    return it == asset_map.end() ? 0.0f : static_cast<float>(it->second->getReferenceNum());
}

void LoadManager::outputMemoryAsset() {
    std::string text;
    for (const auto& [url, lp] : asset_map) text += url + "\n";
    // The file name is the Unix time in units of 100 ns, so a later dump doesn't overwrite an
    // earlier one as long as the clock has moved on.
    int64_t ticks = engine::Time::unixNanos() / 100;
    std::filesystem::path dir = engine::Application::persistentDataPath() + "/memoryAsset/";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / (std::to_string(ticks) + ".txt"), std::ios::binary);
    out << text;
    // A directory that couldn't be made shows up here too: ec isn't read, but the file then fails
    // to open.
    if (!out) LogManager::LogError("outputMemoryAsset cannot write into " + dir.string(), false);
}

// ---- Typed forms ----------------------------------------------------------------------

bool LoadManager::LoadImg(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                          const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                          float keepTime, bool timestamp, bool isReal) {
    // An unset keep time goes through unchanged, so Load gives images KEEPTIME_DEFAULT and not
    // KEEPTIME_TEXTURE.
    return Load(LoadFileType::IMG, url, completeFun, customParam, priority, errorFunc, proFunc, keepTime, isReal,
                timestamp, 3);
}

bool LoadManager::LoadLightMap(const std::string& url, const DownCompleteDelegate& completeFun,
                               const std::any& customParam, const ErrorDelegate& errorFunc,
                               const ProcessDelegate& proFunc, int32_t priority, float keepTime, bool timestamp,
                               bool isReal) {
    return Load(LoadFileType::LIGHTMAP, url, completeFun, customParam, priority, errorFunc, proFunc, keepTime, isReal,
                timestamp, 3);
}

bool LoadManager::LoadLua(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                          const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                          bool isReal, bool timestamp) {
    // A keep time of 0 counts as given, so KEEPTIME_DEFAULT doesn't apply.
    return Load(LoadFileType::LUA, url, completeFun, customParam, priority, errorFunc, proFunc, 0, isReal, timestamp,
                3);
}

bool LoadManager::LoadSceneNexa3d(const std::string& url, const DownCompleteDelegate& completeFun,
                                  const std::any& customParam, const ErrorDelegate& errorFunc,
                                  const ProcessDelegate& proFunc, int32_t priority, float keepTime, bool isReal,
                                  bool timestamp) {
    // The default is settled here because Load would replace an unset value with KEEPTIME_DEFAULT:
    // initially 60 seconds where bundles are meant to get 30.
    return Load(LoadFileType::NEXA3D, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_BUNDLEDEFAULT()), isReal, timestamp, 3);
}

bool LoadManager::LoadShader(const std::string& url, const DownCompleteDelegate& completeFun,
                             const std::any& customParam, const ErrorDelegate& errorFunc,
                             const ProcessDelegate& proFunc, int32_t priority, float keepTime, bool isReal,
                             bool timestamp) {
    return Load(LoadFileType::SHADER, url, completeFun, customParam, priority, errorFunc, proFunc, keepTime, isReal,
                timestamp, 3);
}

bool LoadManager::LoadMats(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                           const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                           float keepTime, bool isReal, bool timestamp) {
    return Load(LoadFileType::MATS, url, completeFun, customParam, priority, errorFunc, proFunc, keepTime, isReal,
                timestamp, 3);
}

bool LoadManager::LoadModuleResource(const std::string& url, const DownCompleteDelegate& completeFun,
                                     const std::any& customParam, const ErrorDelegate& errorFunc,
                                     const ProcessDelegate& proFunc, int32_t priority, float keepTime,
                                     bool timestamp) {
    // isReal is fixed at false, so an atlas URL has to pass ResPathGuard.
    return Load(LoadFileType::ATLAS, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_ATLAS()), false, timestamp, 3);
}

bool LoadManager::LoadJson(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                           const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                           bool timestamp, int32_t errMaxNum, bool isReal) {
    return Load(LoadFileType::JSON, url, completeFun, customParam, priority, errorFunc, proFunc, 0, isReal, timestamp,
                errMaxNum);
}

bool LoadManager::LoadFileList(const std::string& url, const DownCompleteDelegate& completeFun,
                               const std::any& customParam, const ErrorDelegate& errorFunc,
                               const ProcessDelegate& proFunc, int32_t priority, bool timestamp, int32_t errMaxNum) {
    // isReal is fixed at true, so the file list skips the path check; the error limit is the
    // caller's choice.
    return Load(LoadFileType::FILE_LIST, url, completeFun, customParam, priority, errorFunc, proFunc, 0, true,
                timestamp, errMaxNum);
}

bool LoadManager::LoadBackGround(const std::string& url, const DownCompleteDelegate& completeFun,
                                 const std::any& customParam, const ErrorDelegate& errorFunc,
                                 const ProcessDelegate& proFunc, int32_t priority, bool timestamp, int32_t errMaxNum,
                                 int32_t keepTime) {
    // An integer keep time can't be NaN, so the caller's value always holds. A later load of the
    // same URL under another type turns the open request into that type.
    return Load(LoadFileType::BACK_B, url, completeFun, customParam, priority, errorFunc, proFunc,
                static_cast<float>(keepTime), false, timestamp, errMaxNum);
}

bool LoadManager::LoadAudio(const std::string& url, const DownCompleteDelegate& completeFun,
                            const std::any& customParam, const ErrorDelegate& errorFunc,
                            const ProcessDelegate& proFunc, int32_t priority, bool timestamp, float keepTime) {
    return Load(LoadFileType::AUDIO, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_AUDIO()), false, timestamp, 3);
}

bool LoadManager::LoadFont(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                           const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                           bool timestamp, bool isReal) {
    // FONT shares loader kind T with IMG, ATLAS and VIDEO, so they compete for one limit and one
    // pause.
    return Load(LoadFileType::FONT, url, completeFun, customParam, priority, errorFunc, proFunc, 0, isReal, timestamp,
                3);
}

bool LoadManager::LoadVideo(const std::string& url, const DownCompleteDelegate& completeFun,
                            const std::any& customParam, const ErrorDelegate& errorFunc,
                            const ProcessDelegate& proFunc, int32_t priority, bool timestamp, bool isReal,
                            float keepTime) {
    return Load(LoadFileType::VIDEO, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_VIDEO()), isReal, timestamp, 3);
}

bool LoadManager::LoadProfile(const std::string& url, const DownCompleteDelegate& completeFun,
                              const std::any& customParam, const ErrorDelegate& errorFunc,
                              const ProcessDelegate& proFunc, int32_t priority, bool timestamp, bool isReal,
                              float keepTime) {
    return Load(LoadFileType::PROFILE, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_BUNDLEDEFAULT()), isReal, timestamp, 3);
}

bool LoadManager::LoadPlayable(const std::string& url, const DownCompleteDelegate& completeFun,
                               const std::any& customParam, const ErrorDelegate& errorFunc,
                               const ProcessDelegate& proFunc, int32_t priority, bool timestamp, bool isReal,
                               float keepTime) {
    // The caller gives timestamp before isReal, but Load takes isReal first. Both are bools, so a
    // swap would compile without a word.
    return Load(LoadFileType::PLAYABLE, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_BUNDLEDEFAULT()), isReal, timestamp, 3);
}

bool LoadManager::LoadKrpRenderer(const std::string& url, const DownCompleteDelegate& completeFun,
                                  const std::any& customParam, const ErrorDelegate& errorFunc,
                                  const ProcessDelegate& proFunc, int32_t priority, bool timestamp, bool isReal,
                                  float keepTime) {
    return Load(LoadFileType::KRPRENDERER, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_BUNDLEDEFAULT()), isReal, timestamp, 3);
}

bool LoadManager::LoadBundleAsset(const std::string& url, const DownCompleteDelegate& completeFun,
                                  const std::any& customParam, const ErrorDelegate& errorFunc,
                                  const ProcessDelegate& proFunc, int32_t priority, float keepTime, bool isReal,
                                  bool timestamp) {
    // Unlike LoadPlayable and LoadKrpRenderer, this form takes keepTime right after priority, and
    // isReal before timestamp; arguments copied from a call to those would land in the wrong
    // places.
    return Load(LoadFileType::BUNDLE_ASSET, url, completeFun, customParam, priority, errorFunc, proFunc,
                orDefault(keepTime, LoadFileType::KEEPTIME_BUNDLEDEFAULT()), isReal, timestamp, 3);
}
