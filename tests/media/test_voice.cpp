/*
 * Builds voice chat data byte by byte and drives it through the codec, the wave reader, the voice
 * store, the network message handlers and the recorder, partly through their Lua bindings. The
 * helpers at the top assemble wave files, voice payloads and packets; the tests feed these in and
 * compare exact bytes, samples, log counts and posted events. The store, its limits, the
 * microphone devices and the recorder are reached through static functions, so what one step sets
 * is seen by the next. Statement order inside a test therefore matters.
 */
#include <cmath>
#include <cstring>

#include "MediaFixture.h"
#include "engine/Microphone.h"
#include "luabind/Stack.h"
#include "media/AudioClipCompressor.h"
#include "media/AudioClipConverter.h"
#include "media/ChatProxy.h"
#include "media/ChatRecordSound.h"
#include "media/ChatUtil.h"
#include "media/MuLawDecoder.h"
#include "media/MuLawEncoder.h"
#include "media/WAV.h"
#include "net/ByteCode.h"
#include "protocol/messages/m100_107/chat_messages.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Shifting instead of copying memory fixes the order as least significant byte first on every
// host: 0x11223344 becomes 44 33 22 11.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

/// A WAVE file: header fields, optional extra chunks before "data", then the samples.
Bytes wave(int channels, uint32_t rate, const std::vector<int16_t>& samples, const Bytes& extraChunks = {}) {
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size stays zero even for files that tests expect to be accepted, so the reader must
    // not depend on it.
    put32(b, 0);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);
    put16(b, static_cast<uint16_t>(channels));
    put32(b, rate);
    // Byte rate and frame size both follow from two bytes per sample: stereo at 22050 gives 88200
    // bytes per second and 4 bytes per frame.
    put32(b, rate * 2 * static_cast<uint32_t>(channels));
    put16(b, static_cast<uint16_t>(2 * channels));
    put16(b, 16);
    // Without extra chunks, 12 bytes of RIFF header plus 24 of "fmt " put "data" at offset 36 and
    // the first sample at 44. The damaged-file cases rely on these offsets.
    b.insert(b.end(), extraChunks.begin(), extraChunks.end());
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, static_cast<uint32_t>(samples.size() * 2));
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

