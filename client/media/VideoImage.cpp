/*
 * Plays a video into a temporary render texture shown by an image widget, with a cover image in
 * front until the wanted frame is reached. The source setters reset the state and call beginVideo,
 * which waits for a loading cover and then hands an address to the player or asks the loader for a
 * clip. When the source is ready, checkPlay applies the wanted play state and a frame timer drops
 * the cover and runs the frame callbacks. _bVideoHasLoaded means the source was started,
 * _bVideoLoaded that it was answered, and _bResetVideoShow that the cover is still due to go.
 * Script and frame lists are copied before they are run, since a callback may change them.
 */
#include "media/VideoImage.h"

#include <algorithm>
#include <exception>

#include "core/FrameTimerManager.h"
#include "core/LogManager.h"
#include "engine/RenderTexture.h"
#include "engine/Singletons.h"
#include "engine/VideoClip.h"
#include "engine/VideoPlayer.h"
#include "luabind/Contained.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/VideoLoadParam.h"
#include "script/HostsideCallBack.h"
#include "script/LuaCallBack.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"
#include "update/UrlManager.h"

namespace {
using Player = engine::VideoPlayer;

bool isWebAddress(const std::string& u) { return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0; }

// Every "file://" taken out of the address.
std::string withoutFileScheme(std::string s) {
    const std::string scheme = "file://";
    for (size_t at = s.find(scheme); at != std::string::npos; at = s.find(scheme, at)) s.erase(at, scheme.size());
    return s;
}

template <class R>
bool byFrame(const R& a, const R& b) {
    return a->value1 < b->value1;
}
}  // namespace

VideoImage::VideoImage(engine::SceneObject* parent, int32_t w, int32_t h) : UIComponent(parent) {
    _w = w;
    _h = h;
    // During construction this runs the version of this class, even when a derived class overrides
    // it.
    buildShowItem();
}

// The timer callback is bound to this object and must not outlive it.
VideoImage::~VideoImage() { removeTimer(); }

void VideoImage::buildShowItem() {
    UIComponent::buildShowItem();
    // Without content no player is made, which is why the other methods test _vPlayer before use.
    if (!content) return;
    content->setName("VideoPlayer");
    if (auto* r = rectTf()) r->setSizeDelta({0, 0});
    // Each part is built only if missing, so a repeated call adds no second image, player or set
    // of handlers.
    if (!_playerImg) {
        _playerImg = UICreate::createImage(content.get(), "");
        _playerImg->SetDimensions(0, 0);
        _playerImg->setName("playerImg");
        _playerImg->setIsPool(false);
    }
    if (!_videoContainer) {
        _videoContainer = engine::SceneObject::create("video", content.get());
        _videoContainer->transform().setLocalPosition({0, 0, 0});
        _vPlayer = _videoContainer->addComponent<Player>();
        _vPlayer->playOnAwake = true;
        _vPlayer->waitForFirstFrame = true;
        _vPlayer->renderMode = engine::VideoRenderMode::RenderTexture;
        _vPlayer->setSource(engine::VideoSource::Url);
        // dispose removes these three with the same bindings; a change here has to be made there
        // too.
        _vPlayer->started.add(decltype(Player::started)::Handler::bind<&VideoImage::onStarted>(this));
        _vPlayer->errorReceived.add(decltype(Player::errorReceived)::Handler::bind<&VideoImage::onErrorReceived>(this));
        _vPlayer->loopPointReached.add(decltype(Player::loopPointReached)::Handler::bind<&VideoImage::onLoopPoint>(this));
    }
}

// ---- Cover --------------------------------------------------------------------------------

void VideoImage::setImgUrl(const std::string& url, int32_t priority, bool isReal) {
    // No cover counts as a loaded one, so a video that was waiting for it can start now.
    if (url.empty()) {
        _bImgLoaded = true;
        if (_img) _img->clearLoadRes(false);
        beginVideo();
        return;
    }
    if (_img && url == _img->url()) return;
    if (!_img) {
        if (!content) return;
        _img = UICreate::createImage(content.get(), "");
        _img->SetDimensions(0, 0);
        _img->setName("img");
        _img->setIsPool(false);
        _img->addLoadCompleteHostsideFun(TextureImage::LoadCallback::bind<&VideoImage::onImgLoaded>(this));
    }
    // Cleared before the request, because a cover that is delivered at once sets it to true within
    // setUrl. In the other order that answer would be lost and the video would keep waiting.
    _bImgLoaded = false;
    _img->setUrl(url, priority, isReal);
}

