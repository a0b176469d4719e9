#pragma once
// The one resource loader. A load is asked for by url and file-type code; a compatible
// cached result answers at once, otherwise the url joins its one LoadRequest, which waits
// in the priority-ordered list until its loader kind has room and its start throttle has
// passed. Running requests are polled once a frame; a finished result is cached under the
// url and the requesters are called back; failures are counted per url and a url that
// reached the caller's failure limit is refused. Results nobody holds expire after their
// keep time (swept once a second); unused engine assets are released at most once a minute.
//
// The waiting list is kept ordered on insert (binary search, after equal priorities), so
// a new request never re-sorts the whole list; an index by url finds the request of a url
// without walking both lists. Times are seconds of real time except the request time-out.
#include <any>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "resources/LoadFileType.h"
#include "resources/LoadParam.h"
#include "resources/LoadRequest.h"

namespace engine {
class SceneObject;
}

class LoadManager {
public:
    static constexpr int32_t LOADER_TYPE_N = 0, LOADER_TYPE_T = 1, LOADER_TYPE_U = 2, LOADER_TYPE_M = 3,
                             LOADER_TYPE_B = 4, LOADER_TYPE_S = 5;
    /// The unset keep time.
    static constexpr float UNSET = std::numeric_limits<float>::quiet_NaN();

    static LoadManager* getInstance();

    /// Sets the current concurrency limits of kinds N, T, U, M, B, S.
    void SetLoadingLimit(int n, int t, int u, int m, int b, int s);
    /// Stores these as the defaults and makes them current.
    void SetDefaultLoadingLimit(int n, int t, int u, int m, int b, int s);
    /// Current limits := stored defaults (initially 10, 10, 1, 5, 3, 3).
    void SetDefaultLoadingLimit();
    /// Forgets every url's failure count.
    void clearError();
    /// A result cached under ft1 may serve a request of ft2.
    static bool isSameResourceParam(int32_t ft1, int32_t ft2);

    /// The native load entry; false when refused or answered from the cache at once.
    /// keepTime in seconds (UNSET: KEEPTIME_DEFAULT); errMaxNum <= 0: never refused for failures.
    bool Load(int32_t fileType, const std::string& url, const DownCompleteDelegate& completeFun,
              const std::any& customParam, int32_t priority, const ErrorDelegate& errorFun,
              const ProcessDelegate& proFun, float keepTime, bool isReal, bool timestamp, int32_t errMaxNum,
              bool isLoadBack = false);
    /// The script load entry (table and functions instead of delegates).
    bool Load(int32_t fileType, const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab,
              const std::shared_ptr<luabind::LuaRef>& completeFun, const std::shared_ptr<luabind::LuaRef>& errorFun,
              const std::shared_ptr<luabind::LuaRef>& proFun, int32_t priority, float keepTime, bool isReal,
              bool timestamp, int32_t errMaxNum, bool isLoadBack);
    /// The script forms with only a type and a url (keep time 60), or also isReal (keep time unset).
    bool Load(int32_t fileType, const std::string& url);
    bool Load(int32_t fileType, const std::string& url, bool isReal);

    bool isLoading(const std::string& url, const DownCompleteDelegate& completeFun) const;
    bool isLoading(const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab) const;
    /// Withdraws one requester from the request of the url.
    void removeLoad(const std::string& url, const DownCompleteDelegate& completeFun);
    void removeLoad(const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab);

    /// The per-frame step (deltaTime is not used).
    void OnFrame(float deltaTime);

    /// The cached result with one reference taken under `charge`; null when not cached.
    std::shared_ptr<LoadParam> getResource(const std::string& url, const std::string& charge);
    std::shared_ptr<LoadParam> getResource(LoadRequest* lr, const std::string& charge);
    bool hasResource(const std::string& url) const;
    bool hasResource(LoadRequest* lr) const;
    /// Gives back one reference; with removeNow an unheld result is uncached and destroyed.
    void returnResource(const std::string& url, const std::string& charge, bool removeNow);
    void returnResource(const std::shared_ptr<LoadParam>& lp, const std::string& charge, bool removeNow);
    /// For model bundle results also gives back the instance `go` of model `modelStrm`.
    void returnResource(const std::shared_ptr<LoadParam>& lp, const std::string& charge, const std::string& modelStrm,
                        const std::shared_ptr<engine::SceneObject>& go, bool removeNow);
    /// The text of a cached text result (reference given back with removeNow); null otherwise.
    std::optional<std::string> getJsonParamStr(const std::string& url, const std::string& charge, bool removeNow);

    /// Registers a result with asset loads in progress (polled every frame).
    void addLoadAssetParam(const std::shared_ptr<LoadParam>& lp);
    bool hasLoadParamAsyn(const LoadParam* lp) const;

