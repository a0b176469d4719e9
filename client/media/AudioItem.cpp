/*
 * Plays one sound from a scene object with an audio source, loading its clip by URL or taking a
 * ready one. setUrl starts a load, onLoad keeps the resource, and setAudioClip picks the clip and
 * starts it through play, making up for the time the load took. A shared frame timer drives fades,
 * delayed starts and the play-end callback, and checkTimer keeps it registered only while one of
 * them needs it. clearRes gives the load and resource back; clean empties the item but keeps its
 * object, while dispose ends it.
 */
#include "media/AudioItem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/FrameTimerManager.h"
#include "core/LogManager.h"
#include "core/StringCache.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/Contained.h"
#include "media/ChatUtil.h"
#include "resources/AudioLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "script/LuaCallBack.h"
#include "ui/widgets/UICreate.h"
#include "update/UrlManager.h"

namespace {
constexpr const char* kHolder = "Audio";
float now() { return engine::Time::realtimeSinceStartup(); }
/// A start position or delay: not below 0; one that is not finite has no place on the clip
/// (an endless delay would keep the item ticking for ever) and counts as 0.
float startTime(float v) { return engine::safe::finite(v) && v > 0 ? v : 0.0f; }
}  // namespace

AudioItem::AudioItem() = default;

AudioItem::AudioItem(engine::SceneObject* parent) { makeRoot(parent); }

AudioItem::AudioItem(engine::Transform* tf) { makeRoot(tf ? tf->sceneObject() : nullptr); }

AudioItem::~AudioItem() {
    // An item dropped without dispose still gives its loader reference and pending load back.
    if (!isDispose) clearRes();
}

// A new root takes its parent's layer and gets the audio source that the other methods work on.
void AudioItem::makeRoot(engine::SceneObject* parent) {
    _root = UICreate::createGameObject(parent);
    if (parent) _root->setLayer(parent->layer());
    _audioSource = _root->addComponent<engine::AudioSource>();
}

// ---- placement ----------------------------------------------------------------------------

void AudioItem::setParent(engine::SceneObject* parent) {
    // With no living root there is nothing to move, so a new one is made under the parent.
    if (!engine::alive(_root)) {
        makeRoot(parent);
        return;
    }
    _root->transform().setParent(parent ? &parent->transform() : nullptr, false);
    // The stored position is local, so it is applied again under the new parent.
    _root->transform().setLocalPosition({_posX, _posY, _posZ});
}

void AudioItem::setTfParent(engine::Transform* tf) { setParent(tf ? tf->sceneObject() : nullptr); }

// The position is remembered even with no living root; setParent reads it later.
void AudioItem::setPosition(float px, float py, float pz) {
    _posX = px;
    _posY = py;
    _posZ = pz;
    if (engine::alive(_root)) _root->transform().setLocalPosition({px, py, pz});
}

void AudioItem::setActive(bool bShow) {
    if (engine::alive(_root)) _root->setActive(bShow);
}

bool AudioItem::isActive() const { return engine::alive(_root) && _root->activeSelf(); }

// Returns a reference, so the case without a root needs a string that outlives the call.
const std::string& AudioItem::name() const {
    static const std::string none;
    return engine::alive(_root) ? _root->name() : none;
}

void AudioItem::setName(const std::string& n) {
    if (engine::alive(_root)) _root->setName(n);
}

// ---- loading ------------------------------------------------------------------------------

void AudioItem::setFilePath(const std::string& fileName) { setFilePath(fileName, std::string()); }

void AudioItem::setFilePath(const std::string& fileName, const std::string& modelName) {
    const std::string& url = StringCache::getInstance()->getCacheString(fileName, StringCache::LINK_AUDIO_URL, {fileName});
    setUrl(url, modelName);
}

void AudioItem::setUrl(const std::string& url) { setUrl(url, std::string()); }

