#pragma once
// The mirror-reflection effect of an image widget's content: made on first show, kept
// (reset and disabled) for the pool, destroyed with the widget. Its setters do nothing
// before the first show.
#include <memory>

#include "ui/widgets/UIMirrorReflection.h"

namespace engine {
class SceneObject;
}

class MirrorEffect {
public:
    /// Adds the reflection to `content` when missing and enables it.
    void showMirrorEff(engine::SceneObject* content);
    /// The same, then its height and spacing.
    void showMirrorEff(engine::SceneObject* content, float mirrorHight, float mirrorSpace);
    void hideMirrorEff();
    /// Channels in 0..255.
    void setMirrorEffStartColor(float r, float g, float b, float a);
    void setMirrorEffEndColor(float r, float g, float b, float a);
    void setMirrorEffLeftTopOffset(float ox, float oy);
    void setMirrorEffRightTopOffset(float ox, float oy);
    void setMirrorEffRightBottomOffset(float ox, float oy);
    void setMirrorEffLeftBottomOffset(float ox, float oy);
    /// Back to the defaults and disabled, kept.
    void reset();
    void destroy();
    UIMirrorReflection* get() const { return comp_.get(); }

private:
    std::shared_ptr<UIMirrorReflection> comp_;
};
