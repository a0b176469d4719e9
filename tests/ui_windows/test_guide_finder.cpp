#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "host/HostFixture.h"
#include "ui/guide/GameFindObjMananger.h"

namespace {

using engine::SceneObject;

/// A bound host whose "gameFindedObjCallBack" records the keys it is told, and a scene tree
/// "root" with a child "panel/button".
class FinderTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        buildAndBind(R"(
            function addLuaWindow() end
            told = {}
            function gameFindedObjCallBack(key) told[#told + 1] = key end
        )");
        defineResultGetter();
        root = SceneObject::create("root");
        panel = SceneObject::create("panel", root.get());
        finder = GameFindObjMananger::instance();
    }
    void TearDown() override {
        root.reset();
        panel.reset();
        engine::SceneObject::destroyAllRoots();
        HostFixture::TearDown();
    }
    int told() { return eval<int>("#told"); }
    /// Moves the clock and runs the finder's poll, as the frame loop does after a frame.
    void poll(double seconds) {
        clock.advance(seconds);
        finder->onFindTimer();
    }
    std::shared_ptr<SceneObject> root, panel;
    GameFindObjMananger* finder = nullptr;
};

TEST_F(FinderTest, ImmediateLooksAnswerAtOnceOrNothing) {
    SceneObject::create("button", panel.get());
    const float found = finder->findContainerTf(&root->transform(), std::string("panel/button"), {}, true, 0, 0);
    EXPECT_GT(found, 0.0f);
    EXPECT_TRUE(finder->bFindedTarget(found));
    EXPECT_EQ(finder->getTarget(found)->name(), "button");
    EXPECT_TRUE(finder->pollingKeys().empty());
    EXPECT_EQ(finder->findContainerTf(&root->transform(), std::string("missing"), {}, true, 0, 0), 0.0f);
    EXPECT_EQ(finder->findContainer(nullptr, std::string("x"), {}, true, 0, 0), 0.0f);
    EXPECT_EQ(finder->findContainerTf(&root->transform(), std::string(), {}, true, 0, 0), 0.0f);
    EXPECT_EQ(finder->findWinObject(std::string(), std::string(), {}, true, 5, 0), 0.0f);
    poll(0.1);
    EXPECT_EQ(told(), 0);  // an immediately found request is never reported
}

TEST_F(FinderTest, DelayAndLimitTimeTheLooksAndTheExpiry) {
    const float key = finder->findContainerTf(&root->transform(), std::string("late"), {}, false, 2, 1);
    ASSERT_GT(key, 0.0f);
    poll(0.5);
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(finder->pollingKeys().size(), 1u);
    poll(1.0);  // 1.5 s: looked at, not found, not over
    EXPECT_EQ(told(), 0);
    poll(1.0);  // 2.5 s
    EXPECT_EQ(told(), 0);
    poll(0.5);  // 3 s: over
    ASSERT_EQ(told(), 1);
    EXPECT_EQ(eval<float>("told[1]"), key);
    EXPECT_FALSE(finder->bFindedTarget(key));
    EXPECT_FALSE(finder->getInfo(key));
    poll(1.0);
    EXPECT_EQ(told(), 1);
}

TEST_F(FinderTest, APolledTargetMadeLaterIsFoundAndStaysReadable) {
    const float key = finder->findContainerTf(&root->transform(), std::string("panel/button"), {}, false, 5, 0);
    poll(0.1);
    EXPECT_EQ(told(), 0);
    auto button = SceneObject::create("button", panel.get());
    auto rect = button->addComponent<engine::RectTransform>();
    rect->setSizeDelta({101.7f, 40.2f});
    poll(0.1);
    ASSERT_EQ(told(), 1);
    EXPECT_TRUE(finder->bFindedTarget(key));
    EXPECT_EQ(finder->getTargetWidth(key), 101);
    EXPECT_EQ(finder->getTargetHeight(key), 40);
    EXPECT_TRUE(finder->pollingKeys().empty());
    EXPECT_FALSE(finder->getInfo(std::nanf("")));
    EXPECT_FALSE(finder->removeFindInfo(std::nanf("")));
    EXPECT_TRUE(finder->removeFindInfo(key));
    EXPECT_FALSE(finder->removeFindInfo(key));
    EXPECT_FALSE(finder->getTarget(key));
    EXPECT_EQ(finder->getTargetWidth(key), 0);
    EXPECT_EQ(finder->idleCount(), 1u);
}

