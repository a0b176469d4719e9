/*
 * Wraps one scene object and its audio source in a handle that is shared, not copied. The short
 * play and fade overloads only forward to the longest one with zeros or false, so a change to
 * playback or fading belongs in the longest form. Position, play speed, fade type, loading and
 * timer state are answered from the item's own fields.
 */
#pragma once
// One playable sound: its own scene object with one engine audio source, the audio bundle it
// plays from, a volume fade, a delayed or offset start, and a script callback pair for
// "loaded" and "finished". It ticks on the timer list only while a fade runs, a start delay
// is pending, or a clip with a play-end callback is being watched.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Delegate.h"
#include "engine/SceneObject.h"
#include "luabind/LuaRef.h"

// Used here only through pointers and shared_ptr, for which a declaration is enough, so files that
// include this header don't pull in the loader and script callback headers.
class AudioLoadParam;
class LoadRequest;
class LuaCallBack;

class AudioItem : public engine::LifetimeOwner {
public:
    using Ref = std::shared_ptr<luabind::LuaRef>;

    AudioItem();
    // A bare nullptr fits this overload and the Transform one equally well and doesn't compile;
    // pass a typed pointer.
    explicit AudioItem(engine::SceneObject* parent);
    explicit AudioItem(engine::Transform* tf);
    ~AudioItem();
    // Two copies would share one scene object and one source, so stopping one would silence the
    // other. Deleting the copy also removes the implicit move, so the item is passed around by
    // shared_ptr.
    AudioItem(const AudioItem&) = delete;
    AudioItem& operator=(const AudioItem&) = delete;

    // Placement.
    void setParent(engine::SceneObject* parent);
    void setTfParent(engine::Transform* tf);
    void setPosition(float px, float py, float pz);
    // Reads the stored field, not the scene object, so a move made directly on root() doesn't show
    // here.
    float posX() const { return _posX; }
    float posY() const { return _posY; }
    float posZ() const { return _posZ; }
    void setActive(bool bShow);
    bool isActive() const;
    const std::string& name() const;
    void setName(const std::string& n);
    // Borrowed pointer: it lives only as long as some owner holds the object. To keep it longer,
    // take shared_from_this() as the script binding does, after a null check.
    engine::SceneObject* root() const { return _root.get(); }
    engine::AudioSource* audioSource() const { return _audioSource.get(); }

    // Loading.
    void setFilePath(const std::string& fileName);
    void setFilePath(const std::string& fileName, const std::string& modelName);
    void setUrl(const std::string& url);
    void setUrl(const std::string& url, const std::string& modelName);
    std::shared_ptr<engine::AudioClip> clip() const;
    void setClip(const std::shared_ptr<engine::AudioClip>& c);
    void setChatClip(int64_t voiceId);
    // Refers to the item's own string, so it changes with the item and ends with it; copy it to
    // keep it.
    const std::string& audioUrl() const { return _audioUrl; }

    // Playback.
    void play() { play(0, 0); }
    void play(float time) { play(time, 0); }
    void play(float time, float delayTime);
    void pause();
    void stop();
    void setPlaySpeed(float speed, float rate);
    float playSpeed() const { return _playSpeed; }
    float playSpdRate() const { return _playSpdRate; }

    // Volume and fades.
    float volume() const;
    void setVolume(float v);
    void fade(float v) { fade(v, false); }
    void fade(float v, bool stopWhenZero);
    void fadeIn(float vol);
    void fadeOut();
    void stopFade(float v);
    /// 0 none, 1 fading up, 2 fading down.
    int fadeType() const { return _fadeType; }

    // Source settings.
    bool mute() const;
    void setMute(bool on);
    bool loop() const;
    void setLoop(bool on);
    bool isPlaying() const;
    float time() const;
    float dopplerLevel() const;
    void setDopplerLevel(float v);
    float maxDistance() const;
    void setMaxDistance(float v);
    float minDistance() const;
    void setMinDistance(float v);
    int rollOffVal() const;
    void setRollOffVal(int v);

    // State.
    bool isLoading() const { return _isLoading; }
    bool isEmpty() const;
    bool isPlayEnd() const;
    bool timerOn() const { return _bTimer; }

    // Callbacks.
    void addLuaCallBackFun(Ref table, Ref loadedFun, Ref playEndFun);
    void removeLuaCallBackFun();

    // Life.
    void clearRes();
    void clean();
    void dispose();
    bool disposed() const { return isDispose; }

    // This and the next two are plain public members, so a write lands without any method running
    // to check or clamp it.
    float endVolume = 0;
    float delay = 0.1f;
    float rate = 0.05f;
    bool isDispose = false;

private:
    void makeRoot(engine::SceneObject* parent);
    void checkTimer();
    void removeTimer();
    void onAudioFrameScript(float dt);
    void onLoad(LoadRequest* lr, const std::any& param);
    void onLoadErr(LoadRequest* lr, const std::any& param);
    void setAudioClip();
    void callLoaded(int code);
    void fadeUpTo(float vol);
    void fadeDownTo(float vol);
    void fadeUpStep(float dt);
    void fadeDownStep();
    bool hasPlayEndCallback() const;

    std::shared_ptr<engine::SceneObject> _root;
    std::shared_ptr<engine::AudioSource> _audioSource;
    std::shared_ptr<AudioLoadParam> _audioRes;
    std::shared_ptr<LuaCallBack> luaCallBack;
    float _currentVolume = 0;
    bool _stopWhenZero = false;
    bool _muteToEnd = false;
    bool _bCheckPlayEnd = false;
    float _posX = 0, _posY = 0, _posZ = 0;
    std::string _audioUrl;
    std::string _audioName;
    float _playScheduledTime = 0;
    float _delayPlayTime = 0;
    float _startPlayTime = 0;
    // timerOn() reports this flag and doesn't ask the timer list, so code that joins or leaves the
    // list must update it in the same step.
    bool _bTimer = false;
    bool _bPlay = false;
    bool _isLoading = false;
    float _playSpeed = 1;
    float _playSpdRate = 1;
    int _fadeType = 0;
    float _fadeTime = 0;
    float _startVol = 0;
};
