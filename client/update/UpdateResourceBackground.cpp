#include "update/UpdateResourceBackground.h"

#include "core/FrameTimerManager.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "resources/BinrayLoadParam.h"
#include "resources/LoadManager.h"
#include "resources/LoadRequest.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/UpdateResManager.h"
#include "update/UrlManager.h"

namespace {
float now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

UpdateResourceBackground* UpdateResourceBackground::getInstance() {
    return &engine::Singletons::get<UpdateResourceBackground>();
}

void UpdateResourceBackground::init(std::vector<std::shared_ptr<AutoUpdateVo>> list, int32_t totalSize) {
    _backGroundDownList = std::move(list);
    _currentIndex = 0;
    _totalSize = totalSize;
    _endIndex = static_cast<int32_t>(_backGroundDownList.size());
}

void UpdateResourceBackground::startLoad() {
    if (_isLoading) return;
    _isLoading = true;
    _startLoadTime = now();
    FrameTimerManager::getInstance()->add(TIMER_NAME, 0.1f,
                                          OnTick0::bind<&UpdateResourceBackground::checkLoadingState>(this), -1,
                                          nullptr, 10);
    beginUpdate();
}

void UpdateResourceBackground::stopLoad() {
    _isLoading = false;
    _startLoadTime = 0;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&UpdateResourceBackground::checkLoadingState>(this));
}

float UpdateResourceBackground::currentProgress() const {
    if (_totalSize == 0) return 100;
    const float p = (static_cast<float>(_curLoadedSize) + static_cast<float>(_loadingSize)) * 100.0f / static_cast<float>(_totalSize);
    return p > 100 ? 100 : p;
}

void UpdateResourceBackground::loadOver() {
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&UpdateResourceBackground::checkLoadingState>(this));
    _curLoadingData.reset();
    _isLoading = false;
    _curLoadedSize = 1;
    _totalSize = 1;
}

void UpdateResourceBackground::requestCurrent() {
    LoadManager::getInstance()->LoadBackGround(
        _curLoadingData->path(), DownCompleteDelegate::bind<&UpdateResourceBackground::onDownLoadEnd>(this),
        std::any(_curLoadingData), ErrorDelegate::bind<&UpdateResourceBackground::loadItemErrorHandler>(this),
        ProcessDelegate::bind<&UpdateResourceBackground::loadingProcessHandler>(this), 0, false, -1, 0);
}

void UpdateResourceBackground::beginUpdate() {
    auto* m = AutoUpdateManager::getInstance();
    while (_isLoading) {
        if (_endIndex > 0 && _currentIndex >= _endIndex) {
            loadOver();
            // Each version is written only over its saved list.
            const bool singleSaved = m->saveFileToLocalSingleSerAfterBgLoaded();
            const bool localSaved = m->saveFileToLocalAfterBgLoaded();
            if (singleSaved) m->saveLocalSingleSerResVersion();
            if (localSaved) m->saveLocalResVersion();
            MsgUtil::callFunc("BACKGROUND_DOWNLOAD_END");
            return;
        }
        if (_currentIndex % 30 == 29) {
            m->saveFileToLocalSingleSerAfterBgLoaded();
            m->saveFileToLocalAfterBgLoaded();
        }
        if (_backGroundDownList.empty() || _curLoadingData) return;
        _curLoadingData = _backGroundDownList.front();
        _backGroundDownList.erase(_backGroundDownList.begin());
        const int32_t where = UrlManager::isSafeResPath(_curLoadingData->path())
                                  ? UrlManager::isNewestFileInInlay(_curLoadingData->path())
                                  : -1;
        if (where == 3 || where == 4) {
            requestCurrent();
            return;
        }
        _loadingSize = 0;
        _curLoadedSize = engine::safe::addSaturated<int32_t>(
            _curLoadedSize, engine::safe::toIntClamped<int32_t>(static_cast<double>(_curLoadingData->size())));
        ++_currentIndex;
        _curLoadingData.reset();
    }
}

void UpdateResourceBackground::speedSample() {
    const float t = now();
    if (t - _startLoadTime > 1.0f) {
        _loadSpeed = static_cast<int32_t>(static_cast<float>(_timeIntervalSize) / (t - _startLoadTime) / 1024.0f);
        _timeIntervalSize = 0;
        _startLoadTime = t;
    }
}

void UpdateResourceBackground::onDownLoadEnd(LoadRequest* request, const std::any& value) {
    auto* loader = LoadManager::getInstance();
    auto entry = std::any_cast<std::shared_ptr<AutoUpdateVo>>(value);
    auto res = loader->getResource(request, HOLDER);
    if (res) {
        _loadingSize = _lastLoaded = 0;
        _curLoadedSize = engine::safe::addSaturated<int32_t>(
            _curLoadedSize, engine::safe::toIntClamped<int32_t>(static_cast<double>(entry->size())));
        ++_currentIndex;
        speedSample();
        if (auto bin = std::dynamic_pointer_cast<BinrayLoadParam>(res)) {
            // A body that is not the listed file, or one that could not be written (both
            // logged), is counted like a failed one: not written, not listed.
            if (UpdateResManager::fetchedBytesAreListed(*entry, bin->bytes(), request ? request->bodyMd5() : "") &&
                AutoUpdateManager::saveFileToLocale(AutoUpdateManager::localRoot() + entry->path(), &bin->bytes()))
                AutoUpdateManager::getInstance()->updateLocalFileParam(entry);
        }
        loader->returnResource(res, HOLDER, true);
    }
    _curLoadingData.reset();
    beginUpdate();
}

void UpdateResourceBackground::loadItemErrorHandler(LoadRequest* request, const std::any&) {
    if (request && !request->isTimeOut) LogManager::showLog("UpdateResourceBackground error=" + request->requestURl());
    ++_currentIndex;
    _curLoadingData.reset();
    beginUpdate();
}

void UpdateResourceBackground::loadingProcessHandler(LoadRequest*, float per) {
    if (!_curLoadingData) return;
    const auto p = static_cast<int32_t>(static_cast<float>(_curLoadingData->size()) * per);
    _timeIntervalSize += p - _lastLoaded;
    _loadingSize = _lastLoaded = p;
    speedSample();
}

void UpdateResourceBackground::checkLoadingState(float) {
    if (!_curLoadingData) return;
    if (!LoadManager::getInstance()->isLoading(_curLoadingData->path(),
                                               DownCompleteDelegate::bind<&UpdateResourceBackground::onDownLoadEnd>(this)))
        requestCurrent();
}
