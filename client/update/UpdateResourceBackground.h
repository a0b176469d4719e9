#pragma once
// A second background queue that only the scripts drive: its files come through the
// resource loader's background binary loads, one at a time from the front of the list;
// an entry whose newest copy is already on the device is counted at once, a failed one is
// counted and not retried. The end of the list saves the lists and version files and posts
// "BACKGROUND_DOWNLOAD_END".
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Delegate.h"

class AutoUpdateVo;
class LoadRequest;

class UpdateResourceBackground : public engine::LifetimeOwner {
public:
    static constexpr const char* HOLDER = "UpdateResourceBackground";
    static constexpr const char* TIMER_NAME = "updateBg";
    static UpdateResourceBackground* getInstance();

    /// Takes the list itself (consumed from its front) and its total bytes.
    void init(std::vector<std::shared_ptr<AutoUpdateVo>> backGroundDownList, int32_t totalSize);
    void initDefaultState() { startLoad(); }
    void startLoad();
    void stopLoad();
    bool isLoading() const { return _isLoading; }
    /// Percent of the queue's bytes counted (100 with a total of 0).
    float currentProgress() const;
    /// KB/s of the last sample while loading, else 0.
    int32_t getSpeed() const { return _isLoading ? _loadSpeed : 0; }

    void beginUpdate();
    void onDownLoadEnd(LoadRequest* request, const std::any& entry);
    void loadItemErrorHandler(LoadRequest* request, const std::any& value);
    void loadingProcessHandler(LoadRequest* request, float per);
    void checkLoadingState(float dt);

    bool _isLoading = false;
    int32_t _currentIndex = 0;
    int32_t _endIndex = -1;
    int32_t _curLoadedSize = 0;
    int32_t _totalSize = 0;
    int32_t _loadSpeed = 0;
    float _startLoadTime = 0;
    int32_t _loadingSize = 0;
    int32_t _lastLoaded = 0;
    int32_t _timeIntervalSize = 0;
    std::shared_ptr<AutoUpdateVo> _curLoadingData;
    std::vector<std::shared_ptr<AutoUpdateVo>> _backGroundDownList;

private:
    void requestCurrent();
    void speedSample();
    void loadOver();
};
