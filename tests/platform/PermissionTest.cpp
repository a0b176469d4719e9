// Runtime permissions: the granted test, requests with and without an answer, answers from
// another thread reaching the bus on the main thread.
#include <thread>

#include "PlatformFixture.h"
#include "core/CoreBindings.h"
#include "platform/AndroidPermissionMgr.h"
#include "platform/PlatformBindings.h"
#include "support/BoundLua.h"

namespace {
using Answer = android::ScriptedDevice::PermissionAnswer;
constexpr const char* MIC = "android.permission.RECORD_AUDIO";
constexpr const char* CAMERA = "android.permission.CAMERA";

// Collects the permission names posted on the bus, one list for each of the three outcomes, so a
// test can see both what was posted and under which event.
class PermissionTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        granted = listen(AndroidPermissionMgr::GRANTED);
        denied = listen(AndroidPermissionMgr::DENIED);
        dontAsk = listen(AndroidPermissionMgr::DENIED_DONT_ASK);
    }
    std::shared_ptr<std::vector<std::string>> granted, denied, dontAsk;
};
}  // namespace

TEST_F(PermissionTest, AGrantedPermissionAsksNothingAndPostsNothing) {
    device->grant(MIC);
    EXPECT_TRUE(AndroidPermissionMgr::hasPermissionByType(MIC));
    // An existing grant ends the request early: the device isn't asked, no GRANTED event is
    // posted, and no callback record is created.
    AndroidPermissionMgr::requestPermissionCallBack(MIC);
    AndroidPermissionMgr::requestPermission(MIC);
    player->runFrame();
    EXPECT_TRUE(device->permissionRequests().empty());
    EXPECT_TRUE(granted->empty());
    EXPECT_FALSE(AndroidPermissionMgr::callback());
}

TEST_F(PermissionTest, TwoPendingRequestsAnsweredFromAnotherThreadPostOnTheMainThread) {
    // Both requests are open at the same time and share one record, so each answer must carry its
    // own permission name.
    AndroidPermissionMgr::requestPermissionCallBack(MIC);
    AndroidPermissionMgr::requestPermissionCallBack(CAMERA);
    auto record = AndroidPermissionMgr::callback();
    ASSERT_TRUE(record);
    EXPECT_EQ(device->permissionRequests(), (std::vector<std::string>{MIC, CAMERA}));
    const auto mainThread = std::this_thread::get_id();
    // Shared with the listener, which is not removed here and therefore must not refer to a local
    // variable.
    auto threads = std::make_shared<std::vector<bool>>();
    MsgUtil::addEventListener(AndroidPermissionMgr::GRANTED, funcDelegate([threads, mainThread](const std::any&) {
                                  threads->push_back(std::this_thread::get_id() == mainThread);
                              }));
    std::thread platform([&] {
        device->answerPermission(MIC, Answer::Granted);
        device->answerPermission(CAMERA, Answer::DeniedAndDontAskAgain);
    });
    // Joined before the check, so both answers have certainly been given; the empty list then
    // shows that they are waiting for a frame.
    platform.join();
    EXPECT_TRUE(granted->empty());  // nothing before the next frame
    player->runFrame();
    EXPECT_EQ(*granted, (std::vector<std::string>{MIC}));
    EXPECT_EQ(*dontAsk, (std::vector<std::string>{CAMERA}));
    // A single true: the listener ran once, for the granted permission, and on the main thread.
    EXPECT_EQ(*threads, (std::vector<bool>{true}));
    EXPECT_TRUE(AndroidPermissionMgr::hasPermissionByType(MIC));
    // Later requests share the record.
    AndroidPermissionMgr::requestPermissionCallBack(CAMERA);
    EXPECT_EQ(AndroidPermissionMgr::callback(), record);
    // The same permission with the other kind of refusal, which has to arrive under DENIED and
    // leave the list for "don't ask again" alone.
    device->answerPermission(CAMERA, Answer::Denied);
    player->runFrame();
    EXPECT_EQ(*denied, (std::vector<std::string>{CAMERA}));
}

TEST_F(PermissionTest, ARequestWithoutAnswerNeverPosts) {
    // Asks the device but registers no callback, so the answer given below has no way to the bus.
    AndroidPermissionMgr::requestPermission(CAMERA);
    EXPECT_EQ(device->permissionRequests(), (std::vector<std::string>{CAMERA}));
    device->answerPermission(CAMERA, Answer::Denied);
    player->runFrame();
    EXPECT_TRUE(denied->empty());
    // Takes the device away: the test for a grant then answers false, and a request is logged
    // instead of failing.
    android::ScriptedDevice::install(nullptr);
    EXPECT_FALSE(AndroidPermissionMgr::hasPermissionByType(CAMERA));
    AndroidPermissionMgr::requestPermissionCallBack(CAMERA);
    EXPECT_TRUE(logged("permission request without an Android runtime"));
}

TEST_F(PermissionTest, ScriptsAskAndHearTheAnswer) {
    BoundLua lua({CoreBindings::queue, PlatformBindings::queue});
    // The event name is written out as a script would write it and has to match
    // AndroidPermissionMgr::DENIED. The handler's second argument is the permission name.
    lua.run(R"(
        heard = "none"
        MsgUtil.addEventListener("Permission_Request_PermissionDenied", nil, function(_, p) heard = p end)
        AndroidPermissionMgr.requestPermissionCallBack("android.permission.CAMERA")
        AndroidPermissionMgr.requestPermission("android.permission.RECORD_AUDIO")
    )");
    device->answerPermission(CAMERA, Answer::Denied);
    // The answer reaches the script's handler during this frame; before it, heard is still "none".
    player->runFrame();
    lua.check({{"heard", CAMERA}, {"AndroidPermissionMgr.hasPermissionByType('android.permission.CAMERA')", "false"}});
    // Granted on the device itself, without answering the open request, and visible to the script
    // without another frame.
    device->grant(MIC);
    lua.check({{"AndroidPermissionMgr.hasPermissionByType('android.permission.RECORD_AUDIO')", "true"}});
}