void VideoImage::onImgLoaded() {
    _bImgLoaded = true;
    beginVideo();
    // A cover that arrives after the video has already appeared stays hidden.
    if (_img) _img->setEnable(_bResetVideoShow);
}

std::string VideoImage::imgUrl() const { return _img ? _img->url() : std::string(); }

// ---- Sources ------------------------------------------------------------------------------

void VideoImage::setVideoUrl(const std::string& url) {
    if (isDispose || url.empty() || url == _videoUrl) return;
    removeTimer();
    // Runs while _videoUrl and the source kind are still the old ones, as a pending clip load is
    // cancelled by them.
    clearVideoLoadRes(false);
    _bVideoLoaded = false;
    // Reopens beginVideo for the new source; without this its guard would turn the call away.
    _bVideoHasLoaded = false;
    _bResetVideoShow = true;
    if (_img) _img->setEnable(true);
    _videoUrl = url;
    if (_vPlayer) {
        _vPlayer->setSource(engine::VideoSource::Url);
        // onStarted attaches a texture only to a player without one, so clearing the target makes
        // it prepare the picture again for the new video.
        _vPlayer->setTargetTexture(nullptr);
    }
    beginVideo();
}

void VideoImage::setVideoAssetBundleUrl(const std::string& url, int32_t priority, bool isReal) {
    // The stored address carries the suffix: "v/intro" is compared and loaded as "v/intro.ab".
    if (url.empty() || url + ".ab" == _videoUrl) return;
    removeTimer();
    clearVideoLoadRes(false);
    _priority = priority;
    _isReal = isReal;
    _bVideoLoaded = false;
    _bVideoHasLoaded = false;
    _bResetVideoShow = true;
    if (_img) _img->setEnable(true);
    // beginVideo chooses between player address and loader by this source kind, so it has to be
    // set before that call.
    if (_vPlayer) _vPlayer->setSource(engine::VideoSource::VideoClip);
    _videoUrl = url + ".ab";
    if (_vPlayer) _vPlayer->setTargetTexture(nullptr);
    beginVideo();
}

void VideoImage::beginVideo() {
    // Called both when a source is set and when the cover is done. Whichever comes last finds all
    // conditions met, and _bVideoHasLoaded keeps a source from being started twice.
    if (isDispose || _bVideoHasLoaded || !_bImgLoaded || _videoUrl.empty() || !_vPlayer) return;
    _bVideoHasLoaded = true;
    if (_vPlayer->source() == engine::VideoSource::Url) {
        rearmFrames();
        // The loader is not involved for an address, so it counts as loaded as soon as it is
        // handled here.
        _bVideoLoaded = true;
        // Only resource paths below the roots, or web addresses, are handed to the player.
        std::string address;
        if (isWebAddress(_videoUrl))
            address = _videoUrl;
        else
            address = UrlManager::GetRealResourcesRootPath(_videoUrl, false).rsUrl;
        if (address.empty()) {
            LogManager::LogError("VideoImage: refused video url " + _videoUrl, false);
            // A refused address still reports load complete and then an end of -1, so users
            // waiting for either are not left hanging.
            runLoadComplete();
            runVideoEnd(-1);
            return;
        }
        if (address.find("jar:file://") == std::string::npos) address = withoutFileScheme(address);
        _vPlayer->setUrl(address);
        runLoadComplete();
        checkPlay();
        addTimer();
        return;
    }
    // A copy, because an answer given during the call may clear or replace _videoUrl. The
    // comparison afterwards tells whether this load is still the current one.
    const std::string url = _videoUrl;
    const bool taken = LoadManager::getInstance()->LoadVideo(
        url, DownCompleteDelegate::bind<&VideoImage::onVideoLoaded>(this), std::any(),
        ErrorDelegate::bind<&VideoImage::onVideoLoadErr>(this), nullptr, _priority, false, _isReal,
        static_cast<float>(LoadFileType::KEEPTIME_VIDEO()));
    // A url the loader refuses gets no callback: it ends as a failed load.
    if (!taken && !_bVideoLoaded && _videoUrl == url) onVideoLoadErr(nullptr, std::any());
}