// A new URL drops the old sound and starts a load; the same URL with another modelName only picks
// another clip from the resource already held. An empty URL just empties the item.
void AudioItem::setUrl(const std::string& url, const std::string& modelName) {
    removeTimer();
    _playScheduledTime = 0;
    _delayPlayTime = 0;
    // The load's waiting time is measured from here, unless play is called meanwhile and starts
    // the count again.
    _startPlayTime = now();
    if (url.empty()) {
        clearRes();
        return;
    }
    if (url != _audioUrl) {
        // Must come before _audioUrl changes, since clearRes cancels the pending load under the
        // old URL. A refused URL therefore leaves the item empty.
        clearRes();
        if (!UrlManager::isSafeResPath(url)) {
            engine::Debug::logError("audio url refused: " + url);
            return;
        }
        _audioUrl = url;
        _audioName = modelName;
        _isLoading = true;
        LoadManager::getInstance()->LoadAudio(url, DownCompleteDelegate::bind<&AudioItem::onLoad>(this), std::any(),
                                              ErrorDelegate::bind<&AudioItem::onLoadErr>(this), nullptr, 2, false,
                                              static_cast<float>(LoadFileType::KEEPTIME_AUDIO()));
        return;
    }
    // While the resource is still loading, setAudioClip returns at once and onLoad later uses the
    // name stored here.
    if (modelName != _audioName) {
        _audioName = modelName;
        setAudioClip();
    }
}

// Scripts hear 1 when the audio resource came and 0 when the result was of another kind; onLoadErr
// reports -1.
void AudioItem::onLoad(LoadRequest* lr, const std::any&) {
    auto res = LoadManager::getInstance()->getResource(lr, kHolder);
    auto audio = std::dynamic_pointer_cast<AudioLoadParam>(res);
    if (!audio) {
        // A result of another kind: give back the reference just taken.
        if (res) LoadManager::getInstance()->returnResource(res, kHolder, false);
        clearRes();
        callLoaded(0);
        return;
    }
    _audioRes = audio;
    setAudioClip();
    callLoaded(1);
}

void AudioItem::onLoadErr(LoadRequest*, const std::any&) {
    // Logged before clearRes, which empties _audioUrl.
    LogManager::Log(TextValue("audio loadErr:" + _audioUrl));
    clearRes();
    callLoaded(-1);
}

void AudioItem::callLoaded(int code) {
    // The local pointer keeps the callback holder alive if the script removes the callback while
    // it runs.
    auto cb = luaCallBack;
    if (!cb || !cb->table || !cb->fun || cb->fun->isReleased()) return;
    luabind::contained("audio loaded callback", [&] { cb->fun->call(cb->table.get(), std::any(code)); });
}

// Puts the named clip, or the resource's own one when no name is given, on the source and starts
// it. With no matching clip the resource is given back.
void AudioItem::setAudioClip() {
    if (!_audioRes) return;
    if (isDispose || !_audioSource) {
        clearRes();
        return;
    }
    auto c = _audioName.empty() ? _audioRes->audioClip() : _audioRes->getAudioClipByName(_audioName);
    if (!c) {
        clearRes();
        return;
    }
    _isLoading = false;
    _audioSource->setClip(c);
    _bCheckPlayEnd = true;
    // Seconds since setUrl or the last play call, whichever came later.
    const float e = now() - _startPlayTime;
    if (_delayPlayTime > 0) {
        _delayPlayTime -= e;
        // The delay is negative here, so subtracting it moves the start forward. Position 5 and
        // delay 2 with a load of 3 seconds leave a delay of -1 and a position of 6; play then
        // takes the delay as 0.
        if (_delayPlayTime <= 0 && _playScheduledTime > 0) _playScheduledTime -= _delayPlayTime;
    } else if (_playScheduledTime > 0) {
        // Without a delay the sound is treated as running since the request: position 5 after a 3
        // second load becomes 8. Position 0 is left alone, so such a sound is heard from its
        // beginning.
        _playScheduledTime += e;
    }
    play(_playScheduledTime, _delayPlayTime);
    checkTimer();
}

std::shared_ptr<engine::AudioClip> AudioItem::clip() const {
    return _audioSource ? _audioSource->clip() : nullptr;
}

// Takes a clip that did not come from the loader, so there is no resource to give back later. It
// does not start playing by itself, and null leaves nothing to watch for an end.
void AudioItem::setClip(const std::shared_ptr<engine::AudioClip>& c) {
    if (isDispose || !_audioSource) return;
    clearRes();
    _audioSource->setClip(c);
    _bCheckPlayEnd = c != nullptr;
    checkTimer();
}

void AudioItem::setChatClip(int64_t voiceId) { setClip(ChatUtil::getClipByVoiceId(voiceId)); }

// ---- playback -----------------------------------------------------------------------------