/// The voice payload: type, length, body.
Bytes payload(int32_t type, const Bytes& body, int32_t length) {
    // The length is a separate parameter so that a test can declare one that disagrees with the
    // body; the two-argument overload passes the true size.
    Bytes b;
    put32(b, static_cast<uint32_t>(type));
    put32(b, static_cast<uint32_t>(length));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
Bytes payload(int32_t type, const Bytes& body) { return payload(type, body, static_cast<int32_t>(body.size())); }

// Encodes each sample to one mu-law byte, then compresses the result, which is the body form that
// payload type 1 expects.
Bytes muLawBody(const std::vector<int16_t>& samples) {
    return AudioClipCompressor::zip(AudioClipCompressor::Codec().Encode(samples));
}

// Serializes the message and puts it behind a zeroed head whose bytes 4 to 7 hold the error code.
// Zero means success, so a test passes a nonzero code to imitate a refused request.
template <class M>
ByteCode packet(M& m, int32_t error = 0) {
    ProtoMemoryStream stream;
    ProtoFactory::Instance()->Serialize(stream, m);
    auto body = stream.toArray();
    ByteCode::Head head{};
    std::memcpy(head.data() + 4, &error, 4);
    return ByteCode(head, ByteSlice::copyOf(body.data(), body.size()));
}

class VoiceTest : public MediaFixture {
protected:
    // Counts every captured log entry, so tests compare it with a value taken just before the step
    // under test.
    size_t warnings() const { return logs.size(); }
};

TEST_F(VoiceTest, MuLawCodesFollowG711BothByFormulaAndTable) {
    struct Case {
        int16_t pcm;
        uint8_t code;
    };
    // Worked case: 1000 plus the bias 132 is 1132, whose top bit 10 gives segment 3 and whose next
    // four bits give 1. That forms 0x31, inverted to 0xCE; the sign bit turns it into 0x4E for
    // -1000. Magnitudes above 32635 are clipped, and -32768 is included because its negation does
    // not fit in 16 bits.
    const Case enc[] = {{0, 0xFF},     {1, 0xFF},      {7, 0xFE},      {1000, 0xCE}, {-1000, 0x4E},
                        {32767, 0x80}, {32635, 0x80},  {-32768, 0x00}, {-1, 0x7F},   {-6, 0x7E}};
    for (const auto& c : enc) {
        EXPECT_EQ(MuLawEncoder::encode(c.pcm), c.code) << c.pcm;
        EXPECT_EQ(AudioClipCompressor::Codec().Encode({c.pcm})[0], c.code) << c.pcm;
    }
    const std::pair<uint8_t, int16_t> dec[] = {{0xFF, 0}, {0x80, 32124}, {0x00, -32124}, {0x7F, 0}};
    for (const auto& [code, pcm] : dec) {
        EXPECT_EQ(MuLawDecoder::decode(code), pcm) << int(code);
        EXPECT_EQ(AudioClipCompressor::Codec().Decode({code})[0], pcm) << int(code);
    }
    // Compares the whole lookup table with the formula, since the cases above touch only a few
    // codes.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(MuLawDecoder::muLawToPcmMap()[static_cast<size_t>(c)], MuLawDecoder::decode(static_cast<uint8_t>(c)));
}

TEST_F(VoiceTest, FloatSamplesBecomeShortsLimitedAndTruncated) {
    // Scaling is by 32767 and the fraction is cut off, so 0.5 gives 16383.5 and then 16383. The
    // lower limit is -32767, not -32768, and NaN must also land there instead of reaching an
    // undefined float-to-integer conversion.
    const std::pair<float, int16_t> cases[] = {
        {1.5f, 32767}, {-1.5f, -32767},   {-0.00001f, 0}, {0.5f, 16383}, {std::nanf(""), -32767},
        {INFINITY, 32767}, {-INFINITY, -32767},
    };
    for (const auto& [x, s] : cases) EXPECT_EQ(AudioClipConverter::toShort(x, 1), s) << x;
    // The second argument is a gain applied before scaling: 0.25 times 2 behaves like 0.5.
    EXPECT_EQ(AudioClipConverter::toShort(0.25f, 2), 16383);
    EXPECT_EQ(AudioClipConverter::ShortsToAudioClip({}, 1, 8000, 1), nullptr);
    // Four interleaved shorts over two channels make two frames, and the clip's sample count is
    // per channel.
    auto c = AudioClipConverter::ShortsToAudioClip({32767, -32767, 0, 0}, 2, 8000, 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->samples, 2);
    EXPECT_EQ(c->name(), "clip");
    EXPECT_FLOAT_EQ(c->sampleData()[1], -1);
}

TEST_F(VoiceTest, ARecordingTurnsNearSilenceIntoOneAndKeepsZero) {
    auto clip = engine::AudioClip::create("rec", 4, 1, 8000, false);
    // The extra half keeps float rounding from changing the truncated value: these become -3, 0,
    // -6 and 1000. Encoded directly, -3 would give 0x7F; the expected 0xFF shows it was replaced
    // by 1 first, while -6 is left alone and gives 0x7E.
    clip->setData({-3.5f / 32767, 0, -6.5f / 32767, 1000.5f / 32767}, 0);
    auto body = AudioClipCompressor::CompressAudioClip(*clip, 0, 1);
    auto codes = AudioClipCompressor::unzip(body);
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (Bytes{0xFF, 0xFF, 0x7E, 0xCE}));
    auto back = AudioClipCompressor::DecompressAudioClip(&body, 0, 1, 0, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frequency, 8000);
    EXPECT_EQ(back->samples, 4);
    // The compressed body carries no sample rate; the fourth argument selects it, so the same
    // bytes yield clips at 8000, 16000 or 4000.
    EXPECT_EQ(AudioClipCompressor::DecompressAudioClip(&body, 0, 1, 1, 1)->frequency, 16000);
    EXPECT_EQ(AudioClipCompressor::DecompressAudioClip(&body, 0, 1, 7, 1)->frequency, 4000);
    EXPECT_EQ(AudioClipCompressor::DecompressAudioClip(nullptr, 0, 1, 0, 1), nullptr);
}

