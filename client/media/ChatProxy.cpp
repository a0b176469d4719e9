/*
 * Turns chat pushes from the message bus into stored voice messages. Each listener unwraps the
 * packet, decodes it into its message type and passes entries that carry voice to storeVoice,
 * which checks the payload's head and hands the result to ChatUtil. A packet that can't be
 * unwrapped or decoded is dropped silently; a malformed voice payload is dropped with a warning.
 */
#include "media/ChatProxy.h"

#include <any>

#include "core/MsgUtil.h"
#include "core/StringCache.h"
#include "engine/Debug.h"
#include "media/ChatUtil.h"
#include "net/ByteCode.h"
#include "protocol/messages/m100_107/chat_messages.h"

namespace {
// The pointer form of any_cast matches the exact type and gives null otherwise, so each way of
// posting a packet needs its own try. In the last case the result points into the any itself and
// is valid only while that lives.
const ByteCode* packetOf(const std::any& a) {
    if (auto* p = std::any_cast<ByteCode*>(&a)) return *p;
    if (auto* p = std::any_cast<const ByteCode*>(&a)) return *p;
    return std::any_cast<ByteCode>(&a);
}
template <class M>
std::shared_ptr<M> decode(const ByteCode& bc) {
    // A packet with an error code is not parsed. The cast below also gives null when the body
    // decodes to another message type, so callers need one null test.
    if (bc.getErrorCode() != 0) return nullptr;
    return std::dynamic_pointer_cast<M>(MsgUtil::unSerialize(bc.getBody().view(), M::kClassName));
}
// Little-endian: bytes 2C 01 00 00 give 0x012C, which is 300. Widening to unsigned first keeps the
// shift by 24 out of the sign bit. The caller must make sure four bytes exist from `at`.
int32_t readInt(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}
}  // namespace

void ChatProxy::init() {
    MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(CHAT_PUSH), funcDelegate([](const std::any& a) {
                                  if (auto* bc = packetOf(a)) onChatPush(*bc);
                              }));
    MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(CHAT_LIST_PUSH),
                              funcDelegate([](const std::any& a) {
                                  if (auto* bc = packetOf(a)) onChatListPush(*bc);
                              }));
}

void ChatProxy::onChatPush(const ByteCode& bc) {
    auto m = decode<Proto80105002>(bc);
    if (m && m->voice_id >= 1 && !m->vcontent.empty()) storeVoice(m->voice_id, m->voice_sec, m->vcontent);
}

void ChatProxy::onChatListPush(const ByteCode& bc) {
    auto m = decode<Proto80105013>(bc);
    if (!m) return;
    for (const auto& msg : m->msg_list)
        if (msg.voice_id > 0 && !msg.vcontent.empty()) storeVoice(msg.voice_id, msg.voice_sec, msg.vcontent);
}

void ChatProxy::storeVoice(int64_t voiceId, double voiceSec, const std::vector<uint8_t>& payload) {
    if (payload.size() < 8) {
        engine::Debug::logWarning("voice payload refused: shorter than its 8-byte head");
        return;
    }
    const int32_t type = readInt(payload, 0);
    const int32_t length = readInt(payload, 4);
    // The size test above keeps `size() - 8` from wrapping. A 20-byte payload accepts lengths 0 to
    // 12; with length 10, bytes 8 to 17 are copied and the last two ignored.
    if (length < 0 || static_cast<uint64_t>(length) > payload.size() - 8) {
        engine::Debug::logWarning("voice payload refused: length " + std::to_string(length) + " outside its " +
                                  std::to_string(payload.size() - 8) + " bytes");
        return;
    }
    auto vo = std::make_shared<VoiceMsgVO>();
    vo->voiceId = voiceId;
    vo->vtype = type;
    vo->vcontent.assign(payload.begin() + 8, payload.begin() + 8 + length);
    vo->hasContent = true;
    vo->voiceLength = voiceSec;
    ChatUtil::saveChatVideo(vo);
}