void VideoImage::onVideoLoaded(LoadRequest* request, const std::any&) {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    _bVideoLoaded = true;
    auto* loader = LoadManager::getInstance();
    // An earlier resource goes back first; overwriting the pointer would leave it held under
    // kHolder.
    if (_videoRes) {
        loader->returnResource(std::static_pointer_cast<LoadParam>(_videoRes), kHolder, false);
        _videoRes.reset();
    }
    auto lp = request ? loader->getResource(request, kHolder) : loader->getResource(_videoUrl, kHolder);
    _videoRes = std::dynamic_pointer_cast<VideoLoadParam>(lp);
    // Already taken from the loader, so a resource of the wrong type must be returned even though
    // it is not used.
    if (lp && !_videoRes) loader->returnResource(lp, kHolder, false);
    // A resource without a clip is treated as a failed load and is given back by
    // clearVideoLoadRes.
    if (!_videoRes || !_videoRes->videoClip()) {
        clearVideoLoadRes(false);
        runLoadComplete();
        runVideoEnd(-1);
        return;
    }
    // Marks left by the previous video are cleared before playback, so the frame callbacks run for
    // this one too.
    rearmFrames();
    if (_vPlayer) _vPlayer->setClip(_videoRes->videoClip());
    runLoadComplete();
    checkPlay();
    addTimer();
}

void VideoImage::onVideoLoadErr(LoadRequest*, const std::any&) {
    auto keep = weak_from_this().lock();
    _bVideoLoaded = true;
    // For a clip source this also empties _videoUrl, so the same bundle can be requested again
    // after the failure.
    clearVideoLoadRes(false);
    runLoadComplete();
    runVideoEnd(-1);
}

void VideoImage::setVideoPlayClip(const std::shared_ptr<engine::VideoClip>& clip) {
    // The clip comes from the caller, not the loader: _videoRes stays empty, so this class never
    // returns the clip. Setting both flags keeps beginVideo from starting another source over it.
    clearVideoLoadRes(false);
    _bVideoLoaded = true;
    _bVideoHasLoaded = true;
    if (!_vPlayer) return;
    _vPlayer->setSource(engine::VideoSource::VideoClip);
    _vPlayer->setClip(clip);
    // Taking the clip away leaves nothing to watch, so the timer ends here.
    if (!clip) {
        removeTimer();
        return;
    }
    _bResetVideoShow = true;
    rearmFrames();
    checkPlay();
    addTimer();
}

void VideoImage::clearVideoLoadRes(bool removeNow) {
    auto* loader = engine::Singletons::peek<LoadManager>();
    if (_videoRes) {
        // The player lets go of the clip before its resource is returned.
        if (_vPlayer) _vPlayer->setClip(nullptr);
        if (loader) loader->returnResource(std::static_pointer_cast<LoadParam>(_videoRes), kHolder, removeNow);
        _videoRes.reset();
    }
    // For a clip source the pending load is cancelled and the address forgotten. A plain address
    // is left in place, since nothing was requested from the loader for it.
    if (_vPlayer && _vPlayer->source() == engine::VideoSource::VideoClip && !_videoUrl.empty()) {
        removeTimer();
        if (loader) loader->removeLoad(_videoUrl, DownCompleteDelegate::bind<&VideoImage::onVideoLoaded>(this));
        _videoUrl.clear();
    }
}

// ---- Play state ---------------------------------------------------------------------------

void VideoImage::setPlayState(int32_t s) {
    // 1 pauses, 2 stops and any other number plays. Before the source is loaded the number is only
    // stored, and checkPlay applies it once loading is done.
    if (s == _playState) return;
    _playState = s;
    checkPlay();
}

void VideoImage::setIsLooping(bool v) {
    _isLooping = v;
    checkPlay();
}

void VideoImage::setLoopTimes(int32_t v) {
    _loopTimes = v;
    checkPlay();
}

void VideoImage::checkPlay() {
    if (!_vPlayer || !_bVideoLoaded) return;
    if (_playState == 2) {
        _vPlayer->stop();
    } else if (_playState == 1) {
        _vPlayer->pause();
    } else {
        // -1 lets a callback for frame 0 fall into the first window, as -1 < 0 <= 0. The pass
        // count restarts as well, so changing the loop settings while playing begins a new count.
        _oldFrame = -1;
        _playTimes = 0;
        _vPlayer->play();
        // The player itself always loops; a limited number of passes is enforced by onLoopPoint,
        // which stops it.
        _vPlayer->isLooping = true;
    }
}

