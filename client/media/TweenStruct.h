#pragma once
// One tween record: the transform it drives, the widget whose alpha it fades, when it was
// created and its steps in the order they were added.
#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "media/TweenStateStruct.h"

class SimpleComponent;

struct TweenStruct {
    /// The driven transform; when it was destroyed while `content` lives, `content`'s
    /// transform (a replacement, e.g. a rect transform) is taken instead.
    engine::Transform* tf();
    void setTf(engine::Transform* t);
    std::shared_ptr<engine::SceneObject> content;
    SimpleComponent* component = nullptr;
    float startTime = 0;
    bool isRectTf = false;
    std::vector<TweenStateStruct*> states;
    /// In the idle list (a record given back twice is ignored).
    bool idle = false;

    /// The target alpha of the step that ends last, written to the pooled widget.
    void resetAlpha();
    /// Lowers the widget's tweening flag and forgets everything but the steps' storage.
    void setNull();

private:
    std::shared_ptr<engine::Transform> tf_;
};
