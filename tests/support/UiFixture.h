#pragma once
// The interface rows of the start-up scene graph ("UI Root", "UICamera", "uiContainer",
// "EventSystem") on a 720 x 1280 screen, a player on a manual clock, and the fixture font.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs after every frame of `frame` (the start-up component's per-frame work).
    virtual void afterFrame() {}

    /// The fixture font (ASCII and a few CJK characters), loaded once per test.
    std::shared_ptr<engine::Font> font();
    /// Runs one frame, the clock moved by `seconds` first.
    void frame(double seconds = 1.0 / 60);
    /// The screen point of a local point of an object's rectangle.
    engine::Vector2 screenPointOf(engine::SceneObject& obj, engine::Vector2 local = {0, 0});
    /// Injects a touch down at the point and runs a frame.
    void touchDown(engine::Vector2 p, int finger = 0);
    void touchMove(engine::Vector2 p, int finger = 0);
    void touchUp(engine::Vector2 p, int finger = 0);

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::shared_ptr<engine::SceneObject> uiRoot, uiCamera, uiContainer, eventSystem;
    std::shared_ptr<engine::Camera> camera;
    std::shared_ptr<engine::Canvas> canvas;

private:
    std::shared_ptr<engine::Font> font_;
};
