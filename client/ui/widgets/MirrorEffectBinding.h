/*
 * Gives image widgets one shared list of mirror-effect methods for Lua. Each lambda forwards to
 * the MirrorEffect of the widget it is called on, and the two show forms also pass mainContent(),
 * the object on which the component is made at the first show.
 */
#pragma once
// The ten mirror-effect operations of an image widget (W has `mirrorEff()` and `content`)
// for the scripts, added to the widget's class binder.
#include "ui/widgets/MirrorEffect.h"

// The caller names W, and Binder is deduced from the argument. A widget without mirrorEff() or
// mainContent() fails to compile here.
template <class W, class Binder>
Binder& bindMirrorEffect(Binder& b) {
    // Returns the result of the last method() call, so the caller can go on chaining.
    return b.method("showMirrorEff", [](W& w) { w.mirrorEff().showMirrorEff(w.mainContent()); })
        .method("showMirrorEff",
                [](W& w, float h, float sp) { w.mirrorEff().showMirrorEff(w.mainContent(), h, sp); })
        .method("hideMirrorEff", [](W& w) { w.mirrorEff().hideMirrorEff(); })
        .method("setMirrorEffStartColor",
                [](W& w, float r, float g, float bl, float a) { w.mirrorEff().setMirrorEffStartColor(r, g, bl, a); })
        .method("setMirrorEffEndColor",
                [](W& w, float r, float g, float bl, float a) { w.mirrorEff().setMirrorEffEndColor(r, g, bl, a); })
        .method("setMirrorEffLeftTopOffset", [](W& w, float x, float y) { w.mirrorEff().setMirrorEffLeftTopOffset(x, y); })
        .method("setMirrorEffRightTopOffset",
                [](W& w, float x, float y) { w.mirrorEff().setMirrorEffRightTopOffset(x, y); })
        .method("setMirrorEffRightBottomOffset",
                [](W& w, float x, float y) { w.mirrorEff().setMirrorEffRightBottomOffset(x, y); })
        .method("setMirrorEffLeftBottomOffset",
                [](W& w, float x, float y) { w.mirrorEff().setMirrorEffLeftBottomOffset(x, y); });
}
