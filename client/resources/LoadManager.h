#pragma once
// The resource loader. The queue, the loader kinds and the cache arrive with the
// resource-loading work; until then every queued load fails on the loader's next frame
// (its error handler runs inside OnFrame, as a real failure would), so start-up steps
// that wait for a load still advance.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resources/LoadFileType.h"
#include "resources/LoadParam.h"
#include "resources/LoadRequest.h"

class LoadManager {
public:
    static LoadManager* getInstance();

    /// Completes finished loads, starts waiting ones and, once more than 1 s of real time
    /// has passed since the last cache check, expires the cache and compacts the bus.
    void OnFrame(float deltaTime);

    bool Load(int32_t fileType, const std::string& url, const DownCompleteDelegate& completeFun,
              const std::any& customParam, int32_t priority, const ErrorDelegate& errorFunc,
              const ProcessDelegate& proFunc, float keepTime, bool isReal, bool timestamp, int32_t errMaxNum);
    bool LoadJson(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                  const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool timestamp,
                  int32_t errMaxNum, bool isReal);
    bool LoadImg(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                 const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, float keepTime,
                 bool timestamp, bool isReal);
    bool LoadFont(const std::string& url, const DownCompleteDelegate& completeFun, const std::any& customParam,
                  const ErrorDelegate& errorFunc, const ProcessDelegate& proFunc, int32_t priority, bool timestamp,
                  bool isReal);
    /// The cached result of the request's url with one reference under the holder; null when none.
    std::shared_ptr<LoadParam> getResource(LoadRequest* request, const std::string& holder);
    /// Drops one reference of the holder; with removeNow, destroys the result once unreferenced.
    void returnResource(const std::shared_ptr<LoadParam>& result, const std::string& holder, bool removeNow);

    void SetLoadingLimit(int n, int t, int u, int m, int b, int s);
    void SetDefaultLoadingLimit(int n, int t, int u, int m, int b, int s);
    void SetDefaultLoadingLimit();

    /// Urls asked for so far, in order (start-up reads which loads it started).
    std::vector<std::string> requestedUrls;
    int limits[6] = {0, 0, 0, 0, 0, 0};
    int defaultLimits[6] = {0, 0, 0, 0, 0, 0};
    int defaultRestores = 0;

private:
    struct Pending {
        std::shared_ptr<LoadRequest> request;
        ErrorDelegate errorFunc;
        std::any customParam;
    };
    std::vector<Pending> pending_;
    float lastCacheCheck_ = 0;
};