TEST_F(VoiceTest, GunzipRefusesDamagedTruncatedAndOversizedStreams) {
    Bytes zeros(2000, 0);
    auto z = AudioClipCompressor::zip(zeros);
    EXPECT_EQ(AudioClipCompressor::unzip(z)->size(), 2000u);
    Bytes truncated(z.begin(), z.begin() + static_cast<long>(z.size() / 2));
    Bytes damaged = z;
    // A gzip header takes at least ten bytes, so flipping byte 12 leaves the signature intact and
    // the failure has to be found further into the stream.
    damaged[12] ^= 0xFF;
    const Bytes inputs[] = {truncated, damaged, Bytes{1, 2, 3}};
    for (const auto& in : inputs) {
        size_t before = warnings();
        EXPECT_FALSE(AudioClipCompressor::unzip(in));
        EXPECT_EQ(warnings(), before + 1);
    }
    // The cap now lies below the 2000 bytes this same intact stream unpacked to above, so size
    // alone causes the refusal.
    AudioClipCompressor::maxUnzipBytes() = 1000;
    EXPECT_FALSE(AudioClipCompressor::unzip(z));
}

TEST_F(VoiceTest, WaveReaderTakesChunksInOrderAndRefusesDamagedFiles) {
    // A well-formed chunk the reader has no use for, placed before "data" to show that it is
    // stepped over by its declared size.
    Bytes list = {'L', 'I', 'S', 'T'};
    put32(list, 4);
    list.insert(list.end(), {'I', 'N', 'F', 'O'});
    auto mono = WAV::read(wave(1, 8000, {16384, -32768, 5}, list));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->SampleCount, 3);
    // The wave reader divides by 32768, so 16384 is exactly 0.5 and -32768 exactly -1, unlike the
    // clip converter's 32767.
    EXPECT_FLOAT_EQ(mono->LeftChannel[0], 0.5f);
    EXPECT_FLOAT_EQ(mono->LeftChannel[1], -1.0f);
    EXPECT_FALSE(mono->RightChannel);
    Bytes odd = wave(2, 22050, {1, 2, 3, 4});
    odd.push_back(9);  // a trailing byte that fills no frame
    auto stereo = WAV::read(odd);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->SampleCount, 2);
    // Samples interleave left and right, so 1, 2, 3, 4 leaves 2 and 4 on the right.
    EXPECT_FLOAT_EQ((*stereo->RightChannel)[1], 4.0f / 32768);

    Bytes huge = {'J', 'U', 'N', 'K'};
    // Added to offset 44 in 32-bit arithmetic, this size would wrap round to 28 and send the walk
    // backwards; the reader has to reject it instead.
    put32(huge, 0xFFFFFFF0u);
    Bytes noData = wave(1, 8000, {});
    noData[36] = 'x';  // "data" renamed: the walk runs off the end
    Bytes bad3 = wave(3, 8000, {1, 2});
    // In order: one byte short of the 44-byte minimum, rates just outside 1 to 192000, three
    // channels, the oversized chunk, and no "data" chunk. Each must log exactly one warning.
    const Bytes damaged[] = {Bytes(43, 0), wave(1, 0, {1}), wave(1, 192001, {1}), bad3, wave(1, 8000, {1}, huge),
                             noData};
    for (const auto& d : damaged) {
        size_t before = warnings();
        EXPECT_FALSE(WAV::read(d));
        EXPECT_EQ(warnings(), before + 1);
    }
    // Both ends of the rate range are themselves accepted.
    EXPECT_TRUE(WAV::read(wave(1, 192000, {1})));
    EXPECT_TRUE(WAV::read(wave(1, 1, {1})));
}

