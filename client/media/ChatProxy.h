#pragma once
// The chat proxy: listens on the bus for the chat message push ("80105002") and the chat
// message list push ("80105013"). Decoding their bodies and keeping the voice contents by
// voice id arrive with the chat message classes and the voice work; until then a push is
// only counted. The listeners hold the proxy's store, not the proxy, so a bus post after
// the proxy is gone touches nothing freed.
#include <any>
#include <cstdint>
#include <memory>

#include "net/BaseProxy.h"

class ChatProxy : public BaseProxy {
public:
    static constexpr int32_t CHAT_PUSH = 80105002;
    static constexpr int32_t CHAT_LIST_PUSH = 80105013;

    struct Store {
        /// Pushes received (either id).
        int32_t pushesSeen = 0;
    };

    void init() override;
    const Store& store() const { return *store_; }

private:
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
};
