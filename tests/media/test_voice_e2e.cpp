// A voice message end to end: the microphone records, the script sends the recording in a
// chat request to the loopback game server, the server pushes it back as a chat message,
// the chat proxy stores it, and an audio item plays the decoded clip.
#include <sys/socket.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "MediaFixture.h"
#include "core/CoreBindings.h"
#include "core/GlobalVar.h"
#include "engine/AudioSource.h"
#include "engine/Microphone.h"
#include "media/AudioClipConverter.h"
#include "media/ChatProxy.h"
#include "media/ChatUtil.h"
#include "media/MuLawDecoder.h"
#include "media/MuLawEncoder.h"
#include "net/LoopbackServer.h"
#include "net/NetBindings.h"
#include "net/NetSettings.h"
#include "protocol/messages/m100_107/chat_messages.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtocolBindings.h"

namespace {

// Both the client's settings and the loopback server are given this one array, so the two ends of
// the connection agree on these bytes.
constexpr std::array<uint8_t, 3> kPre{'v', '0', 'x'};

class VoiceRoundTrip : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        NetSettings::get().preCrcBytes = kPre;
        GlobalVar::v().bHandleServerMsg = true;
        // One state holds all five binding sets because the script below mixes them: Connection,
        // ProtoFactory, AudioItem and SceneObject are used side by side.
        lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{
            CoreBindings::queue, ProtocolBindings::queue, NetBindings::queue, EngineBindings::queue, MediaBindings::queue});
    }
};

TEST_F(VoiceRoundTrip, ARecordingGoesToTheServerComesBackAndPlaysItsMuLawRoundTrip) {
    LoopbackServer server(AF_INET, kPre);
    device->grant("android.permission.RECORD_AUDIO");
    engine::Microphone::devices() = {"mic"};
    ChatProxy().init();
    L().run("conn = Connection('127.0.0.1', " + std::to_string(server.port()) + ", 1)");
    ASSERT_TRUE(server.waitAccepted());
    // Each listener reacts to one event. The first puts two little-endian 4-byte integers, 1 and
    // the body length, in front of the recorded bytes, so vcontent is 8 bytes longer than the
    // recording. The second keeps its item in a global, which lets later checks read it.
    L().run(R"(
        sent = 0
        local t = {}
        function t.done()
            local rec = ChatRecordSound.getInstance()
            local body = rec.soundByte
            local req = ProtoFactory.create("Proto10105001")
            req.voice_sec = rec.voiceTime
            req.vcontent = string.pack("<i4i4", 1, #body) .. body
            conn:sendMsg(req)
            sent = sent + 1
        end
        MsgUtil.addEventListener("VOICE_DONE", t, t.done)
        local p = {}
        function p.play(self, id)
            item = AudioItem(SceneObject.new("chat"))
            item:setChatClip(id)
            item:play()
        end
        MsgUtil.addEventListener("CHAT_PLAY_SOUND", p, p.play)
    )");
    EXPECT_EQ(L().text("ChatRecordSound.getInstance():startRecord()"), "1");
    std::vector<float> heard(400);
    for (size_t i = 0; i < heard.size(); ++i) heard[i] = 0.6f * std::sin(static_cast<float>(i) * 0.05f);
    heard[3] = -3.5f / 32767;  // near silence goes as 1
    engine::Microphone::push("mic", heard);
    // These two seconds are what voice_sec must report further down, whatever the number of
    // samples pushed.
    frame(2);
    L().run("ChatRecordSound.getInstance():stopRecord()");
    // No frame runs between the stop and this check, so the VOICE_DONE listener has to run inside
    // stopRecord().
    ASSERT_EQ(L().text("sent"), "1");

    // The server answers the request with the chat push of the same voice.
    ASSERT_TRUE(server.waitFrames(1));
    auto req = server.frames()[0];
    ASSERT_EQ(req.msgId, 10105001);
    auto msg = ProtoFactory::Instance()->Deserialize(req.body.data(), req.body.size(), "Proto10105001");
    // The cast pointer refers into msg, which must stay alive for as long as its fields are read.
    auto* sent = dynamic_cast<Proto10105001*>(msg.get());
    ASSERT_TRUE(sent);
    EXPECT_NEAR(sent->voice_sec, 2, 1e-4);
    Proto80105002 push;
    push.voice_id = 42;
    push.voice_sec = sent->voice_sec;
    // The recorder's own bytes go back unchanged, length header included, so the decoder is tested
    // on what the encoder really produced.
    push.vcontent = sent->vcontent;
    ProtoMemoryStream stream;
    ProtoFactory::Instance()->Serialize(stream, push);
    auto body = stream.toArray();
    server.send(LoopbackServer::packet(80105002, 0, body));
    // The script pumps the connection by hand, because the push arrives on a socket at its own
    // time. The wait sleeps at most 300 times 2 ms, and the assertion after it catches a timeout.
    for (int i = 0; i < 300 && ChatUtil::count() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        L().run("conn:onBagTimer()");
    }
    ASSERT_EQ(ChatUtil::count(), 1u);

    L().run("ChatUtil.playChatVideo(42)");
    ASSERT_EQ(L().text("item.isPlaying"), "true");
    ASSERT_EQ(L().text("item.clip.frequency"), "8000");
    auto clip = ChatUtil::getClipByVoiceId(42);
    ASSERT_TRUE(clip);
    // The clip has a fixed length of 240000 samples, although only 400 were recorded.
    ASSERT_EQ(clip->samples, 30 * 8000);
    for (size_t i = 0; i < heard.size(); ++i) {
        int16_t s = AudioClipConverter::toShort(heard[i], 1);
        // Non-zero samples from -5 to 5 are expected as 1, while an exact 0 stays 0. The value
        // planted at index 3 takes this branch.
        if (s != 0 && s >= -5 && s <= 5) s = 1;
        const float expected = static_cast<float>(MuLawDecoder::decode(MuLawEncoder::encode(s))) / 32767.0f;
        ASSERT_FLOAT_EQ(clip->sampleData()[i], expected) << i;
    }
    EXPECT_FLOAT_EQ(clip->sampleData()[heard.size()], 0);  // the silent rest of the 30 s
    L().run("conn:close(); item:dispose()");
}

}  // namespace