// ---- Player events ------------------------------------------------------------------------

void VideoImage::onStarted(engine::VideoPlayer* p) {
    // A player that already has a target was prepared by an earlier start.
    if (!p || p->targetTexture()) return;
    auto rt = getRenderTexture();
    p->setTargetTexture(rt);
    if (_playerImg) {
        _playerImg->setTexture(rt);
        // Nearly transparent for now; onFrame gives the image its real alpha when the wanted frame
        // is reached.
        _playerImg->setAlpha(0.01f);
    }
}

void VideoImage::onLoopPoint(engine::VideoPlayer*) {
    auto keep = weak_from_this().lock();
    bool laterFrames = false;
    if (playFrameLuaList) {
        const auto scripts = *playFrameLuaList;
        for (auto& r : scripts) {
            // value2 is the mark for already run in this pass, so 0 arms the record for the next
            // one. Callbacks for frames below 1 are run right here at the turn.
            r->value2 = 0;
            if (r->value1 < 1)
                callScript(r, std::any(_playTimes));
            else
                laterFrames = true;
        }
    }
    const auto natives = playFrameHostsideList;
    for (auto& n : natives) {
        n.rec->value2 = 0;
        if (n.rec->value1 < 1) {
            if (n.rec->fun2) n.rec->fun2(_playTimes);
        } else {
            laterFrames = true;
        }
    }
    // One of the callbacks may have disposed the view.
    if (isDispose) return;
    // With _loopTimes 3 and looping off, the first two turns only raise the count and the third
    // reports an end of 3 and stops. With looping on, or a limit below 1, passes are not counted.
    if (!_isLooping && _loopTimes >= 1) {
        ++_playTimes;
        if (_playTimes >= _loopTimes) {
            runVideoEnd(_playTimes);
            // Tested again, since an end callback may have disposed the view and its player.
            if (_vPlayer) _vPlayer->stop();
            return;
        }
    }
    // The next pass watches its frames from its start.
    if (laterFrames) {
        _oldFrame = -1;
        addTimer();
    }
}

void VideoImage::onErrorReceived(engine::VideoPlayer*, const std::string& message) {
    auto keep = weak_from_this().lock();
    LogManager::Log(TextValue("onErrorReceived:" + message));
    // The resource goes back before users hear of the end, so a callback can set a new source
    // without it being cleared afterwards.
    clearVideoLoadRes(false);
    runVideoEnd(-1);
}

// ---- Frame timer --------------------------------------------------------------------------

void VideoImage::addTimer() {
    if (_bAddTimer) return;
    // Allows one registration at a time, however many places ask for the timer.
    _bAddTimer = true;
    FrameTimerManager::getInstance()->add("", 0.01f, OnTick0::bind<&VideoImage::onFrame>(this), -1, nullptr, 10);
}

void VideoImage::removeTimer() {
    if (!_bAddTimer) return;
    _bAddTimer = false;
    if (auto* t = engine::Singletons::peek<FrameTimerManager>()) t->removeCallback(OnTick0::bind<&VideoImage::onFrame>(this));
}

void VideoImage::onFrame(float) {
    if (!_bVideoLoaded || !_vPlayer) return;
    auto keep = weak_from_this().lock();
    const int64_t f = _vPlayer->frame();
    const int64_t p = _oldFrame;
    // Stored before any callback runs: if one restarts playback, checkPlay sets _oldFrame to -1
    // and that value must survive.
    _oldFrame = f;
    // The cover stays up until this frame, then the two images change places and the show
    // callbacks run once per source.
    if (_bResetVideoShow && f >= _showFrame) {
        if (_img) _img->setEnable(false);
        if (_playerImg) _playerImg->setAlpha(_alpha);
        _bResetVideoShow = false;
        runVideoShow();
        if (isDispose) return;
    }
    bool pending = false;
    if (playFrameLuaList) {
        const auto scripts = *playFrameLuaList;
        for (auto& r : scripts) {
            if (r->value2 != 0) continue;
            // The timer may skip frames, so the whole step is tested. Going from frame 10 to 14
            // runs a callback set for 12 or 14, but not one for 10, which belonged to the step
            // before.
            if (p < r->value1 && r->value1 <= f) {
                // Marked before the call, so a nested run does not call it again.
                r->value2 = 1;
                callScript(r, std::any(_playTimes));
            } else {
                pending = true;
            }
        }
    }
    const auto natives = playFrameHostsideList;
    for (auto& n : natives) {
        if (n.rec->value2 != 0) continue;
        if (p < n.rec->value1 && n.rec->value1 <= f) {
            n.rec->value2 = 1;
            if (n.rec->fun2) n.rec->fun2(_playTimes);
        } else {
            pending = true;
        }
    }
    // The timer ends when the cover is gone and each frame callback has run. onLoopPoint, a new
    // frame callback or a new source starts it again.
    if (!_bResetVideoShow && !pending) removeTimer();
}

