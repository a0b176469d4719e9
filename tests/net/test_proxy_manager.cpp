#include <gtest/gtest.h>

#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "media/ChatProxy.h"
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
    ByteCode bc;
    MsgUtil::callFunc("80105002", std::any(&bc));
    MsgUtil::callFunc("80105013", std::any(&bc));
    EXPECT_EQ(chat->store().pushesSeen, 2);
}

TEST_F(ProxyManagerTest, SecondInitCreatesNothingAndDisposeDropsTheMap) {
    auto* pm = ProxyManager::getInstance();
    int made = 0;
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
    pm->initProxy();
    EXPECT_EQ(made, 2);
}

}  // namespace