void AudioItem::play(float time, float delayTime) {
    if (!_audioSource) return;
    _playScheduledTime = startTime(time);
    _delayPlayTime = startTime(delayTime);
    _startPlayTime = now();
    auto c = _audioSource->clip();
    if (!c) return;
    float position = _playScheduledTime;
    // A start at 12 on a 10 second clip is already over: the source stops, and _bPlay set to true
    // makes isPlayEnd report the end. A looping source starts at 0 instead, not at 2.
    if (position >= c->length) {
        if (!_audioSource->loop) {
            _bPlay = true;
            _audioSource->stop();
            removeTimer();
            return;
        }
        position = 0;
    }
    checkTimer();
    if (_audioSource->isPlaying()) _audioSource->stop();
    _audioSource->setTime(position);
    try {
        // A delayed start only holds the source; onAudioFrameScript counts the delay down and
        // calls play again with none.
        if (_delayPlayTime > 0) {
            _bPlay = false;
            _audioSource->pause();
        } else {
            _bPlay = true;
            _audioSource->play();
        }
    } catch (const std::exception& e) {
        LogManager::showLog("audio play err: " + std::to_string(position) + " , " + e.what());
    }
}

void AudioItem::pause() {
    if (!_audioSource) return;
    // Cleared so that the tick does not take the silent source for a clip that has played out.
    _bPlay = false;
    _audioSource->pause();
}

void AudioItem::stop() {
    if (!_audioSource) return;
    _bPlay = false;
    _audioSource->stop();
}

// rateValue sets the pitch and also scales the countdown of a delayed start: at rate 2 a delay of
// 4 runs out after 2 seconds of ticks.
void AudioItem::setPlaySpeed(float speed, float rateValue) {
    _playSpeed = speed;
    _playSpdRate = rateValue;
    if (_audioSource) _audioSource->pitch = rateValue;
}

// ---- volume and fades ---------------------------------------------------------------------

float AudioItem::volume() const { return _audioSource ? _audioSource->volume() : 0; }

void AudioItem::setVolume(float v) {
    if (!_audioSource) return;
    // NaN is no volume: the source keeps the one it has.
    v = engine::safe::clampOr(v, 0.0f, 1.0f, _audioSource->volume());
    _audioSource->setVolume(v);
    // fadeDownStep subtracts from this value, so it has to follow the source's volume.
    _currentVolume = v;
}

void AudioItem::fade(float v, bool stopWhenZero) {
    // A target that is not a number would never be reached: refused, the item keeps its fade.
    if (isDispose || v != v) return;
    // Already silent, so there is nothing to fade and muting is enough.
    if (v == 0 && volume() == 0) {
        setMute(true);
        return;
    }
    _stopWhenZero = stopWhenZero;
    // The direction comes from the last target, not from the volume heard now: after a fade to
    // 0.5, a target of 0.8 goes up, and 0.5 or less goes down.
    if (v > endVolume)
        fadeUpTo(v);
    else
        fadeDownTo(v);
}

void AudioItem::fadeIn(float vol) {
    // Written as a negated comparison so that NaN is turned away too.
    if (isDispose || !(vol > volume())) return;
    fadeUpTo(vol);
}

void AudioItem::fadeOut() {
    if (isDispose) return;
    // Asks the last step down to mute the source; fadeDownTo unmutes it first so the fade can be
    // heard.
    _muteToEnd = true;
    fadeDownTo(0);
}

// Ends a fade at once at volume v and cancels the stop or mute that was to follow it.
void AudioItem::stopFade(float v) {
    setVolume(v);
    _fadeType = 0;
    _fadeTime = 0;
    _stopWhenZero = false;
    _muteToEnd = false;
    checkTimer();
}

void AudioItem::fadeUpTo(float vol) {
    setMute(false);
    endVolume = vol < 1.0f ? vol : 1.0f;
    _fadeType = 1;
    // In a fade up _fadeTime counts upward from 0; in a fade down it is the time left until the
    // next step.
    _fadeTime = 0;
    _startVol = volume();
    checkTimer();
}

void AudioItem::fadeDownTo(float vol) {
    setMute(false);
    endVolume = vol > 0.0f ? vol : 0.0f;
    _fadeType = 2;
    _fadeTime = delay;
    checkTimer();
}

void AudioItem::fadeUpStep(float dt) {
    _fadeTime += dt;
    // The rise is slow at first and then quickens: a _fadeTime of 1 adds 0.05 to the start volume,
    // and 10 adds about 0.63.
    const float v = _startVol + std::pow(1.05f, _fadeTime) - 1;
    _currentVolume = v;
    // The volume cannot pass 1: a target written above it by a script ends there.
    if (v >= endVolume || v >= 1.0f) {
        _startVol = 0;
        _fadeType = 0;
        _fadeTime = 0;
        // The last step may overshoot, so the volume is set to the target itself.
        setVolume(endVolume);
        checkTimer();
    } else {
        setVolume(v);
    }
}

