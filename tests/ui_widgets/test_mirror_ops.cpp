// The mirror-effect operations the sprite and texture images share, from real Lua: nothing
// before the first show, then the reflection's settings; kept reset for the pool, gone with
// the widget.
#include <gtest/gtest.h>

#include "../ui_widgets2/ScriptFixture.h"
#include "WidgetFixture.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/TextureImage.h"

namespace {

using namespace engine;

// Runs the same Lua calls against a widget class given by name and checks the reflection they
// leave on the C++ side. check makes the widget as the Lua global w, global hands that same object
// back as a shared_ptr, and the assertions read the component behind mirrorEff. The steps build on
// each other: the pointer taken after the first show is reused through hide, show and the pool
// reset, and is not read again once the widget is disposed.
class MirrorOpsTest : public ScriptFixture<WidgetFixture> {
protected:
    template <class W>
    std::shared_ptr<W> global(const std::string& name) {
        // callGlobal calls a function by name, so the expression is wrapped in one; __w is
        // redefined on each call.
        lua->run("function __w() return " + name + " end");
        return lua->st->callGlobal<std::shared_ptr<W>>("__w");
    }
    template <class W>
    void check(const std::string& cls) {
        SCOPED_TRACE(cls);
        lua->run("w = " + cls + ".new(root)\n"
                 "w:setMirrorEffStartColor(255, 0, 0, 255)\n"  // before the first show: nothing
                 "w:hideMirrorEff()");
        auto w = global<W>("w");
        EXPECT_EQ(w->mirrorEff().get(), nullptr);
        lua->run(R"(
            w:showMirrorEff(300, 10)
            w:setMirrorEffStartColor(255, 0, 0, 51)
            w:setMirrorEffEndColor(0, 0, 255, 0)
            w:setMirrorEffLeftTopOffset(1, 2)
            w:setMirrorEffRightTopOffset(3, 4)
            w:setMirrorEffRightBottomOffset(5, 6)
            w:setMirrorEffLeftBottomOffset(7, 8)
        )");
        UIMirrorReflection* m = w->mirrorEff().get();
        // A failed ASSERT leaves only check, so the other class is still tested.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->sceneObject(), w->mainContent());
        EXPECT_TRUE(m->enabled());
        EXPECT_FLOAT_EQ(m->height(), 300);
        EXPECT_FLOAT_EQ(m->spacing(), 10);
        // Script channels run from 0 to 255 and are stored as fractions: 51 / 255 = 0.2.
        EXPECT_EQ(m->startColor(), (Color{1, 0, 0, 0.2f}));
        EXPECT_EQ(m->endColor(), (Color{0, 0, 1, 0}));
        EXPECT_EQ(m->leftTopOffset(), (Vector3{1, 2, 0}));
        EXPECT_EQ(m->rightTopOffset(), (Vector3{3, 4, 0}));
        EXPECT_EQ(m->rightBottomOffset(), (Vector3{5, 6, 0}));
        EXPECT_EQ(m->leftBottomOffset(), (Vector3{7, 8, 0}));
        lua->run("w:hideMirrorEff()");
        EXPECT_FALSE(m->enabled());
        lua->run("w:showMirrorEff()");
        EXPECT_TRUE(m->enabled());
        w->doWhenReturnPool();
        EXPECT_EQ(w->mirrorEff().get(), m);  // kept, reset and off
        EXPECT_FALSE(m->enabled());
        // The reset replaces the 300 set by the script with 500.
        EXPECT_FLOAT_EQ(m->height(), 500);
        w->dispose();
        EXPECT_EQ(w->mirrorEff().get(), nullptr);
    }
};

TEST_F(MirrorOpsTest, SpriteAndTextureImagesOfferTheSameMirrorOperations) {
    check<AtlasImage>("AtlasImage");
    check<TextureImage>("TextureImage");
}

}  // namespace
