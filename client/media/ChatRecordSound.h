#pragma once
// The voice recorder: microphone permission, one recording at a time (at most 30 s at 8000
// samples per second), compression into the type-1 voice body and "VOICE_DONE" when a
// message is ready to send.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

class ChatRecordSound {
public:
    static constexpr const char* PERMISSION = "android.permission.RECORD_AUDIO";

    static ChatRecordSound* getInstance();

    bool hasUserAuthorizedMicrophone() const;
    void requestMicrophone();
    /// 1 started, 2 no permission, 3 no microphone device.
    int startRecord();
    void stopRecord();
    void clear();
    void clearAudioClipMemory();
    void setVoiceWord(int index, const std::string& str);

    std::string voiceWord() const { return _voiceWord.value_or(""); }
    const std::optional<std::vector<uint8_t>>& soundByte() const { return baseing; }
    float voiceTime() const { return voiceLen; }
    const std::shared_ptr<engine::AudioClip>& recordingClip() const { return recording; }
    int voiceIndex() const { return _voiceIndex; }

    int MicrophoneChannel = 1;
    int txtIndex = 1;

private:
    void doneCheck();

    std::shared_ptr<engine::AudioClip> recording;
    float beginRecordTime = 0;
    std::optional<std::vector<uint8_t>> baseing;
    float voiceLen = 0;
    std::optional<std::string> _voiceWord;
    int _voiceIndex = 0;
};
