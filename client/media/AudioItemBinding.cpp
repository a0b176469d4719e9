// Audio items for the scripts: construction, placement, loading, playback, fades, the audio
// source's settings, state queries and the loaded / play-end callbacks.
#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "media/AudioItem.h"
#include "media/MediaBindings.h"

// Registers the class under one script name, with several entries of the same name where C++ has
// overloads. Those entries are lambdas because &A::play alone names three functions and can't be
// deduced. The lambdas for volume, fades and start times also put the checked number types in the
// parameter list, so a refused value is stopped before the item's method runs. A new entry that
// takes a volume or a start time should use the same aliases; binding the method directly would
// skip that check.
void AudioItemBinding::bind(luabind::LuaState& st) {
    using A = AudioItem;
    using engine::SceneObject;
    using engine::Transform;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // Volumes and fade targets are clamped to 0..1, so the infinities reach an end; NaN is refused.
    using Volume = luabind::Meaningful<float, luabind::NonFinite::Infinity>;
    // A start position or delay below 0 starts at once from the beginning, so -inf is 0; +inf
    // is refused, as nothing answers it.
    using StartTime = luabind::Meaningful<float, luabind::NonFinite::NegativeInfinity>;
    // Items are built with make_shared, so scripts and C++ can own one together. The root property
    // turns the raw pointer into a shared one, which keeps the scene object alive while a script
    // holds it, and gives null when there is no root. The name getter returns a copy of the
    // string, since a lambda without a declared return type drops the reference. posX, posY and
    // posZ have no setter, so a script moves the item through setPosition, and isDispose is read
    // through a lambda so that scripts can't set the flag.
    luabind::ClassBinder<A>(st, "AudioItem")
        .constructorFunction([] { return std::make_shared<A>(); })
        .constructorFunction([](SceneObject* parent) { return std::make_shared<A>(parent); })
        .constructorFunction([](Transform* tf) { return std::make_shared<A>(tf); })
        .method("setParent", &A::setParent)
        .method("setTfParent", &A::setTfParent)
        .method("setPosition", &A::setPosition)
        .property("posX", &A::posX)
        .property("posY", &A::posY)
        .property("posZ", &A::posZ)
        .method("setActive", &A::setActive)
        .property("isActive", &A::isActive)
        .property("name", [](const A& a) { return a.name(); }, [](A& a, const std::string& n) { a.setName(n); })
        .property("root", [](const A& a) { return a.root() ? a.root()->shared_from_this() : nullptr; })
        .method("setFilePath", [](A& a, const std::string& f) { a.setFilePath(f); })
        .method("setFilePath", [](A& a, const std::string& f, const std::string& m) { a.setFilePath(f, m); })
        .method("setUrl", [](A& a, const std::string& u) { a.setUrl(u); })
        .method("setUrl", [](A& a, const std::string& u, const std::string& m) { a.setUrl(u, m); })
        .property("clip", &A::clip, [](A& a, std::shared_ptr<engine::AudioClip> c) { a.setClip(c); })
        .method("setChatClip", &A::setChatClip)
        .method("play", [](A& a) { a.play(); })
        .method("play", [](A& a, StartTime t) { a.play(t); })
        .method("play", [](A& a, StartTime t, StartTime d) { a.play(t, d); })
        .method("pause", &A::pause)
        .method("stop", &A::stop)
        .method("setPlaySpeed", &A::setPlaySpeed)
        .property("playSpeed", &A::playSpeed)
        .property("playSpdRate", &A::playSpdRate)
        .property("volume", &A::volume, [](A& a, Volume v) { a.setVolume(v); })
        .method("fade", [](A& a, Volume v) { a.fade(v); })
        .method("fade", [](A& a, Volume v, bool stopWhenZero) { a.fade(v, stopWhenZero); })
        .method("fadeIn", [](A& a, Volume v) { a.fadeIn(v); })
        .method("fadeOut", &A::fadeOut)
        .method("stopFade", [](A& a, Volume v) { a.stopFade(v); })
        .property("mute", &A::mute, &A::setMute)
        .property("loop", &A::loop, &A::setLoop)
        .property("isPlaying", &A::isPlaying)
        .property("time", &A::time)
        .property("dopplerLevel", &A::dopplerLevel, &A::setDopplerLevel)
        .property("maxDistance", &A::maxDistance, &A::setMaxDistance)
        .property("minDistance", &A::minDistance, &A::setMinDistance)
        .property("rollOffVal", &A::rollOffVal, &A::setRollOffVal)
        .property("isLoading", &A::isLoading)
        .property("isEmpty", &A::isEmpty)
        .property("isPlayEnd", &A::isPlayEnd)
        .property("endVolume", &A::endVolume)
        .property("delay", &A::delay)
        .property("rate", &A::rate)
        .property("isDispose", [](const A& a) { return a.isDispose; })
        .method("addLuaCallBackFun", [](A& a, Ref table, Ref loaded, Ref end) { a.addLuaCallBackFun(table, loaded, end); })
        .method("removeLuaCallBackFun", &A::removeLuaCallBackFun)
        .method("clearRes", &A::clearRes)
        .method("clean", &A::clean)
        .method("dispose", &A::dispose)
        .end();
}