void AudioItem::fadeDownStep() {
    // A step that removes nothing (rate 0 or less) would never arrive: it arrives at once.
    // The volume cannot pass 0 either, so a target written below it ends there.
    _currentVolume = rate > 0 ? _currentVolume - rate : endVolume;
    if (_currentVolume <= endVolume || _currentVolume <= 0.0f) {
        _fadeType = 0;
        _fadeTime = 0;
        setVolume(endVolume);
        // A fade that ends above 0 leaves the sound playing even when a stop was asked for.
        if (_stopWhenZero && endVolume <= 0) stop();
        if (_muteToEnd) setMute(true);
        checkTimer();
    } else {
        setVolume(_currentVolume);
    }
}

// ---- source settings ----------------------------------------------------------------------

bool AudioItem::mute() const { return _audioSource && _audioSource->mute; }
void AudioItem::setMute(bool on) {
    if (_audioSource) _audioSource->mute = on;
}
bool AudioItem::loop() const { return _audioSource && _audioSource->loop; }
void AudioItem::setLoop(bool on) {
    if (_audioSource) _audioSource->loop = on;
}
bool AudioItem::isPlaying() const { return _audioSource && _audioSource->isPlaying(); }
float AudioItem::time() const { return _audioSource ? _audioSource->time() : 0; }
float AudioItem::dopplerLevel() const { return _audioSource ? _audioSource->dopplerLevel : 0; }
void AudioItem::setDopplerLevel(float v) {
    if (_audioSource) _audioSource->dopplerLevel = v;
}
float AudioItem::maxDistance() const { return _audioSource ? _audioSource->maxDistance : 0; }
void AudioItem::setMaxDistance(float v) {
    if (_audioSource) _audioSource->maxDistance = v;
}
float AudioItem::minDistance() const { return _audioSource ? _audioSource->minDistance : 0; }
void AudioItem::setMinDistance(float v) {
    if (_audioSource) _audioSource->minDistance = v;
}
int AudioItem::rollOffVal() const { return _audioSource ? static_cast<int>(_audioSource->rolloffMode) : 0; }
void AudioItem::setRollOffVal(int v) {
    if (!_audioSource || v < 0 || v > 2) return;
    _audioSource->rolloffMode = static_cast<engine::AudioRolloffMode>(v);
    // Choosing a roll-off also clears the Doppler level, so setDopplerLevel has to come after this
    // call to last.
    _audioSource->dopplerLevel = 0;
}

// ---- state --------------------------------------------------------------------------------

bool AudioItem::isEmpty() const { return !_audioSource || !_audioSource->clip(); }

// A loading item has not ended, and one without a clip has. After play was given, the source
// itself decides; otherwise only a delay still running means that the end is yet to come.
bool AudioItem::isPlayEnd() const {
    if (_isLoading) return false;
    if (!_audioSource || !_audioSource->clip()) return true;
    if (_bPlay) return !_audioSource->isPlaying();
    return !(_delayPlayTime > 0);
}

// ---- callbacks and timer ------------------------------------------------------------------

void AudioItem::addLuaCallBackFun(Ref table, Ref loadedFun, Ref playEndFun) {
    if (!luaCallBack) luaCallBack = LuaCallBack::getObject();
    luaCallBack->table = std::move(table);
    luaCallBack->fun = std::move(loadedFun);
    luaCallBack->otherFun = std::move(playEndFun);
    // A play-end callback may be the only reason to tick, so the timer is looked at again here and
    // on removal.
    checkTimer();
}

void AudioItem::removeLuaCallBackFun() {
    LuaCallBack::returnObject(luaCallBack);
    luaCallBack.reset();
    checkTimer();
}

bool AudioItem::hasPlayEndCallback() const { return luaCallBack && luaCallBack->table && luaCallBack->otherFun; }

// Brings the timer in line with the state: it runs for a pending delay, for a fade, or for a
// watched clip with a play-end callback. Code that changes one of these calls it afterwards.
void AudioItem::checkTimer() {
    if (!(_delayPlayTime > 0) && _fadeType < 1) {
        if (!_bCheckPlayEnd || !clip() || !hasPlayEndCallback()) {
            removeTimer();
            return;
        }
    }
    if (isDispose) {
        removeTimer();
        return;
    }
    // The flag keeps the item from being registered twice.
    if (_bTimer) return;
    FrameTimerManager::getInstance()->add("onAudioFrameScript", 0.01f,
                                          OnTick0::bind<&AudioItem::onAudioFrameScript>(this), -1, nullptr, 10);
    _bTimer = true;
}

