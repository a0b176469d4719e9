/*
 * Gives camera tests a ready rig and the means to drive and watch it. Set-up adds camera rows to
 * the scene fixture's tables, fixes the screen size, then initialises the shared CameraControl and
 * keeps it and the main camera for the tests. Tests move time with camFrame, collect posted events
 * through listen and place occluders with wall. Listeners write into lists owned by the fixture,
 * so tear-down removes them before the base class cleans up.
 */
#pragma once
// The camera rig as the start-up builds it ("camRoot" > "camRoot2" > "Main Camera"), with
// bound scripts, scene rows carrying camera set-ups and camera-action rows, on a screen
// of 1080 x 2400 pixels. `camFrame` runs one frame with the timer tick.
#include <any>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "engine/BoxCollider.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "scene/camera/CameraActionController.h"
#include "scene/camera/CameraControl.h"
#include "scene/camera/CameraViewHandle.h"

class CameraFixture : public SceneFixture {
protected:
    // The existing scene rows are fetched first and extended, so ids such as 1001 stay usable. The
    // action table is replaced as a whole, so only the ids listed here have rows.
    static constexpr const char* kCameraTables = R"lua(
local rows = package.preload["tb_scene"]()
rows[2001] = { sceneResId = "town", perFieldOfView = 40, camType = 0, lookPos = { 100, 200, 300 },
  camOffsetVec = { 0, 2, 0 }, mainCamCullingMask = { 0, 8 }, titleMinAngle = 10, titleMaxAngle = 60,
  panMinAngle = 0, panMaxAngle = 360, canDrag = 1, perMinDis = 5, perMaxDis = 50, panAngle = 45,
  titleAngle = 30, perDistance = 20, nearClipPlane = 0.5, farClipPlane = 200 }
rows[2002] = { sceneResId = "town", camType = 1, orthoSize = 15 }
package.preload["tb_scene"] = function() return rows end
package.preload["tb_camera_action"] = function() return {
  [3] = { countTime = 60, useTime = 3, delayUseTime = 0 },
  [4] = { countTime = 90, useTime = 4, delayUseTime = 0 },
  [5] = { countTime = 60, useTime = 5, delayUseTime = 0 },
  [6] = { countTime = 60, useTime = 6, delayUseTime = 0 },
  [20] = { countTime = 60, useTime = 30, delayUseTime = 15, startView = 40, endView = 60 },
  [30] = { countTime = 60, useTime = 30, delayUseTime = 0, shakeGapLenH = 20, shakeGapLenV = 10 },
  [31] = { countTime = 60, useTime = 30, delayUseTime = 0, posType = 1, shakeGapLenH = 20, shakeGapLenV = 10 },
  [40] = { countTime = 60, useTime = 0, delayUseTime = 0, startView = 40, endView = 60 },
} end
)lua";

    void SetUp() override {
        SceneFixture::SetUp();
        // The tables must be in place before the control is initialised and before a test asks for
        // a row.
        lua(kCameraTables);
        engine::Screen::setSize(1080, 2400);
        cc = CameraControl::Instance();
        ASSERT_NE(cc, nullptr);
        cc->init();
        cam = GlobalVar::mainCamera();
        ASSERT_TRUE(cam);
    }
    void TearDown() override {
        for (auto& k : keys) MsgUtil::removeEventListener(k.first, k.second);
        SceneFixture::TearDown();
    }
    /// Counts the posts of an event, keeping their payloads.
    std::vector<std::any>& listen(const std::string& name) {
        // The returned reference and the one in the listener stay valid when more names are added,
        // because std::map does not move its elements.
        auto& list = posted[name];
        keys.emplace_back(name, MsgUtil::addEventListener(name, funcDelegate([&list](const std::any& a) { list.push_back(a); })));
        return list;
    }
    void camFrame() {
        // The player's frame runs first, then the frame timers, so timers see the state that this
        // frame produced.
        player->runFrame();
        FrameTimerManager::getInstance()->frameHandle();
    }
    CameraViewHandle& handle() { return *cc->cameraViewHandle(); }
    /// A box on the occluder layer.
    static std::shared_ptr<engine::SceneObject> wall(const engine::Vector3& at, const engine::Vector3& size) {
        auto o = engine::SceneObject::create("wall");
        o->setLayer(8);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }

    CameraControl* cc = nullptr;
    std::shared_ptr<engine::Camera> cam;
    std::map<std::string, std::vector<std::any>> posted;
    std::vector<std::pair<std::string, int32_t>> keys;
};
