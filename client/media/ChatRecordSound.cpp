/*
 * Records from the first microphone, compresses the clip when recording stops and announces the
 * result on the message bus. Starting drops the previous clip, bytes and text, and gives the
 * recording a new index. Recognised text may arrive before or after the stop, and it is matched to
 * its recording by that index.
 */
#include "media/ChatRecordSound.h"

#include "core/MsgUtil.h"
#include "android/Permission.h"
#include "engine/Microphone.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "media/AudioClipCompressor.h"

namespace {
/// The first listed device, or null.
const std::string* firstDevice() {
    const auto& d = engine::Microphone::devices();
    return d.empty() ? nullptr : &d.front();
}
}  // namespace

ChatRecordSound* ChatRecordSound::getInstance() { return &engine::Singletons::get<ChatRecordSound>(); }

bool ChatRecordSound::hasUserAuthorizedMicrophone() const {
    return android::Permission::HasUserAuthorizedPermission(PERMISSION);
}

void ChatRecordSound::requestMicrophone() { android::Permission::RequestUserPermission(PERMISSION); }

int ChatRecordSound::startRecord() {
    if (!hasUserAuthorizedMicrophone()) return 2;
    const std::string* device = firstDevice();
    if (!device) return 3;
    beginRecordTime = engine::Time::realtimeSinceStartup();
    clearAudioClipMemory();
    _voiceWord.reset();
    baseing.reset();
    // Text that arrives late for an earlier recording carries an older index, so setVoiceWord
    // drops it.
    _voiceIndex = txtIndex++;
    recording = engine::Microphone::Start(*device, false, 30, 8000);
    if (recording) MicrophoneChannel = recording->channels;
    return 1;
}

void ChatRecordSound::stopRecord() {
    // The clip is released below, so a second stop returns here and posts nothing.
    if (!recording) return;
    baseing = AudioClipCompressor::CompressAudioClip(*recording, static_cast<int>(BandMode::Narrow), 1);
    voiceLen = engine::Time::realtimeSinceStartup() - beginRecordTime;
    clearAudioClipMemory();
    doneCheck();
}

void ChatRecordSound::doneCheck() {
    // Reached from the stop and from each accepted text. Text that comes before the stop posts
    // nothing yet, as there are no bytes; text that comes after it posts the message again.
    if (baseing) MsgUtil::callFunc("VOICE_DONE");
}

void ChatRecordSound::setVoiceWord(int index, const std::string& str) {
    if (index != _voiceIndex) return;
    _voiceWord = str;
    doneCheck();
}

void ChatRecordSound::clearAudioClipMemory() {
    if (recording) {
        recording->destroy();
        recording.reset();
    }
    if (const std::string* device = firstDevice()) engine::Microphone::End(*device);
}

// Drops a running recording without posting; text that arrives for it later finds no bytes and
// stays silent too.
void ChatRecordSound::clear() {
    clearAudioClipMemory();
    baseing.reset();
}