    /// The sweep: destroys and uncaches every result whose checkDispose(delNoUse, removeAll)
    /// holds (only of the given codes when set); returns how many.
    int32_t onCheckDispose(bool delNoUse, const std::vector<int32_t>* checkTypes, bool removeAll);
    /// Asks the engine to release the assets nothing references.
    void clearResource();
    /// -1 not cached; the reference count when held; else destroyed, uncached and 0.
    int32_t forceReleaseAssetByUrl(const std::string& url);
    /// Destroys and uncaches every unheld result; returns how many.
    int32_t forceReleaseAllAssets();
    std::vector<std::string> getAssetsList() const;
    float getKeepTimeByUrl(const std::string& url) const;
    float getReferenceByUrl(const std::string& url) const;
    /// Writes the cached url keys to "/memoryAsset/<ticks>.txt" under the persistent data folder.
    void outputMemoryAsset();

    // Typed load forms (failure limit 3 unless given, no background flag).
    bool LoadImg(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                 const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, float keepTime,
                 bool timestamp, bool isReal);
    bool LoadLightMap(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                      const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, float keepTime,
                      bool timestamp, bool isReal);
    bool LoadLua(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                 const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool isReal,
                 bool timestamp);
    bool LoadSceneNexa3d(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                         const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                         float keepTime, bool isReal, bool timestamp);
    bool LoadShader(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                    const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, float keepTime,
                    bool isReal, bool timestamp);
    bool LoadMats(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                  const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, float keepTime,
                  bool isReal, bool timestamp);
    bool LoadModuleResource(const std::string& url, const DownCompleteDelegate& completeFun,
                            const std::any& customParam, const ErrorDelegate& errorFunc,
                            const ProcessDelegate& proFunc, int32_t priority, float keepTime, bool timestamp);
    bool LoadJson(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                  const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool timestamp,
                  int32_t errMaxNum, bool isReal);
    bool LoadFileList(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                      const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                      bool timestamp, int32_t errMaxNum);
    /// keepTime in whole seconds.
    bool LoadBackGround(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                        const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                        bool timestamp, int32_t errMaxNum, int32_t keepTime);
    bool LoadAudio(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                   const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool timestamp,
                   float keepTime);
    bool LoadFont(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                  const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool timestamp,
                  bool isReal);
    bool LoadVideo(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                   const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool timestamp,
                   bool isReal, float keepTime);
    bool LoadProfile(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                     const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool timestamp,
                     bool isReal, float keepTime);
    bool LoadPlayable(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                      const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                      bool timestamp, bool isReal, float keepTime);
    bool LoadKrpRenderer(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                         const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                         bool timestamp, bool isReal, float keepTime);
    bool LoadBundleAsset(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                         const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority,
                         float keepTime, bool isReal, bool timestamp);

    // State, readable for the scripts' diagnostics and tests.
    float chectTime = 0;
    float lastUnloadTime = 0;
    std::array<float, 6> loadMark{-1, -1, -1, -1, -1, -1};
    std::array<int32_t, 6> loadingLimit{10, 10, 1, 5, 3, 3};
    int32_t Limit_N = 10, Limit_T = 10, Limit_U = 1, Limit_M = 5, Limit_B = 3, Limit_S = 3;

    const std::vector<std::shared_ptr<LoadRequest>>& waitingRequests() const { return waitForLoading; }
    const std::vector<std::shared_ptr<LoadRequest>>& runningRequests() const { return loading; }
    int32_t errorCount(const std::string& url) const;
    size_t cacheSize() const { return asset_map.size(); }

private:
    /// Refusal, keep-time default and cache answer; null request when the entry is done.
    LoadRequest* joinOrCreate(int32_t fileType, const std::string& url, int32_t priority, bool isReal,
                              bool timestamp);
    bool refused(const std::string& url, int32_t errMaxNum, bool isReal) const;
    /// Calls completeFun with an unstarted request for the url (a reused one, no allocation).
    void answerAtOnce(const DownCompleteDelegate& completeFun, const std::any& customParam, int32_t fileType,
                      const std::string& url, int32_t priority, bool isReal, bool timestamp);
    /// A fitting cached result: refreshed and true when it answers; destroyed when stale.
    bool cacheAnswer(int32_t fileType, const std::string& url, float keepTime);
    void insertWaiting(const std::shared_ptr<LoadRequest>& req);
    void setMark(int32_t fileType);
    void startWaiting();
    void dropRequest(const std::shared_ptr<LoadRequest>& req);
    void cacheResult(const std::shared_ptr<LoadRequest>& req);
    static float now();

    std::vector<std::shared_ptr<LoadParam>> loadAssetParams;
    std::unordered_map<std::string, std::shared_ptr<LoadParam>> asset_map;
    std::unordered_map<std::string, int32_t> error_map;
    std::vector<std::shared_ptr<LoadRequest>> waitForLoading;
    std::vector<std::shared_ptr<LoadRequest>> loading;
    /// url -> its request, waiting or running.
    std::unordered_map<std::string, LoadRequest*> requestByUrl;
    /// Requests handed to cache-hit handlers, one per nesting depth of such handlers.
    std::vector<std::unique_ptr<LoadRequest>> answers_;
    size_t answerDepth_ = 0;
};
