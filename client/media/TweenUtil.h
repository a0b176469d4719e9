#pragma once
// The tween engine; tweens arrive with the media work.
class TweenUtil {
public:
    /// Advances every tween; called after every frame with 0.
    static void onEnterFrame(float deltaTime);
    static int& frames();
};