TEST_F(VoiceTest, PayloadsAreStoredWithTheirLengthCheckedAndDecodedOnce) {
    ChatProxy::storeVoice(1, 2.5, payload(1, muLawBody({0, 1000, -1000})));
    ChatProxy::storeVoice(2, 1, payload(2, AudioClipCompressor::zip(wave(2, 22050, {100, 200, 300, 400}))));
    size_t before = warnings();
    // Three refusals: a negative length, a length of 4 over a 3-byte body, and a buffer too short
    // for the 8-byte prefix. Each logs once and leaves no entry.
    ChatProxy::storeVoice(3, 1, payload(1, {1, 2, 3}, -1));
    ChatProxy::storeVoice(4, 1, payload(1, {1, 2, 3}, 4));
    ChatProxy::storeVoice(5, 1, Bytes{1, 0, 0});
    EXPECT_EQ(warnings(), before + 3);
    EXPECT_EQ(ChatUtil::count(), 2u);
    EXPECT_DOUBLE_EQ(ChatUtil::getLengthByVoiceId(1), 2.5);
    EXPECT_DOUBLE_EQ(ChatUtil::getLengthByVoiceId(99), 0);

    auto c1 = ChatUtil::getClipByVoiceId(1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->frequency, 8000);
    EXPECT_EQ(c1->channels, 1);
    // The second request returns the same clip object, and the decode count stays at 1.
    EXPECT_EQ(ChatUtil::getClipByVoiceId(1), c1);
    EXPECT_EQ(ChatUtil::find(1)->decodes(), 1);
    // Mu-law is lossy: 1000 went in as 0xCE and comes back as 988, so the expectation is taken
    // from the decoder.
    EXPECT_NEAR(c1->sampleData()[1] * 32767, MuLawDecoder::decode(0xCE), 0.01);

    auto c2 = ChatUtil::getClipByVoiceId(2);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->name(), "chatSound");
    EXPECT_EQ(c2->frequency, 22050);
    EXPECT_EQ(c2->channels, 1);
    EXPECT_EQ(c2->samples, 2);
    EXPECT_FLOAT_EQ(c2->sampleData()[1], 300.0f / 32768);  // the left channel
}

TEST_F(VoiceTest, PlayRequestsPostOnlyForDecodableMessages) {
    auto& plays = listen("CHAT_PLAY_SOUND");
    ChatProxy::storeVoice(7, 1, payload(1, muLawBody({5, 6})));
    // The declared length matches these three bytes, so the length check cannot catch them; the
    // failure comes when the body is unpacked for playing.
    ChatProxy::storeVoice(8, 1, payload(1, {9, 9, 9}));
    ChatUtil::playChatVideo(7);
    ChatUtil::playChatVideo(8);
    ChatUtil::playChatVideo(9);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(std::any_cast<int64_t>(plays[0]), 7);
    ChatUtil::removeChatVideo(7);
    EXPECT_FALSE(ChatUtil::getClipByVoiceId(7));
    ChatUtil::removeAllChatVideo();
    EXPECT_EQ(ChatUtil::count(), 0u);
}

TEST_F(VoiceTest, TheStoreDropsTheOldestMessagesAndKeepsClipsOfTheNewest) {
    ChatUtil::maxMessages() = 3;
    ChatUtil::maxClips() = 2;
    for (int64_t id = 1; id <= 3; ++id) {
        ChatProxy::storeVoice(id, 1, payload(1, muLawBody({1, 2})));
        ChatUtil::getClipByVoiceId(id);
    }
    EXPECT_FALSE(ChatUtil::find(1)->hasClip());
    EXPECT_TRUE(ChatUtil::find(2)->hasClip());
    ChatProxy::storeVoice(4, 1, payload(1, muLawBody({1, 2})));
    EXPECT_FALSE(ChatUtil::find(1));
    // Clips are kept by the age of the message, not by how many are decoded: message 4 has no clip
    // yet, but it pushes 2 out of the newest two.
    EXPECT_FALSE(ChatUtil::find(2)->hasClip());
    EXPECT_TRUE(ChatUtil::find(3)->hasClip());
    EXPECT_EQ(ChatUtil::count(), 3u);
    // An old message still plays: decoded on demand, not kept.
    EXPECT_TRUE(ChatUtil::getClipByVoiceId(2));
    EXPECT_FALSE(ChatUtil::find(2)->hasClip());
}

