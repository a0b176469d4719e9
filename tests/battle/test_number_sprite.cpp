// Floating combat texts as rows of number sprites and labels: the pieces each source and
// number type gives, the digits of large and damaged numbers, the layout centred on the
// origin, the word background, alpha, facing the camera, disposal and the factory's form.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/BattleBindings.h"
#include "battle/FlyNumSprite.h"
#include "battle/NumberSprite.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui_widgets/AtlasFixture.h"

namespace {

// Checks combat texts in two stages: addActType, addNum, addSkillImg and addSkillContent queue
// pieces, and buildNums turns them into child widgets. The tests read pieces() before building,
// because building empties it, and built(), row() and background() afterwards. Layout tests load
// their atlas first, since a sprite has its size at once only when the atlas is there. The last
// test goes through Lua and the pool and gets a single FlyNumSprite from the factory. Sprites and
// atlas holders share the keep list, which outlives the locals of a test.
class NumberSpriteTest : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        serve("/uiatlas/number.ab", "number");
        serve("/uiatlas/fight_atlas_1.ab", "fight_atlas_1");
        PoolManager::registPoolableType(FlyNumSprite::kPoolType, 100);
    }
    void TearDown() override {
        // These objects were made on uiContainer, so they are released before the base fixture
        // tears down.
        keep.clear();
        AtlasFixture::TearDown();
    }
    /// Loads the atlas once, so that later sprites of it show (and size) at once.
    void preload(const std::string& atlas, const std::string& sprite) {
        auto a = UIComponent::make<AtlasImage>(uiContainer.get());
        a->setAltas(atlas, sprite);
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on and
        // its size checks then fail as well, so look at this message first.
        ASSERT_TRUE(pump([&] { return a->bLoadedState(); })) << atlas;
        // Holding the image keeps a user of the atlas alive for the rest of the test.
        keep.push_back(a);
    }
    // Makes an empty text under uiContainer. The list owns it too, so it stays until TearDown even
    // when the test's own pointer goes out of scope inside a loop.
    std::shared_ptr<NumberSprite> text() {
        auto n = std::make_shared<NumberSprite>(uiContainer.get());
        keep.push_back(n);
        return n;
    }
    // Gives one string per queued piece, in order. A piece with text becomes "name|text", so a
    // label that slipped into a digit row would make the comparison fail.
    static std::vector<std::string> names(const NumberSprite& n) {
        std::vector<std::string> out;
        for (const auto& p : n.pieces()) out.push_back(p.spiteName + (p.content.empty() ? "" : "|" + p.content));
        return out;
    }
    std::vector<std::shared_ptr<DisplayObject>> keep;
};

TEST_F(NumberSpriteTest, EachSourceAndTypeGivesItsSignsWordsAndDigits) {
    struct Case {
        const char* name;
        int source, type;
        double n;
        std::vector<std::string> pieces;
    };
    // The order within a row is word, sign, digits. The number's own sign has no effect: -1205
    // gives the sign piece 11 and then 1, 2, 0, 5. 0.7 has no whole part and leaves the sign
    // alone, while 1e14 gives the sign, a 1 and fourteen zeros, 16 pieces in all.
    const Case cases[] = {
        {"critical 1500", 5, 0, 1500,
         {"xui_bj_word_0", "xui_bj_number_11", "xui_bj_number_1", "xui_bj_number_5", "xui_bj_number_0", "xui_bj_number_0"}},
        {"heal 30", 4, 3, 30, {"xui_zl_number_12", "xui_zl_number_3", "xui_zl_number_0"}},
        {"plain damage, sign dropped", 1, 0, -1205,
         {"xui_sh_number_11", "xui_sh_number_1", "xui_sh_number_2", "xui_sh_number_0", "xui_sh_number_5"}},
        {"absorbed", 1, 5, 7, {"xui_xs_word_0", "xui_xs_number_12", "xui_xs_number_7"}},
        {"restrained", 1, 6, 9, {"xui_bk_word_0", "xui_sb_number_11", "xui_sb_number_9"}},
        {"damage type 1 shows nothing", 1, 1, 50, {}},
        {"damage type 3 shows nothing", 1, 3, 50, {}},
        {"an unknown source", 9, 0, 50, {}},
        {"below 1: no digit", 4, 0, 0.7, {"xui_zl_number_12"}},
        {"10^14: its own digits", 4, 0, 1e14,
         {"xui_zl_number_12", "xui_zl_number_1", "xui_zl_number_0", "xui_zl_number_0", "xui_zl_number_0",
          "xui_zl_number_0", "xui_zl_number_0", "xui_zl_number_0", "xui_zl_number_0", "xui_zl_number_0",
          "xui_zl_number_0", "xui_zl_number_0", "xui_zl_number_0", "xui_zl_number_0", "xui_zl_number_0",
          "xui_zl_number_0"}},
        {"NaN: no digit", 4, 0, std::numeric_limits<double>::quiet_NaN(), {"xui_zl_number_12"}},
        {"infinity: no digit", 4, 0, std::numeric_limits<double>::infinity(), {"xui_zl_number_12"}},
    };
    for (const auto& c : cases) {
        auto n = text();
        // The word and sign must be queued before the number, because pieces stay in the order of
        // the calls. Both calls take the source and type, so a pair that shows nothing has to be
        // refused by each of them.
        n->addActType(c.source, c.type);
        n->addNum(c.source, c.type, c.n);
        EXPECT_EQ(names(*n), c.pieces) << c.name;
        for (const auto& p : n->pieces()) {
            EXPECT_EQ(p.atlas, "number") << c.name;
            EXPECT_EQ(p.offsetX, -5) << c.name;
        }
    }
    // Past the 64-bit range the digits are those of its maximum.
    auto huge = text();
    // Without addActType there is no sign, so the 19 pieces are exactly the digits of
    // 9223372036854775807, which starts with 9 and ends with 7.
    huge->addNum(5, 0, 1e300);
    ASSERT_EQ(huge->pieces().size(), 19u);
    EXPECT_EQ(huge->pieces().front().spiteName, "xui_bj_number_9");
    EXPECT_EQ(huge->pieces().back().spiteName, "xui_bj_number_7");
}