void VideoImage::rearmFrames() {
    // Only the marks are cleared; the records and their frame numbers stay registered for the next
    // video.
    if (playFrameLuaList)
        for (auto& r : *playFrameLuaList) r->value2 = 0;
    for (auto& n : playFrameHostsideList) n.rec->value2 = 0;
}

void VideoImage::sortFrames() {
    // In frame order, callbacks that fall into the same timer step run from the earliest frame on.
    // The stable sort keeps equal frames in the order they had.
    if (playFrameLuaList) std::stable_sort(playFrameLuaList->begin(), playFrameLuaList->end(), byFrame<std::shared_ptr<LuaCallBack>>);
    std::stable_sort(playFrameHostsideList.begin(), playFrameHostsideList.end(),
                     [](const FrameNative& a, const FrameNative& b) { return a.rec->value1 < b.rec->value1; });
}

// ---- Sizes and textures -------------------------------------------------------------------

std::shared_ptr<engine::RenderTexture> VideoImage::getRenderTexture() {
    if (_renderTexture) return _renderTexture;
    int32_t w = _w, h = _h;
    // A side below 1 takes the size of the video, or 1 if that is not known. With _w 0 and a video
    // 1280 wide the texture is 1280 wide, and _w keeps that number for later comparisons.
    if (w < 1) {
        w = std::max(1, _vPlayer ? _vPlayer->width() : 1);
        _w = w;
    }
    if (h < 1) {
        h = std::max(1, _vPlayer ? _vPlayer->height() : 1);
        _h = h;
    }
    _renderTexture = engine::RenderTexture::GetTemporary(w, h, 32);
    return _renderTexture;
}

void VideoImage::releaseRenderTexture() {
    if (!_renderTexture) return;
    engine::RenderTexture::ReleaseTemporary(_renderTexture);
    _renderTexture.reset();
}

void VideoImage::SetDimensions(int32_t w, int32_t h) {
    if (w == _w && h == _h) return;
    _w = w;
    _h = h;
    if (_img) _img->SetDimensions(w, h);
    // No texture yet: the new size waits in _w and _h until getRenderTexture is called.
    if (!_renderTexture) return;
    releaseRenderTexture();
    if (!_vPlayer) return;
    if (w >= 1 && h >= 1) {
        auto rt = getRenderTexture();
        _vPlayer->setTargetTexture(rt);
        if (_vPlayer->frame() > 0 && _playerImg) _playerImg->setTexture(rt);
    } else {
        // With no usable size the target is left empty, so the next start event makes a texture in
        // the size of the video.
        _vPlayer->setTargetTexture(nullptr);
    }
}

void VideoImage::setPlayerImgDimensions(int32_t w, int32_t h) {
    if (_playerImg) _playerImg->SetDimensions(w, h);
}

void VideoImage::setImgDimensions(int32_t w, int32_t h) {
    if (_img) _img->SetDimensions(w, h);
}

void VideoImage::setAlpha(float a) {
    if (a == _alpha) return;
    _alpha = a;
    if (_img) _img->setAlpha(a);
    // While the cover is up the player image must stay nearly transparent; onFrame applies _alpha
    // when the cover goes.
    if (!_bResetVideoShow && _playerImg) _playerImg->setAlpha(a);
}

bool VideoImage::clickScale() const { return _playerImg && _playerImg->clickScale; }

void VideoImage::setClickScale(bool v) {
    if (_playerImg) _playerImg->clickScale = v;
}

// ---- Player values ------------------------------------------------------------------------

