/*
 * Turns a voice message's body into a clip when it is first asked for, by a route that vtype
 * picks.
 */
#include "media/VoiceMsgVO.h"

#include "media/AudioClipCompressor.h"
#include "media/WAV.h"

std::shared_ptr<engine::AudioClip> VoiceMsgVO::clip() {
    if (decoded_ || !hasContent) return _clip;
    // Set before decoding, so a body that fails is not tried again until forgetClip() clears the
    // flag.
    decoded_ = true;
    ++decodes_;
    if (vtype == 1) {
        _clip = AudioClipCompressor::DecompressAudioClip(&vcontent, 0, 1, static_cast<int>(BandMode::Narrow), 1);
        return _clip;
    }
    auto raw = AudioClipCompressor::unzip(vcontent);
    if (!raw) return nullptr;
    auto wav = WAV::read(*raw);
    if (!wav) return nullptr;
    _clip = engine::AudioClip::create("chatSound", wav->SampleCount, 1, wav->Frequency, false);
    if (_clip) _clip->setData(wav->LeftChannel, 0);
    return _clip;
}
