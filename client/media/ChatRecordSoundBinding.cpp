// The voice recorder for the scripts; the compressed recording reads as a byte string.
#include "luabind/ClassBinder.h"
#include "media/ChatRecordSound.h"
#include "media/MediaBindings.h"

// Scripts work on the same single recorder as C++, so a start from either side discards the
// other's bytes.
void ChatRecordSoundBinding::bind(luabind::LuaState& st) {
    using R = ChatRecordSound;
    // voiceWord reads as an empty string until text arrives. soundByte is returned as a copy, so a
    // value already read outlives the next startRecord or clear.
    luabind::ClassBinder<R>(st, "ChatRecordSound")
        .singleton(&R::getInstance)
        .method("hasUserAuthorizedMicrophone", &R::hasUserAuthorizedMicrophone)
        .method("requestMicrophone", &R::requestMicrophone)
        .method("startRecord", &R::startRecord)
        .method("stopRecord", &R::stopRecord)
        .method("clear", &R::clear)
        .method("clearAudioClipMemory", &R::clearAudioClipMemory)
        .method("setVoiceWord", &R::setVoiceWord)
        .property("voiceWord", &R::voiceWord)
        .property("soundByte", [](const R& r) { return r.soundByte(); })
        .property("voiceTime", &R::voiceTime)
        .property("MicrophoneChannel", &R::MicrophoneChannel)
        .end();
}
