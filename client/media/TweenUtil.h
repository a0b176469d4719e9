#pragma once
// The tween engine. Tweens arrive with the media work; what the widgets ask of it so far is
// recorded: stopping an object's tween and queueing alpha steps on a widget, which marks the
// widget as tweening until its tween is stopped.
#include <string>
#include <vector>

class IPoolable;
namespace engine {
class SceneObject;
}

class TweenUtil {
public:
    /// One request the engine was given.
    struct Call {
        std::string kind;  // "alpha" or "stop"
        engine::SceneObject* object = nullptr;
        float time = 0, delay = 0, alphaChangeValue = 0, offect = 0;
        bool bChangeStart = false;
        bool resetAlpha = false;
    };

    static TweenUtil* getInstance();
    /// Advances every tween; called after every frame with 0.
    static void onEnterFrame(float deltaTime);
    static int& frames();

    /// Removes the object's tween (its widget stops tweening); alpha stays unless reset.
    void stop(engine::SceneObject* object, bool resetAlpha = false);
    /// Queues an alpha step on the widget's tween and marks the widget as tweening; nothing
    /// for a null widget.
    void addTweenTargetAlpha(IPoolable* component, engine::SceneObject* object, float time, float delay,
                             float alphaChangeValue, bool bChangeStart, float offect);

    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
    int frames_ = 0;
};
