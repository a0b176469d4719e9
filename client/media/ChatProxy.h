#pragma once
// The chat proxy: listens on the bus for the chat message push ("80105002") and the chat
// message list push ("80105013"). Decoding their bodies and keeping the voice contents by
// voice id arrive with the chat message classes and the voice work; until then a push is
// only counted.
#include <any>
#include <cstdint>

#include "net/BaseProxy.h"

class ChatProxy : public BaseProxy {
public:
    static constexpr int32_t CHAT_PUSH = 80105002;
    static constexpr int32_t CHAT_LIST_PUSH = 80105013;

    void init() override;

    /// Pushes received (either id).
    int32_t pushesSeen = 0;

private:
    void onChatMsg(const std::any& bc);
};