int64_t VideoImage::frame() const { return _bVideoLoaded && _vPlayer ? _vPlayer->frame() : 0; }
uint64_t VideoImage::frameCount() const { return _bVideoLoaded && _vPlayer ? _vPlayer->frameCount() : 0; }
double VideoImage::time() const { return _bVideoLoaded && _vPlayer ? _vPlayer->time() : 0; }
double VideoImage::length() const { return _bVideoLoaded && _vPlayer ? _vPlayer->length() : 0; }

int32_t VideoImage::ratio() const { return _vPlayer ? static_cast<int32_t>(_vPlayer->aspectRatio) : 0; }

void VideoImage::setRatio(int32_t v) {
    // Numbers outside 0 to 5 are ignored and the previous ratio stays.
    if (_vPlayer && v >= 0 && v <= 5) _vPlayer->aspectRatio = static_cast<engine::VideoAspectRatio>(v);
}

int32_t VideoImage::sourceType() const { return _vPlayer ? static_cast<int32_t>(_vPlayer->source()) : 0; }

void VideoImage::setSourceType(int32_t v) {
    if (_vPlayer && (v == 0 || v == 1)) _vPlayer->setSource(static_cast<engine::VideoSource>(v));
}

// Reports what the player is doing, not what was asked for: after the last counted pass this gives
// 2 although _playState may still be 0.
int32_t VideoImage::playState() const {
    if (!_vPlayer) return 2;
    if (_vPlayer->isPlaying()) return 0;
    return _vPlayer->isPaused() ? 1 : 2;
}

// ---- Callbacks ----------------------------------------------------------------------------

namespace {
// Lists are made on first use, so a null list means that no script has registered; removal leaves
// it null.
SimpleComponent::ScriptList& listOf(std::unique_ptr<SimpleComponent::ScriptList>& l) {
    if (!l) l = std::make_unique<SimpleComponent::ScriptList>();
    return *l;
}
void removeFrom(std::unique_ptr<SimpleComponent::ScriptList>& l, const VideoImage::LuaRefPtr& t,
                const VideoImage::LuaRefPtr& f) {
    if (l) SimpleComponent::removeScript(*l, t, f);
}
}  // namespace

void VideoImage::addLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f) { SimpleComponent::addScript(listOf(loadCompleteLuaList), t, f); }
void VideoImage::removeLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f) { removeFrom(loadCompleteLuaList, t, f); }
void VideoImage::addVideoShowFun(const LuaRefPtr& t, const LuaRefPtr& f) { SimpleComponent::addScript(listOf(videoShowLuaList), t, f); }
void VideoImage::removeVideoShowFun(const LuaRefPtr& t, const LuaRefPtr& f) { removeFrom(videoShowLuaList, t, f); }
void VideoImage::addVideoEndFun(const LuaRefPtr& t, const LuaRefPtr& f) { SimpleComponent::addScript(listOf(videoEndLuaList), t, f); }
void VideoImage::removeVideoEndFun(const LuaRefPtr& t, const LuaRefPtr& f) { removeFrom(videoEndLuaList, t, f); }

void VideoImage::addPlayFrameFun(const LuaRefPtr& t, const LuaRefPtr& f, int32_t frameIdx) {
    auto& l = listOf(playFrameLuaList);
    bool found = false;
    for (auto& r : l)
        if (luabind::refEquals(r->table, t) && luabind::refEquals(r->fun, f)) {
            // The same table and function pair is kept once; adding it again moves it to the new
            // frame.
            r->value1 = frameIdx;
            found = true;
            break;
        }
    if (!found) {
        auto rec = LuaCallBack::getObject();
        rec->table = t;
        rec->fun = f;
        rec->value1 = frameIdx;
        l.push_back(std::move(rec));
    }
    // Needed after a move as well as after an addition, since both can break the frame order.
    sortFrames();
    // The timer may have ended after the last callback. Before loading it is not needed, because
    // the load starts it.
    if (_bVideoLoaded) addTimer();
}

void VideoImage::removePlayFrameFun(const LuaRefPtr& t, const LuaRefPtr& f) { removeFrom(playFrameLuaList, t, f); }

void VideoImage::addPlayFrameHostsideFun(const LoadCallbackNum& fun, int32_t frameIdx) {
    bool found = false;
    for (auto& n : playFrameHostsideList)
        if (n.fun == fun) {
            // A delegate known already only changes its frame.
            n.rec->value1 = frameIdx;
            found = true;
            break;
        }
    if (!found) {
        auto rec = HostsideCallBack::getObject();
        rec->value1 = frameIdx;
        rec->fun2 = [fun](int32_t passes) { fun(passes); };
        // The delegate is stored beside its record so that later calls can find the entry by
        // comparison.
        playFrameHostsideList.push_back({fun, std::move(rec)});
    }
    sortFrames();
    if (_bVideoLoaded) addTimer();
}