TEST_F(NumberSpriteTest, TheRowIsLaidOutLeftToRightAndCentred) {
    // The positions below are sums of real sprite widths, which are known during buildNums only if
    // the atlas has been loaded.
    preload("number", "xui_bj_number_0");
    auto n = text();
    n->addActType(5, 0);
    n->addNum(5, 0, 12);
    n->buildNums();
    EXPECT_TRUE(n->pieces().empty());
    ASSERT_EQ(n->built().size(), 4u);
    // Word 30 wide, minus 8, digits 10, each overlapping the next by 5.
    const float xs[] = {0, 25, 28, 33};
    // Each x is the previous x plus the previous width minus 5: 0, then 0 + 30 - 5 = 25, 25 + 8 -
    // 5 = 28 and 28 + 10 - 5 = 33.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(n->built()[i]->posX(), xs[i]) << i;
        EXPECT_EQ(n->built()[i]->name(), i == 0 ? "xui_bj_word_0" : n->built()[i]->name());
    }
    ASSERT_TRUE(n->row());
    // The overlap is taken off after the last digit too, so the width is 33 + 10 - 5 = 38 and the
    // row moves left by half of it.
    EXPECT_FLOAT_EQ(n->row()->transform().localPosition().x, -19) << "38 wide";
    EXPECT_FALSE(n->background()) << "no label, no background";

    auto w = text();
    w->addSkillImg("number", "icon", 96, 20);
    w->buildNums();
    EXPECT_EQ(w->built()[0]->width(), 96);
    // An image is followed by a gap of 5 instead of an overlap, so 96 becomes 101. The half is a
    // whole number, 50 and not 50.5.
    EXPECT_FLOAT_EQ(w->row()->transform().localPosition().x, -50) << "101 wide";
    auto empty = text();
    // Source 1 with type 1 queues no piece, so buildNums has nothing to lay out and must not
    // create a row or a background.
    empty->addActType(1, 1);
    empty->buildNums();
    EXPECT_FALSE(empty->row());
    EXPECT_FALSE(empty->background());
}

TEST_F(NumberSpriteTest, WordLabelsGetTheirLookAndABackground) {
    preload("number", "icon");
    preload("fight_atlas_1", "ui_zd_widget_015");
    auto buff = text();
    buff->addSkillImg("number", "icon", 20, 20);
    // The second argument picks the look. 1 gives this label colour and background 017; 0, used
    // further down, gives another colour and background 015.
    buff->addSkillContent("Stun", 1);
    buff->buildNums();
    ASSERT_EQ(buff->built().size(), 2u);
    auto* label = dynamic_cast<TextField*>(buff->built()[1].get());
    ASSERT_TRUE(label);
    // The icon is 20 wide and the gap after it is 5.
    EXPECT_FLOAT_EQ(label->posX(), 25);
    EXPECT_EQ(label->colorStr(), "4294963094");
    EXPECT_EQ(label->effectColorStr(), std::optional<std::string>("4288891665"));
    EXPECT_EQ(label->effectStyle(), 2);
    EXPECT_EQ(label->horizontalOverflow(), 1);
    // The background of this look starts at x = 10 and ends where the label ends, so its width is
    // that right edge minus 10. Its height is that of the taller of icon and label. The label's
    // size depends on the font, so it is read from the widget and not written as a number.
    const int32_t x = 25 + label->width();
    const int32_t h = std::max(20, label->height());
    ASSERT_TRUE(buff->background());
    EXPECT_EQ(buff->background()->spiteName(), "ui_zd_widget_017");
    EXPECT_FLOAT_EQ(buff->background()->posX(), 10);
    EXPECT_EQ(buff->background()->width(), x - 10);
    EXPECT_EQ(buff->background()->height(), h);
    EXPECT_EQ(buff->background()->type(), 1) << "sliced";
    // Index 0 puts the background ahead of its siblings although it can be sized only after they
    // have been laid out.
    EXPECT_EQ(buff->background()->siblingIndex(), 0);

    auto skill = text();
    skill->addSkillContent("Slash", 0);
    skill->buildNums();
    auto* word = dynamic_cast<TextField*>(skill->built()[0].get());
    ASSERT_TRUE(word && skill->background());
    EXPECT_EQ(word->colorStr(), "4294375158");
    EXPECT_EQ(skill->background()->spiteName(), "ui_zd_widget_015");
    // This look adds a fixed margin around the word, 50 in width and 10 in height, instead of
    // spanning from a fixed left edge.
    EXPECT_EQ(skill->background()->width(), word->width() + 50);
    EXPECT_EQ(skill->background()->height(), word->height() + 10);
}

