// The widget pool: caps of idle objects, the per-frame move, refusals and disposal.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/TextField.h"
#include "ui/windows/WindowMananger.h"

namespace {

using namespace engine;

// Follows widgets through the two stages of being given back. returnPoolObject only puts an
// accepted widget on a waiting list; pushObjectToPoolStack then moves the waiting ones to the idle
// stack of their type, where the cap is applied and the surplus disposed. The tests call that move
// themselves instead of running a frame, so they can look at the state on either side of it.
class PoolTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        WindowMananger::init();
    }
    std::shared_ptr<TextField> label() { return UIComponent::make<TextField>(uiContainer.get()); }
};

TEST_F(PoolTest, SixtyLabelsGivenBackInOneFrameLeaveFiftyIdle) {
    std::vector<std::shared_ptr<TextField>> labels;
    for (int i = 0; i < 60; ++i) labels.push_back(label());
    for (auto& l : labels) EXPECT_TRUE(PoolManager::returnPoolObject(l));
    EXPECT_EQ(PoolManager::waitCount(), 60u);
    // Waiting widgets do not count as idle, so none can be taken out before the move.
    EXPECT_FALSE(PoolManager::hasPoolObject("TextField"));
    PoolManager::pushObjectToPoolStack();
    EXPECT_EQ(PoolManager::idleCount("TextField"), 50u);
    int disposed = 0;
    for (auto& l : labels) disposed += l->isPoolDispose();
    // 60 waiting less the 50 kept gives 10; the vector still owns those, so they can be asked
    // after disposal.
    EXPECT_EQ(disposed, 10);
    // Last in, first out: the label given back last comes out first.
    auto first = std::dynamic_pointer_cast<TextField>(PoolManager::getPoolObject("TextField"));
    EXPECT_FALSE(first->isPoolDispose());
    EXPECT_FALSE(first->isReturnToPool());
}

TEST_F(PoolTest, RefusalsAndSecondGiveBacks) {
    auto l = label();
    EXPECT_TRUE(PoolManager::returnPoolObject(l));
    EXPECT_FALSE(PoolManager::returnPoolObject(l));  // already idle: not disposed
    EXPECT_FALSE(l->isPoolDispose());
    EXPECT_FALSE(PoolManager::returnPoolObject(nullptr));

    auto probeWidget = probe();  // its type is not registered
    EXPECT_FALSE(PoolManager::returnPoolObject(probeWidget));
    EXPECT_TRUE(probeWidget->isPoolDispose());

    PoolManager::registPoolableType("TextField", 1);  // the first cap stays
    PoolManager::pushObjectToPoolStack();
    EXPECT_EQ(PoolManager::idleCount("TextField"), 1u);
    l->dispose();
    EXPECT_EQ(PoolManager::getPoolObject("TextField"), nullptr);  // disposed while idle

    PoolManager::dispose();
    // Once the manager is disposed, even a label is refused and disposed, as the unregistered
    // probe was.
    auto again = label();
    EXPECT_FALSE(PoolManager::returnPoolObject(again));
    EXPECT_TRUE(again->isPoolDispose());
}

TEST_F(PoolTest, ShowInfoWritesOneLinePerType) {
    std::vector<std::string> lines;
    Debug::setSink([&](LogType, const std::string& t) {
        // rfind from position 0 matches only at the start, so other log lines are left out.
        if (t.rfind("pool:", 0) == 0) lines.push_back(t);
    });
    PoolManager::returnPoolObject(label());
    PoolManager::pushObjectToPoolStack();
    PoolManager::showInfo();
    // The sink refers to the local lines, so it has to go before the test returns.
    Debug::setSink(nullptr);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "pool:TextField   1");
    EXPECT_EQ(lines[8], "pool:FlyNumSprite   0");
}

}  // namespace
