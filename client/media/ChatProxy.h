#pragma once
// The chat proxy: listens on the bus for the chat message push ("80105002") and the chat
// message list push ("80105013") and stores every voice payload they carry under its voice
// id. The listeners hold nothing of the proxy, so a post after the proxy is gone is safe.
#include <cstdint>
#include <memory>
#include <vector>

#include "net/BaseProxy.h"

class ByteCode;

class ChatProxy : public BaseProxy {
public:
    static constexpr int32_t CHAT_PUSH = 80105002;
    static constexpr int32_t CHAT_LIST_PUSH = 80105013;

    void init() override;

    /// Reads a voice payload (int32 type, int32 length, the body) and stores it; a length
    /// below 0 or past the bytes is refused with one log line.
    static void storeVoice(int64_t voiceId, double voiceSec, const std::vector<uint8_t>& payload);
    static void onChatPush(const ByteCode& bc);
    static void onChatListPush(const ByteCode& bc);
};