TEST_F(VoiceTest, ChatPushesStoreVoicesAndSkipErrorsAndEmptyOnes) {
    ChatProxy().init();
    Proto80105013 list;
    // Seconds are the list size after each add, so the entries carry 1, 2 and 3. The zero id is
    // skipped and the repeated 5 overwrites the first, which leaves one voice of length 3.
    for (int64_t id : {5, 0, 5}) {
        auto& m = list.msg_list.add();
        m.voice_id = id;
        m.voice_sec = static_cast<double>(list.msg_list.size());
        m.vcontent = payload(1, muLawBody({1}));
    }
    auto bc = packet(list);
    // The any holds a pointer, not the packet, so the packet has to be a named local that outlives
    // the call.
    MsgUtil::callFunc("80105013", std::any(&bc));
    EXPECT_EQ(ChatUtil::count(), 1u);
    EXPECT_DOUBLE_EQ(ChatUtil::getLengthByVoiceId(5), 3);  // the later of the two
    Proto80105002 push;
    push.voice_id = 6;
    push.vcontent = payload(1, muLawBody({1}));
    auto failed = packet(push, 12);
    MsgUtil::callFunc("80105002", std::any(&failed));
    Proto80105002 silent;
    silent.voice_id = 7;
    auto empty = packet(silent);
    MsgUtil::callFunc("80105002", std::any(&empty));
    EXPECT_EQ(ChatUtil::count(), 1u);
    // The same message as the failed one, now with error zero, so only the head decides whether it
    // is stored.
    auto ok = packet(push);
    MsgUtil::callFunc("80105002", std::any(&ok));
    EXPECT_EQ(ChatUtil::count(), 2u);
}

