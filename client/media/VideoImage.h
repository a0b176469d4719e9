#pragma once
// The widget that plays a video: from a url (played directly by the engine's video player)
// or from a video bundle through the loader (held under "Video"). A cover picture stays up
// until the player reaches `showFrame`. The player always loops; when a number of passes is
// wanted the widget counts them itself at every loop point and stops the player at the last.
//
// A frame timer (every 0.01 s of real time) watches the player's frame only until the video
// is shown and every frame callback of the pass has run; frame callbacks are records with
// the frame index in value1 and "called in this pass" in value2, kept sorted by index.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "resources/Requester.h"
#include "ui/widgets/DelegateList.h"
#include "ui/widgets/SimpleComponent.h"

class HostsideCallBack;
class LoadRequest;
class LuaCallBack;
class TextureImage;
class VideoLoadParam;
namespace engine {
class RenderTexture;
class VideoClip;
class VideoPlayer;
}  // namespace engine

class VideoImage : public UIComponent {
public:
    using LuaRefPtr = std::shared_ptr<luabind::LuaRef>;
    using ScriptList = std::vector<std::shared_ptr<LuaCallBack>>;
    using LoadCallback = engine::Delegate<void()>;
    using LoadCallbackNum = engine::Delegate<void(int32_t)>;
    static constexpr const char* kHolder = "Video";

    VideoImage(engine::SceneObject* parent, int32_t w, int32_t h);
    ~VideoImage() override;

    void buildShowItem() override;
    void dispose() override;
    std::string getPoolType() override { return {}; }
    void setAlpha(float a) override;
    void SetDimensions(int32_t w, int32_t h) override;

    void setImgUrl(const std::string& url) { setImgUrl(url, 97, false); }
    void setImgUrl(const std::string& url, int32_t priority) { setImgUrl(url, priority, false); }
    void setImgUrl(const std::string& url, int32_t priority, bool isReal);
    void setVideoUrl(const std::string& url);
    void setVideoAssetBundleUrl(const std::string& url) { setVideoAssetBundleUrl(url, 95, false); }
    void setVideoAssetBundleUrl(const std::string& url, int32_t priority) { setVideoAssetBundleUrl(url, priority, false); }
    void setVideoAssetBundleUrl(const std::string& url, int32_t priority, bool isReal);
    void setVideoPlayClip(const std::shared_ptr<engine::VideoClip>& clip);
    void clearVideoLoadRes(bool removeNow);

    void play() { setPlayState(0); }
    void pause() { setPlayState(1); }
    void stop() { setPlayState(2); }
    bool isLooping() const { return _isLooping; }
    void setIsLooping(bool v);
    /// -1 while looping.
    int32_t loopTimes() const { return _isLooping ? -1 : _loopTimes; }
    void setLoopTimes(int32_t v);
    int64_t showFrame() const { return _showFrame; }
    void setShowFrame(int64_t v) { _showFrame = v; }
    void setPlayerImgDimensions(int32_t w, int32_t h);
    void setImgDimensions(int32_t w, int32_t h);
    bool clickScale() const;
    void setClickScale(bool v);

    // The widget takes no pointer handlers: every form is accepted and ignored.
    template <class... A>
    void addClickFuntion(A&&...) {}
    template <class... A>
    void addMouseUpFuntion(A&&...) {}
    template <class... A>
    void addMousDownFuntion(A&&...) {}
    template <class... A>
    void addMouseDownFuntion(A&&...) {}
    template <class... A>
    void removeClickFuntion(A&&...) {}
    template <class... A>
    void removeMouseUpFuntion(A&&...) {}
    template <class... A>
    void removeMouseDownFuntion(A&&...) {}

    void addLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void removeLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void addVideoShowFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void removeVideoShowFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void addVideoEndFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void removeVideoEndFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void addPlayFrameFun(const LuaRefPtr& t, const LuaRefPtr& f, int32_t frameIdx);
    void removePlayFrameFun(const LuaRefPtr& t, const LuaRefPtr& f);