TEST_F(FinderTest, ANonImmediateSingleLookReportsEitherWay) {
    const float miss = finder->findWinObject(std::string(), std::string("a/b"), {}, false, 0, 0);
    ASSERT_GT(miss, 0.0f);
    poll(0.1);
    EXPECT_EQ(told(), 1);
    EXPECT_FALSE(finder->getInfo(miss));
}

TEST_F(FinderTest, RequestsInOneClockTickGetDistinctKeys) {
    SceneObject::create("button", panel.get());
    std::vector<float> keys;
    for (int i = 0; i < 3; ++i)
        keys.push_back(finder->findContainerTf(&root->transform(), std::string("panel/button"), {}, true, 0, 0));
    EXPECT_LT(keys[0], keys[1]);
    EXPECT_LT(keys[1], keys[2]);
    for (float k : keys) EXPECT_TRUE(finder->bFindedTarget(k));
}

TEST_F(FinderTest, ADisposeFromTheCallbackEndsThePoll) {
    run("function gameFindedObjCallBack(key) told[#told + 1] = key; GameFindObjMananger.instance:dispose() end");
    finder->findContainerTf(&root->transform(), std::string("x"), {}, false, 0, 0);
    finder->findContainerTf(&root->transform(), std::string("y"), {}, false, 0, 0);
    poll(0.1);
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(finder->pollingKeys().empty());
}

TEST_F(FinderTest, ADestroyedStartObjectExpires) {
    auto other = SceneObject::create("other");
    const float key = finder->findContainer(other.get(), std::string("x"), {}, false, 1, 0);
    SceneObject::destroyImmediate(other.get());
    other.reset();
    poll(1.5);
    EXPECT_EQ(told(), 1);
    EXPECT_FALSE(finder->getInfo(key));
}

TEST_F(FinderTest, ScriptsRequestReadAndReleaseByKey) {
    SceneObject::create("button", panel.get());
    run(R"(
        root = SceneObject.find('root')
        f = GameFindObjMananger.instance
        k1 = f:findContainer(root, 'panel/button')
        k2 = f:findContainerTf(root.transform, 'panel/button', nil)
        k3 = f:findContainerTf(root.transform, 'panel/later', nil, false, 5)
        k4 = f:findContainerTf(root.transform, 'panel/later', nil, false, 5, 1)
        k5 = f:findContainer(root, 'panel/none', nil, false, 2, 0)
        k6 = f:findWinObject('Lua_Bag', 'btn', nil, false)
        k7 = f:findWinObject('Lua_Bag', 'btn', nil, 2, false)
        k8 = f:findWinObject('Lua_Bag', 'btn', nil, false, 2, 1)
        k9 = f:findWinObject('Lua_Bag', 'btn')
        k10 = f:findSceneObject(0, -1, 'Thing/hero')
        k11 = f:findSceneObject(0, -1, 'Scene/tree', nil, 2, false)
        k12 = f:findContainer(root, 'button', 'pan', true)
        k13 = f:findContainer(root, 'button', 'xyz', true)
    )");
    EXPECT_EQ(eval<bool>("f:bFindedTarget(k1) and f:bFindedTarget(k2)"), true);
    EXPECT_EQ(eval<std::string>("f:getTarget(k1).name"), "button");
    EXPECT_EQ(eval<std::string>("f:getTargetTf(k2).name"), "button");
    EXPECT_EQ(eval<float>("f:getTargetPosX(k1, root.transform) + f:getTargetPosY(k1, nil)"), 0.0f);
    EXPECT_EQ(eval<int>("f:getTargetWidth(k1) + f:getTargetHeight(k1)"), 0);
    EXPECT_EQ(eval<bool>("k3 > 0 and k4 > 0 and k5 > 0 and k6 > 0 and k7 > 0 and k8 > 0"), true);
    EXPECT_EQ(eval<std::string>("tostring(k9) .. tostring(k10) .. tostring(k11 > 0) .. tostring(k12)"), "0.00.0true0.0");
    EXPECT_EQ(eval<bool>("f:bFindedTarget(k13)"), true);
    EXPECT_EQ(eval<bool>("f:removeFindInfo(k1)"), true);
    EXPECT_EQ(eval<bool>("f:bFindedTarget(k1)"), false);
    run("f:dispose()");
    EXPECT_TRUE(finder->pollingKeys().empty());
    EXPECT_FALSE(finder->getInfo(eval<float>("k2")));
}

}  // namespace