TEST_F(VoiceTest, TextLengthsWeighWideCharactersTwice) {
    // U+00E9 weighs 1 and U+00FF already 2. CheckInput adds the new character's weight to the
    // text's: 9 plus 1 fits in 10 and returns the character, 9 plus 2 does not and returns 0. The
    // filter drops leading spaces before cutting but keeps inner ones. The lookups of voice 3 must
    // run before it is stored below.
    L().check({{"ChatUtil.getCheckLenth('abc')", "3"},
               {"ChatUtil.getCheckLenth('\\u{E9}')", "1"},
               {"ChatUtil.getCheckLenth('\\u{FF}')", "2"},
               {"ChatUtil.getCheckLenth('\\u{4F60}\\u{597D}')", "4"},
               {"ChatUtil.CheckInput(10, 'abcdefghi', 65)", "65"},
               {"ChatUtil.CheckInput(10, 'abcdefghi', 0x4F60)", "0"},
               {"ChatUtil.getFilterStr('   ab  cd', 4)", "ab  "},
               {"ChatUtil.getFilterStr('abcdef', 3)", "abc"},
               {"ChatUtil.checkStringisChineseReg('ab\\u{4F60}')", "true"},
               {"ChatUtil.checkStringisChineseReg('\\u{4F60}a')", "false"},
               {"ChatUtil.checkStringisChineseReg('')", "false"},
               {"ChatUtil.getLengthByVoiceId(3)", "0.0"},
               {"ChatUtil.getClipByVoiceId(3)", "nil"}});
    L().run("ChatUtil.FriendIdList = { 11, 12 }");
    EXPECT_EQ(ChatUtil::FriendIdList(), (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(L().text("#ChatUtil.FriendIdList"), "2");
    ChatProxy::storeVoice(3, 1.5, payload(1, muLawBody({1, 2})));
    L().check({{"ChatUtil.getLengthByVoiceId(3)", "1.5"}, {"ChatUtil.getClipByVoiceId(3).frequency", "8000"}});
    auto& plays = listen("CHAT_PLAY_SOUND");
    // The second play comes after the removal and posts nothing, hence a single event.
    L().run("ChatUtil.playChatVideo(3); ChatUtil.removeChatVideo(3); ChatUtil.playChatVideo(3); ChatUtil.removeAllChatVideo()");
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(VoiceTest, RecordingNeedsThePermissionAndADeviceAndEndsInVoiceDone) {
    auto& done = listen("VOICE_DONE");
    auto* rec = ChatRecordSound::getInstance();
    // Result codes seen in this test: 2 without permission, 3 without a device, 1 when recording
    // starts. Permission is checked first, as no device exists yet either.
    EXPECT_EQ(L().text("ChatRecordSound.getInstance():startRecord()"), "2");
    L().run("ChatRecordSound.getInstance():requestMicrophone()");
    ASSERT_EQ(device->permissionRequests(), std::vector<std::string>{"android.permission.RECORD_AUDIO"});
    device->answerPermission("android.permission.RECORD_AUDIO", android::ScriptedDevice::PermissionAnswer::Granted);
    EXPECT_EQ(L().text("ChatRecordSound.getInstance():hasUserAuthorizedMicrophone()"), "true");
    EXPECT_EQ(rec->startRecord(), 3);
    engine::Microphone::devices() = {"mic0", "mic1"};
    // Nothing is being recorded, so stopping must not post VOICE_DONE.
    L().run("ChatRecordSound.getInstance():stopRecord()");
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(rec->startRecord(), 1);
    EXPECT_EQ(rec->startRecord(), 1);  // restarts with the next number
    EXPECT_EQ(rec->voiceIndex(), 2);
    EXPECT_EQ(rec->recordingClip()->samples, 30 * 8000);
    engine::Microphone::push("mic0", {0.5f, -3.5f / 32767});
    // Advances time by 1.25 seconds, which becomes the voiceTime read below; the length comes from
    // the clock, not from the two samples pushed.
    frame(1.25);
    L().run("ChatRecordSound.getInstance():stopRecord()");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(engine::Microphone::IsRecording("mic0"));
    auto codes = AudioClipCompressor::unzip(*rec->soundByte());
    ASSERT_TRUE(codes);
    ASSERT_EQ(codes->size(), 30u * 8000u);  // the whole clip
    EXPECT_EQ((*codes)[0], MuLawEncoder::encode(16383));
    EXPECT_EQ((*codes)[1], 0xFF);
    // Recognized text arrives with the number of its recording. Number 1 was superseded by the
    // restart, so its text is dropped, while text for the current number 2 posts VOICE_DONE a
    // second time.
    L().run("ChatRecordSound.getInstance():setVoiceWord(1, 'old')");
    EXPECT_EQ(done.size(), 1u);
    L().run("ChatRecordSound.getInstance():setVoiceWord(2, 'hello')");
    EXPECT_EQ(done.size(), 2u);
    L().check({{"ChatRecordSound.getInstance().voiceWord", "hello"},
               {"ChatRecordSound.getInstance().voiceTime", "1.25"},
               {"#ChatRecordSound.getInstance().soundByte > 0", "true"},
               {"ChatRecordSound.getInstance().MicrophoneChannel", "1"}});
    L().run("ChatRecordSound.getInstance():clearAudioClipMemory(); ChatRecordSound.getInstance():clear()");
    EXPECT_EQ(L().text("ChatRecordSound.getInstance().soundByte"), "nil");
    L().run("ChatRecordSound.getInstance().MicrophoneChannel = 2");
    EXPECT_EQ(rec->MicrophoneChannel, 2);
}

}  // namespace
