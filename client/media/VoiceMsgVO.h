#pragma once
// One received voice message: its id, payload type and body (still compressed), spoken
// length, and the clip decoded from it on first read.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"

class VoiceMsgVO {
public:
    int64_t voiceId = 0;
    int32_t vtype = 0;
    std::vector<uint8_t> vcontent;
    bool hasContent = false;
    double voiceLength = 0;

    /// The decoded clip (made once): type 1 a mono mu-law clip at 8000 per second, other
    /// types a gzip WAVE file played as its left channel. Null when it does not decode.
    std::shared_ptr<engine::AudioClip> clip();
    /// Forgets the decoded clip (the next read decodes again).
    void forgetClip() {
        _clip.reset();
        decoded_ = false;
    }
    bool hasClip() const { return _clip != nullptr; }
    int decodes() const { return decodes_; }

private:
    std::shared_ptr<engine::AudioClip> _clip;
    bool decoded_ = false;
    int decodes_ = 0;
};