    void addVideoShowHostsideFun(const LoadCallback& fun) { videoShowHostsideList.add(fun); }
    void removeVideoShowHostsideFun(const LoadCallback& fun) { videoShowHostsideList.remove(fun); }
    void addVideoEndHostsideFun(const LoadCallbackNum& fun) { videoEndHostsideList.add(fun); }
    void addPlayFrameHostsideFun(const LoadCallbackNum& fun, int32_t frameIdx);
    void removePlayFrameHostsideFun(const LoadCallbackNum& fun);

    const std::string& videoUrl() const { return _videoUrl; }
    /// The cover's url; empty without a cover.
    std::string imgUrl() const;
    const std::shared_ptr<TextureImage>& image() const { return _img; }
    const std::shared_ptr<TextureImage>& playerImg() const { return _playerImg; }
    const std::shared_ptr<engine::VideoPlayer>& videoPlayer() const { return _vPlayer; }
    int64_t frame() const;
    uint64_t frameCount() const;
    double time() const;
    double length() const;
    int32_t ratio() const;
    /// Values that name no aspect-ratio mode (0..5) are ignored.
    void setRatio(int32_t v);
    int32_t sourceType() const;
    /// Values that name no source mode (0..1) are ignored.
    void setSourceType(int32_t v);
    /// 0 playing, 1 paused, 2 otherwise.
    int32_t playState() const;

    // State for tests and the loading screen.
    bool videoLoaded() const { return _bVideoLoaded; }
    bool videoShown() const { return !_bResetVideoShow; }
    bool timerOn() const { return _bAddTimer; }
    int32_t playTimes() const { return _playTimes; }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    bool holdsBundle() const { return _videoRes != nullptr; }

private:
    struct FrameNative {
        LoadCallbackNum fun;
        std::shared_ptr<HostsideCallBack> rec;
    };

    void setPlayState(int32_t s);
    void checkPlay();
    void beginVideo();
    void onImgLoaded();
    void onVideoLoaded(LoadRequest* request, const std::any& custom);
    void onVideoLoadErr(LoadRequest* request, const std::any& custom);
    void onStarted(engine::VideoPlayer* p);
    void onLoopPoint(engine::VideoPlayer* p);
    void onErrorReceived(engine::VideoPlayer* p, const std::string& message);
    void onFrame(float dt);
    void addTimer();
    void removeTimer();
    void rearmFrames();
    void sortFrames();
    std::shared_ptr<engine::RenderTexture> getRenderTexture();
    void releaseRenderTexture();
    void runLoadComplete();
    void runVideoShow();
    void runVideoEnd(int32_t value);
    void callScript(const std::shared_ptr<LuaCallBack>& r, const std::any& a);
    void callScript(const std::shared_ptr<LuaCallBack>& r, const std::any& a, const std::any& b);

    std::string _videoUrl;
    int32_t _priority = 0;
    bool _isReal = false;
    int32_t _playState = 0;
    bool _isLooping = true;
    bool _bImgLoaded = true;
    bool _bVideoLoaded = false;
    bool _bVideoHasLoaded = false;
    int32_t _loopTimes = -1;
    bool _bResetVideoShow = true;
    int64_t _oldFrame = -1;
    int32_t _playTimes = 0;
    bool _bAddTimer = false;
    float _alpha = 1;
    int64_t _showFrame = 1;
    std::shared_ptr<TextureImage> _img;
    std::shared_ptr<TextureImage> _playerImg;
    std::shared_ptr<engine::SceneObject> _videoContainer;
    std::shared_ptr<engine::VideoPlayer> _vPlayer;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::shared_ptr<VideoLoadParam> _videoRes;
    std::unique_ptr<ScriptList> loadCompleteLuaList, videoShowLuaList, videoEndLuaList, playFrameLuaList;
    DelegateList<LoadCallback> videoShowHostsideList;
    DelegateList<LoadCallbackNum> videoEndHostsideList;
    std::vector<FrameNative> playFrameHostsideList;
};