TEST_F(NumberSpriteTest, AlphaFacingTheCameraAndDisposal) {
    preload("number", "icon");
    auto n = text();
    n->addSkillImg("number", "icon", 20, 20);
    n->addSkillContent("Stun", 0);
    n->buildNums();
    // Alpha above 1 is held at 1, and the value reaches the background as well as the pieces.
    n->setAlpha(1.5f);
    EXPECT_FLOAT_EQ(n->built()[0]->alpha(), 1);
    EXPECT_FLOAT_EQ(n->background()->alpha(), 1);
    n->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(n->built()[1]->alpha(), 0.25f);

    // Out of the game nothing turns; in it the text takes the main camera's rotation.
    auto camObj = engine::SceneObject::create("Main Camera");
    GlobalVar::v()._mainCamera = camObj->addComponent<engine::Camera>();
    camObj->transform().setRotation(engine::Quaternion::euler({30, 45, 0}));
    // A piece gets a turn of its own, so that the check after the second faceCam can show that
    // facing the camera also sets the pieces back to no local rotation.
    n->built()[0]->setRot(0, 0, 90);
    n->faceCam();
    EXPECT_NEAR(engine::Quaternion::angle(n->mainContent()->transform().rotation(), engine::Quaternion::identity()), 0, 1e-3);
    GlobalVar::v().isInGame = 1;
    n->faceCam();
    EXPECT_NEAR(engine::Quaternion::angle(n->mainContent()->transform().rotation(), camObj->transform().rotation()), 0, 1e-3);
    EXPECT_NEAR(engine::Quaternion::angle(n->built()[0]->mainContent()->transform().localRotation(),
                                          engine::Quaternion::identity()),
                0, 1e-3);

    // The piece is held here because dispose empties built(), and its disposed state could not be
    // asked for afterwards.
    auto piece = n->built()[0];
    auto row = n->row()->shared_from_this();
    n->dispose();
    EXPECT_TRUE(piece->disposed());
    EXPECT_TRUE(n->built().empty());
    EXPECT_FALSE(n->background());
    EXPECT_TRUE(n->disposed());
    // The game flag and the camera are still set at this point, so the call gets past those
    // conditions and it is the disposed state that has to stop it.
    n->faceCam();  // disposed: nothing
    // GlobalVar is shared, so the flag and the camera are put back for whatever test runs next.
    GlobalVar::v().isInGame = 0;
    GlobalVar::v()._mainCamera.reset();
}

TEST_F(NumberSpriteTest, TheFactoryFormReusesPooledSpritesFromLua) {
    preload("number", "icon");
    BoundLua lua({EngineBindings::queue, WidgetBindings::queue, BattleBindings::queue});
    lua.run("root = SceneObject.find('UI Root/uiContainer')");
    // A width and height of 0 leave the sprite at its image's size, here 10 by 12. The 5 and 6 are
    // its position.
    lua.run("sp = UICreate.createFlyNumSp(root, 'number', 'xui_bj_number_1', 5, 6, 0, 0)");
    lua.check({{"sp.width", "10"}, {"sp.height", "12"}, {"sp.posX", "5.0"}, {"sp.mainContent.name", "FlyNumSprite"}});
    // Given back to the pool, the same sprite comes out again under its own type.
    lua_getglobal(lua.st->L(), "sp");
    // Index -1 is the value just pushed by lua_getglobal. The returned pointer shares the object
    // with Lua, which lets the test compare identity after the pool round trip.
    auto sp = luabind::lockObject<FlyNumSprite>(lua.st->L(), -1);
    lua_pop(lua.st->L(), 1);
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->getPoolType(), "FlyNumSprite");
    ASSERT_TRUE(PoolManager::returnPoolObject(sp));
    frame();
    auto again = UICreate::createFlyNumSp(uiContainer.get(), "number", "icon", 0, 0, 30, 40);
    // The same object must come back, and with the new size of 30 by 40: nothing of its earlier 10
    // by 12 may remain.
    EXPECT_EQ(again, sp);
    EXPECT_EQ(again->width(), 30);
    EXPECT_EQ(again->height(), 40);
    // Constructing the sprite directly from Lua bypasses the factory and must still give the same
    // node name.
    lua.run("own = FlyNumSprite(root)");
    EXPECT_EQ(lua.text("own.mainContent.name"), "FlyNumSprite");
}

}  // namespace