void VideoImage::removePlayFrameHostsideFun(const LoadCallbackNum& fun) {
    for (auto it = playFrameHostsideList.begin(); it != playFrameHostsideList.end(); ++it)
        if (it->fun == fun) {
            // Copied out first, because erase destroys the entry that holds the record, which
            // still has to be returned.
            auto rec = it->rec;
            playFrameHostsideList.erase(it);
            HostsideCallBack::returnObject(rec);
            return;
        }
}

void VideoImage::callScript(const std::shared_ptr<LuaCallBack>& r, const std::any& a) {
    // A script function may have been released since it was registered; it is then passed over.
    if (!r->fun || r->fun->isReleased()) return;
    luabind::contained("VideoImage callback", [&] { r->fun->call(r->table.get(), a); });
}

void VideoImage::callScript(const std::shared_ptr<LuaCallBack>& r, const std::any& a, const std::any& b) {
    if (!r->fun || r->fun->isReleased()) return;
    luabind::contained("VideoImage callback", [&] { r->fun->callArgs(r->table.get(), a, b); });
}

void VideoImage::runLoadComplete() {
    if (!loadCompleteLuaList) return;
    // The list is not emptied afterwards, so the same callbacks run again for the next source.
    const auto scripts = *loadCompleteLuaList;
    for (auto& r : scripts) callScript(r, std::any());
}

void VideoImage::runVideoShow() {
    videoShowHostsideList.call();
    if (!videoShowLuaList) return;
    const auto scripts = *videoShowLuaList;
    for (auto& r : scripts) callScript(r, std::any());
}

void VideoImage::runVideoEnd(int32_t value) {
    // The value is the number of finished passes, or -1 when loading or playing failed. Native
    // callbacks come before the scripts.
    videoEndHostsideList.call(value);
    if (!videoEndLuaList) return;
    const auto scripts = *videoEndLuaList;
    for (auto& r : scripts) callScript(r, std::any(value));
}

// ---- Disposal -----------------------------------------------------------------------------

void VideoImage::dispose() {
    if (isDispose) return;
    // Keeps the object alive to the end of the teardown, even if a step drops the last reference.
    auto keep = weak_from_this().lock();
    if (_vPlayer) {
        // Handlers come off first, so stopping the player below can't call back into a view that
        // is half torn down.
        _vPlayer->started.remove(decltype(Player::started)::Handler::bind<&VideoImage::onStarted>(this));
        _vPlayer->errorReceived.remove(decltype(Player::errorReceived)::Handler::bind<&VideoImage::onErrorReceived>(this));
        _vPlayer->loopPointReached.remove(decltype(Player::loopPointReached)::Handler::bind<&VideoImage::onLoopPoint>(this));
        // Detached before releaseRenderTexture gives the texture back.
        _vPlayer->setTargetTexture(nullptr);
    }
    // Given back while the player still exists, so its clip is cleared too.
    clearVideoLoadRes(false);
    if (_vPlayer) {
        engine::SceneObject::destroyImmediate(_vPlayer.get());
        _vPlayer.reset();
    }
    if (_img) _img->dispose();
    if (_playerImg) _playerImg->dispose();
    releaseRenderTexture();
    if (_videoContainer) {
        engine::SceneObject::destroy(_videoContainer.get());
        _videoContainer.reset();
    }
    // clearVideoLoadRes stops the timer only for a clip source with an address, so the other cases
    // are covered here.
    removeTimer();
    // The records go back to where getObject took them from; frame records and the other lists are
    // handled alike.
    if (playFrameLuaList) LuaCallBack::returnObjects(playFrameLuaList.get());
    for (auto& n : playFrameHostsideList) HostsideCallBack::returnObject(n.rec);
    playFrameHostsideList.clear();
    for (auto* l : {&loadCompleteLuaList, &videoShowLuaList, &videoEndLuaList})
        if (*l) LuaCallBack::returnObjects(l->get());
    videoShowHostsideList.clear();
    videoEndHostsideList.clear();
    // Comes last, after the parts built under content have been taken down.
    UIComponent::dispose();
}
