/*
 * Checks that ProxyManager builds its proxies once per initProxy and disposeProxy cycle, and that
 * the chat proxy it builds reacts to pushes sent through MsgUtil. The path runs from a serialized
 * message in a ByteCode through callFunc to a count kept by ChatUtil.
 */
#include <gtest/gtest.h>

#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "media/ChatProxy.h"
#include "media/ChatUtil.h"
#include "protocol/messages/m100_107/chat_messages.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "net/ByteCode.h"
#include "net/ProxyManager.h"

namespace {

class ProxyManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }
};

TEST_F(ProxyManagerTest, ChatProxyIsFiledUnderTheEmptyNameAndListensForChatPushes) {
    auto* pm = ProxyManager::getInstance();
    EXPECT_EQ(pm->getProxy(""), nullptr);
    pm->initProxy();
    auto* chat = dynamic_cast<ChatProxy*>(pm->getProxy(""));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(pm->getProxy("chat"), nullptr);
    // Both pushes are delivered with a packet that has no content; they must neither fail nor add
    // a chat entry.
    ByteCode empty;
    MsgUtil::callFunc("80105002", std::any(&empty));
    MsgUtil::callFunc("80105013", std::any(&empty));
    EXPECT_EQ(ChatUtil::count(), 0u);
    Proto80105002 push;
    push.voice_id = 7;
    push.vcontent = {1, 0, 0, 0, 1, 0, 0, 0, 0x55};
    ProtoMemoryStream stream;
    ProtoFactory::Instance()->Serialize(stream, push);
    auto body = stream.toArray();
    ByteCode bc(ByteCode::Head{}, ByteSlice::copyOf(body.data(), body.size()));
    // The test registers no listener itself, so a count of 1 shows that initProxy did.
    MsgUtil::callFunc("80105002", std::any(&bc));
    EXPECT_EQ(ChatUtil::count(), 1u);
}

TEST_F(ProxyManagerTest, SecondInitCreatesNothingAndDisposeDropsTheMap) {
    auto* pm = ProxyManager::getInstance();
    int made = 0;
    // The maker has to be in the list before the first initProxy, because a repeated call runs no
    // makers.
    pm->proxyTypeList().push_back([&made] {
        struct Counted : BaseProxy {
            std::string name() const override { return "counted"; }
        };
        ++made;
        return std::unique_ptr<BaseProxy>(new Counted());
    });
    pm->initProxy();
    auto* first = pm->getProxy("counted");
    pm->initProxy();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pm->getProxy("counted"), first);
    pm->disposeProxy();
    EXPECT_EQ(pm->getProxy("counted"), nullptr);
    // Disposing drops the proxies but not the list of makers, so this call runs the maker a second
    // time.
    pm->initProxy();
    EXPECT_EQ(made, 2);
}

}  // namespace
