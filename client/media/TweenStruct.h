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
    engine::Transform* tf() { return engine::alive(tf_) ? tf_.get() : replacementTf(); }
    void setTf(engine::Transform* t);
    /// Asks the memory for what a pass reads of the record: the transform and the steps.
    void prefetch() const {
        __builtin_prefetch(tf_.get());
        __builtin_prefetch(reinterpret_cast<const char*>(tf_.get()) + 64);
        for (const TweenStateStruct* s : states) {
            __builtin_prefetch(s);
            __builtin_prefetch(reinterpret_cast<const char*>(s) + 64);
        }
    }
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
    /// tf() once the driven transform is gone: `content`'s transform, or null.
    engine::Transform* replacementTf();

    std::shared_ptr<engine::Transform> tf_;
};
