#include "resources/LoadManager.h"

#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "engine/Time.h"

LoadManager* LoadManager::getInstance() { return &engine::Singletons::get<LoadManager>(); }

void LoadManager::OnFrame(float /*deltaTime*/) {
    auto done = std::move(pending_);
    pending_.clear();
    for (auto& p : done) {
        p.request->errorText = "resource loading is not available";
        if (p.errorFunc) p.errorFunc(p.request.get(), p.customParam);
    }
    float now = engine::Time::realtimeSinceStartup();
    if (now - lastCacheCheck_ > 1.0f) {
        lastCacheCheck_ = now;
        MsgUtil::checkDispose();
    }
}

bool LoadManager::Load(int32_t fileType, const std::string& url, const DownCompleteDelegate& /*completeFun*/,
                       const std::any& customParam, int32_t priority, const ErrorDelegate& errorFunc,
                       const ProcessDelegate& /*proFunc*/, float /*keepTime*/, bool /*isReal*/, bool /*timestamp*/,
                       int32_t /*errMaxNum*/) {
    if (url.empty()) return false;
    auto req = std::make_shared<LoadRequest>();
    req->url = url;
    req->fileType = fileType;
    req->priority = priority;
    requestedUrls.push_back(url);
    pending_.push_back(Pending{req, errorFunc, customParam});
    return true;
}

bool LoadManager::LoadJson(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                           const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                           bool timestamp, int32_t errMaxNum, bool isReal) {
    return Load(LoadFileType::JSON, url, completeFun, customParam, priority, errorFunc, proFunc, 0, isReal, timestamp,
                errMaxNum);
}

bool LoadManager::LoadImg(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                          const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                          float keepTime, bool timestamp, bool isReal) {
    return Load(LoadFileType::IMG, url, completeFun, customParam, priority, errorFunc, proFunc, keepTime, isReal,
                timestamp, 0);
}

bool LoadManager::LoadFont(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                           const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                           bool timestamp, bool isReal) {
    return Load(LoadFileType::FONT, url, completeFun, customParam, priority, errorFunc, proFunc,
                LoadFileType::KEEPTIME_DEFAULT, isReal, timestamp, 0);
}

std::shared_ptr<LoadParam> LoadManager::getResource(LoadRequest* /*request*/, const std::string& /*holder*/) {
    return nullptr;
}

void LoadManager::returnResource(const std::shared_ptr<LoadParam>& result, const std::string& holder, bool /*removeNow*/) {
    if (!result) return;
    auto it = result->refs.find(holder);
    if (it != result->refs.end() && --it->second <= 0) result->refs.erase(it);
}

void LoadManager::SetLoadingLimit(int n, int t, int u, int m, int b, int s) {
    int v[6] = {n, t, u, m, b, s};
    for (int i = 0; i < 6; ++i) limits[i] = v[i];
}

void LoadManager::SetDefaultLoadingLimit(int n, int t, int u, int m, int b, int s) {
    int v[6] = {n, t, u, m, b, s};
    for (int i = 0; i < 6; ++i) defaultLimits[i] = v[i];
    SetDefaultLoadingLimit();
}

void LoadManager::SetDefaultLoadingLimit() {
    for (int i = 0; i < 6; ++i) limits[i] = defaultLimits[i];
    ++defaultRestores;
}
