// The video widget, its engine player and video clips for the scripts.
#include "engine/VideoClip.h"
#include "engine/VideoPlayer.h"
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"
#include "media/VideoImage.h"
#include "ui/widgets/TextureImage.h"

// Each class is registered by its own chain, which is closed by end(). Only the widget gets a
// constructor here; the clip and the player have none, so through these bindings a script reaches
// the player by the widget's videoPlayer and the clip by the player's clip. Every entry is a small
// lambda that forwards to the C++ object and adds no checks beyond those of the method it calls. A
// property given one lambda can be read but not assigned; a second lambda is its setter.
void VideoImageBinding::bind(luabind::LuaState& st) {
    using engine::VideoClip;
    using engine::VideoPlayer;
    using V = VideoImage;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // All six properties are getters, so a script can inspect a clip, or hand it to the widget's
    // setVideoPlayClip, but cannot alter it through this binding. frameCount is cast to a signed
    // 64-bit integer, the same form in which the widget's own frameCount goes out, so scripts can
    // compare the two directly.
    luabind::ClassBinder<VideoClip>(st, "VideoClip")
        .property("name", [](const VideoClip& c) { return c.name(); })
        .property("length", [](const VideoClip& c) { return c.length; })
        .property("width", [](const VideoClip& c) { return c.width; })
        .property("height", [](const VideoClip& c) { return c.height; })
        .property("frameRate", [](const VideoClip& c) { return c.frameRate; })
        .property("frameCount", [](const VideoClip& c) { return static_cast<int64_t>(c.frameCount); })
        .end();
    // The player is exposed for reading only. Play, pause and stop are bound on the widget, whose
    // versions go through setPlayState, so scripts do not drive the player behind the widget's
    // back. isLooping here is the player's own flag, not the widget's property of the same name:
    // the widget counts passes itself while its player keeps looping, so the two can differ.
    luabind::ClassBinder<VideoPlayer>(st, "VideoPlayer")
        .property("url", [](const VideoPlayer& p) { return p.url(); })
        .property("clip", [](const VideoPlayer& p) { return p.clip(); })
        .property("isPlaying", [](const VideoPlayer& p) { return p.isPlaying(); })
        .property("isPaused", [](const VideoPlayer& p) { return p.isPaused(); })
        .property("isPrepared", [](const VideoPlayer& p) { return p.isPrepared(); })
        .property("isLooping", [](const VideoPlayer& p) { return p.isLooping; })
        .property("frame", [](const VideoPlayer& p) { return p.frame(); })
        .property("time", [](const VideoPlayer& p) { return p.time(); })
        .end();
    // Overloads differ by argument count, and the short forms take the header's defaults:
    // setImgUrl(url) becomes priority 97 with isReal false, setVideoAssetBundleUrl(url) priority
    // 95. The pointer-handler entries accept one or two refs and do nothing, so scripts written
    // for other widgets can still call them. imgUrl gives an empty optional without a cover, where
    // the C++ getter gives an empty string. ratio and ratioVal share one getter and setter, as do
    // sourceType and sourceTypeVal; assigning ratio 7 is ignored, since modes run 0 to 5.
    // playState has no setter and changes through play, pause and stop.
    luabind::ClassBinder<V, UIComponent>(st, "VideoImage")
        .constructorFunction([](engine::SceneObject* parent, int32_t w, int32_t h) { return UIComponent::make<V>(parent, w, h); })
        .method("setImgUrl", [](V& v, S url) { v.setImgUrl(url); })
        .method("setImgUrl", [](V& v, S url, int32_t priority) { v.setImgUrl(url, priority); })
        .method("setImgUrl", [](V& v, S url, int32_t priority, bool isReal) { v.setImgUrl(url, priority, isReal); })
        .method("setVideoUrl", [](V& v, S url) { v.setVideoUrl(url); })
        .method("setVideoAssetBundleUrl", [](V& v, S url) { v.setVideoAssetBundleUrl(url); })
        .method("setVideoAssetBundleUrl", [](V& v, S url, int32_t priority) { v.setVideoAssetBundleUrl(url, priority); })
        .method("setVideoAssetBundleUrl",
                [](V& v, S url, int32_t priority, bool isReal) { v.setVideoAssetBundleUrl(url, priority, isReal); })
        .method("setVideoPlayClip", [](V& v, std::shared_ptr<VideoClip> c) { v.setVideoPlayClip(c); })
        .method("clearVideoLoadRes", [](V& v, bool removeNow) { v.clearVideoLoadRes(removeNow); })
        .method("play", [](V& v) { v.play(); })
        .method("pause", [](V& v) { v.pause(); })
        .method("stop", [](V& v) { v.stop(); })
        .property("isLooping", [](const V& v) { return v.isLooping(); }, [](V& v, bool b) { v.setIsLooping(b); })
        .property("loopTimes", [](const V& v) { return v.loopTimes(); }, [](V& v, int32_t n) { v.setLoopTimes(n); })
        .property("showFrame", [](const V& v) { return v.showFrame(); }, [](V& v, int64_t f) { v.setShowFrame(f); })
        .method("SetDimensions", [](V& v, int32_t w, int32_t h) { v.SetDimensions(w, h); })
        .method("setPlayerImgDimensions", [](V& v, int32_t w, int32_t h) { v.setPlayerImgDimensions(w, h); })
        .method("setImgDimensions", [](V& v, int32_t w, int32_t h) { v.setImgDimensions(w, h); })
        .method("setAlpha", [](V& v, float a) { v.setAlpha(a); })
        .property("clickScale", [](const V& v) { return v.clickScale(); }, [](V& v, bool b) { v.setClickScale(b); })
        .method("addClickFuntion", [](V&, Ref) {})
        .method("addClickFuntion", [](V&, Ref, Ref) {})
        .method("addMouseUpFuntion", [](V&, Ref) {})
        .method("addMouseUpFuntion", [](V&, Ref, Ref) {})
        .method("addMousDownFuntion", [](V&, Ref) {})
        .method("addMousDownFuntion", [](V&, Ref, Ref) {})
        .method("removeClickFuntion", [](V&, Ref) {})
        .method("removeClickFuntion", [](V&, Ref, Ref) {})
        .method("removeMouseUpFuntion", [](V&, Ref) {})
        .method("removeMouseUpFuntion", [](V&, Ref, Ref) {})
        .method("removeMouseDownFuntion", [](V&, Ref) {})
        .method("removeMouseDownFuntion", [](V&, Ref, Ref) {})
        .method("addLoadCompleteFun", [](V& v, Ref t, Ref f) { v.addLoadCompleteFun(t, f); })
        .method("removeLoadCompleteFun", [](V& v, Ref t, Ref f) { v.removeLoadCompleteFun(t, f); })
        .method("addVideoShowFun", [](V& v, Ref t, Ref f) { v.addVideoShowFun(t, f); })
        .method("removeVideoShowFun", [](V& v, Ref t, Ref f) { v.removeVideoShowFun(t, f); })
        .method("addVideoEndFun", [](V& v, Ref t, Ref f) { v.addVideoEndFun(t, f); })
        .method("removeVideoEndFun", [](V& v, Ref t, Ref f) { v.removeVideoEndFun(t, f); })
        .method("addPlayFrameFun", [](V& v, Ref t, Ref f, int32_t idx) { v.addPlayFrameFun(t, f, idx); })
        .method("removePlayFrameFun", [](V& v, Ref t, Ref f) { v.removePlayFrameFun(t, f); })
        .property("videoUrl", [](const V& v) { return v.videoUrl(); })
        .property("imgUrl", [](const V& v) { return v.image() ? std::optional<std::string>(v.imgUrl()) : std::nullopt; })
        .property("image", [](const V& v) { return v.image(); })
        .property("playerImg", [](const V& v) { return v.playerImg(); })
        .property("videoPlayer", [](const V& v) { return v.videoPlayer(); })
        .property("frame", [](const V& v) { return v.frame(); })
        .property("frameCount", [](const V& v) { return static_cast<int64_t>(v.frameCount()); })
        .property("time", [](const V& v) { return v.time(); })
        .property("length", [](const V& v) { return v.length(); })
        .property("ratio", [](const V& v) { return v.ratio(); }, [](V& v, int32_t r) { v.setRatio(r); })
        .property("ratioVal", [](const V& v) { return v.ratio(); }, [](V& v, int32_t r) { v.setRatio(r); })
        .property("sourceType", [](const V& v) { return v.sourceType(); }, [](V& v, int32_t s) { v.setSourceType(s); })
        .property("sourceTypeVal", [](const V& v) { return v.sourceType(); }, [](V& v, int32_t s) { v.setSourceType(s); })
        .property("playState", [](const V& v) { return v.playState(); })
        .method("dispose", [](V& v) { v.dispose(); })
        .end();
}