void AudioItem::removeTimer() {
    if (!_bTimer) return;
    _bTimer = false;
    if (auto* t = engine::Singletons::peek<FrameTimerManager>())
        t->removeCallback(OnTick0::bind<&AudioItem::onAudioFrameScript>(this));
}

// One tick: fade first, then the delayed start, then the end check. The script callback comes
// last, after the item's own state is settled.
void AudioItem::onAudioFrameScript(float dt) {
    if (isDispose) {
        removeTimer();
        return;
    }
    if (_fadeType == 1) {
        fadeUpStep(dt);
    } else if (_fadeType == 2) {
        // A step interval of 0 or less steps on every tick instead of never.
        if (_fadeTime > 0) _fadeTime -= dt;
        if (!(_fadeTime > 0)) {
            // Refilled before the step, because the step that arrives sets _fadeTime to 0.
            _fadeTime = delay;
            fadeDownStep();
        }
    }
    if (_delayPlayTime > 0) {
        _delayPlayTime -= _playSpdRate * dt;
        if (_delayPlayTime <= 0) {
            // The overshoot of the last tick moves the start: delay 0.01 with a tick of 0.03 at
            // rate 1 turns position 5 into 5.02.
            if (_playScheduledTime > 0) _playScheduledTime -= _delayPlayTime;
            play(_playScheduledTime, 0);
            checkTimer();
        }
    }
    if (_bCheckPlayEnd && _bPlay && _audioSource && !_audioSource->isPlaying()) {
        // Cleared before the callback, so an end is told once, and a new clip set by the script
        // can turn the watch on again.
        _bCheckPlayEnd = false;
        checkTimer();
        auto cb = luaCallBack;
        if (cb && cb->table && cb->otherFun && !cb->otherFun->isReleased()) {
            luabind::contained("audio play-end callback", [&] { cb->otherFun->call(cb->table.get(), std::any()); });
        }
    }
}

// ---- life ---------------------------------------------------------------------------------

void AudioItem::clearRes() {
    removeTimer();
    _audioName.clear();
    _bCheckPlayEnd = false;
    _isLoading = false;
    if (_audioSource) {
        // The source drops the clip before the resource that owns it is given back.
        _audioSource->setClip(nullptr);
        _audioSource->setTime(0);
    }
    if (!_audioUrl.empty()) {
        if (auto* lm = engine::Singletons::peek<LoadManager>())
            lm->removeLoad(_audioUrl, DownCompleteDelegate::bind<&AudioItem::onLoad>(this));
        _audioUrl.clear();
    }
    if (_audioRes) {
        // Moved out first, so _audioRes is already empty while the manager handles the return.
        auto res = std::move(_audioRes);
        _audioRes.reset();
        if (auto* lm = engine::Singletons::peek<LoadManager>()) lm->returnResource(res, kHolder, true);
    }
}

// Empties the item for another use: root and source stay, but detached and inactive, so the next
// user has to set a parent and activate it.
void AudioItem::clean() {
    if (isDispose) return;
    clearRes();
    setPosition(0, 0, 0);
    _stopWhenZero = _muteToEnd = _bPlay = false;
    _fadeType = 0;
    _startPlayTime = 0;
    _currentVolume = 1;
    _playSpeed = 1;
    _playSpdRate = 1;
    _fadeTime = 0;
    _startVol = 0;
    _playScheduledTime = 0;
    _delayPlayTime = 0;
    LuaCallBack::returnObject(luaCallBack);
    luaCallBack.reset();
    if (_audioSource) {
        _audioSource->stop();
        _audioSource->setClip(nullptr);
    }
    if (engine::alive(_root)) {
        _root->setParent(nullptr);
        _root->setActive(false);
    }
}

// Ends the item for good. The flag makes further calls return early and tells the destructor that
// the resources are already back.
void AudioItem::dispose() {
    if (isDispose) return;
    clearRes();
    isDispose = true;
    LuaCallBack::returnObject(luaCallBack);
    luaCallBack.reset();
    if (_audioSource) {
        _audioSource->stop();
        _audioSource->setClip(nullptr);
        engine::SceneObject::destroy(_audioSource.get());
        _audioSource.reset();
    }
    if (_root) {
        // The scene may have destroyed the root earlier; then only the pointer is dropped.
        if (engine::alive(_root)) {
            _root->setParent(nullptr);
            engine::SceneObject::destroy(_root.get());
        }
        _root.reset();
    }
}
