// Utils over engine objects: ground rays on box colliders, object lookups and paths, point
// tests, layers, lightmap unloads, material properties on the renderers' own instances and
// shader swaps with petrification and its undo.
#include <gtest/gtest.h>

#include "UtilFixture.h"
#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AssetBundle.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/LightmapSettings.h"
#include "engine/Material.h"
#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "luabind/LuaValueRef.h"
#include "resources/ShaderLoadParam.h"
#include "resources/ShaderMananger.h"

namespace {

using engine::Material;
using engine::SceneObject;
using engine::Shader;
using engine::Vector3;

/// The shader registry over the test bundle.
class TestShaders : public ShaderLoadParam {
public:
    // The bundle is taken over in the constructor, so the registry already has its shaders when a
    // test hands it to ShaderMananger.
    TestShaders() { takeBundle(engine::AssetBundle::loadFromFile(std::string(RPG_COREUTIL_BUNDLES) + "/shaders.ab")); }
};

// Provides small builders for the scenes: a floor with its surface at height zero, materials known
// by their shader name, and renderers of either kind. Objects made in a test stay in the scene
// until TearDown destroys the roots.
class UtilsSceneTest : public UtilFixture {
protected:
    void TearDown() override {
        // The scene goes first, while everything the base fixture set up is still there; leftover
        // roots would otherwise be seen by the next test.
        engine::SceneObject::destroyAllRoots();
        UtilFixture::TearDown();
    }
    static std::shared_ptr<SceneObject> ground(int layer) {
        auto g = SceneObject::create("ground");
        g->setLayer(layer);
        auto box = g->addComponent<engine::BoxCollider>();
        // A box of height 1 centred at -0.5 has its top face at y = 0 and its bottom at -1. It
        // reaches 50 units to each side, so the test points lie well inside it.
        box->setCenter({0, -0.5f, 0});
        box->setSize({100, 1, 100});
        return g;
    }
    // Each call makes a new material with a new shader object, so two mat("Hero") share only the
    // name. Selection by shader must therefore go by name.
    static std::shared_ptr<Material> mat(const std::string& shader) {
        return std::make_shared<Material>(std::make_shared<Shader>(shader));
    }
    template <class R>
    static std::shared_ptr<R> renderer(SceneObject& o, std::vector<std::shared_ptr<Material>> mats) {
        auto r = o.addComponent<R>();
        // These are the shared materials; materials() later hands out the renderer's own
        // instances, which is what the property tests rely on.
        r->setSharedMaterials(std::move(mats));
        return r;
    }
};

TEST_F(UtilsSceneTest, GroundRaysHitLayerEightOnly) {
    const Vector3 p{1, 3, 1};
    // The three forms report a miss differently: this one gives a fixed very low number, the next
    // gives back the height passed in, and the third returns false and leaves the output
    // untouched.
    EXPECT_FLOAT_EQ(Utils::GetGroundY3(p, 0.1f, 100, 5), -9999999.0f);
    EXPECT_FLOAT_EQ(Utils::GetGroundY(p, 0.1f, 100, 5), 3);
    float rs = 42;
    EXPECT_FALSE(Utils::GetGroundY2(p, rs, 0.1f, 100, 5));
    EXPECT_FLOAT_EQ(rs, 42);
    auto other = ground(0);
    EXPECT_FLOAT_EQ(Utils::GetGroundY3(p, 0.1f, 100, 5), -9999999.0f) << "a collider on another layer is not ground";
    // Removed at once, so this collider cannot take part in the ray tests that follow.
    SceneObject::destroyImmediate(other.get());
    auto g = ground(8);
    // The surface height 0 plus the offset of 0.1.
    EXPECT_FLOAT_EQ(Utils::GetGroundY(p, 0.1f, 100, 5), 0.1f);
    EXPECT_FLOAT_EQ(Utils::GetGroundY3(p, 0, 100, 5), 0);
    // The point is below the floor, but the ray starts 5 higher, at 3, and so still meets the top
    // face.
    EXPECT_TRUE(Utils::GetGroundY2({1, -2, 1}, rs, 0, 100, 5));
    EXPECT_FLOAT_EQ(rs, 0);
    // Here the raised start is -5, under the box bottom at -1, so the downward ray misses and the
    // input height comes back.
    EXPECT_FLOAT_EQ(Utils::GetGroundY({1, -10, 1}, 0, 100, 5), -10) << "raised by 5 the ray starts below the ground";
    EXPECT_EQ(Utils::GetGround(p, 0, 100), (Vector3{1, 0, 1}));
    auto hero = SceneObject::create("hero");
    hero->transform().setPosition({2, 7, 2});
    Utils::SetGroundPostion(hero.get());
    // The hero drops from 7 to the surface and is left 0.03 above it.
    EXPECT_FLOAT_EQ(hero->transform().position().y, 0.03f);
    // A null object must be accepted without a crash.
    Utils::SetGroundPostion(nullptr);

    // Fixes the screen size so that the pixel (640, 360) is the exact centre, whatever the tests
    // run on.
    engine::Screen::setSize(1280, 720);
    auto camObj = SceneObject::create("MainCamera");
    camObj->transform().setPosition({0, 10, 0});
    // A turn of 90 degrees about x points the camera straight down, so the centre ray meets the
    // floor below it.
    camObj->transform().setRotation(engine::Quaternion::euler(90, 0, 0));
    // The screen point form takes no camera argument and uses this global one, so it must be set
    // first.
    GlobalVar::v()._mainCamera = camObj->addComponent<engine::Camera>();
    Vector3 hit{9, 9, 9};
    // The last argument is a layer mask, not a layer number: 1 is the bit of layer 0, while 256 is
    // 1 << 8, the floor's layer. On a miss the output vector keeps its old value.
    EXPECT_FALSE(Utils::GetGroundByScreenPoint({640, 360, 0}, hit, 100, 1));
    EXPECT_EQ(hit, (Vector3{9, 9, 9}));
    ASSERT_TRUE(Utils::GetGroundByScreenPoint({640, 360, 0}, hit, 100, 256));
    // The hit comes out of a rotated ray, so a small tolerance is used where the straight rays
    // above allow tighter checks.
    EXPECT_NEAR(hit.y, 0, 1e-4);
}

TEST_F(UtilsSceneTest, PathsPointTestsAndLookups) {
    auto a = SceneObject::create("A");
    auto b = SceneObject::create("B", a.get());
    auto c = SceneObject::create("C", b.get());
    EXPECT_EQ(Utils::GetGameObjectPath(c.get()), "/A/B/C");
    EXPECT_EQ(Utils::GetGameObjectPath(nullptr), std::nullopt);

    struct Case {
        float tx, ty;
        bool in;
    } points[] = {{10, 0, true}, {0, 10, true}, {5, 5, true}, {10.01f, 0, false}, {-0.01f, 5, false}};
    for (auto& p : points) EXPECT_EQ(Utils::RectIntersectPoint(0, 0, 10, 10, p.tx, p.ty), p.in) << p.tx << "," << p.ty;

    auto box = b->addComponent<engine::BoxCollider>();
    // Centred on x = 10 with width 2, the box covers 9 to 11 in x and -1 to 1 in y. The point (11,
    // 1) is thus its very corner and still counts, while 12 is outside.
    box->setSize({2, 2, 0.1f});
    b->transform().setPosition({10, 0, 0});
    EXPECT_TRUE(Utils::inBox(b.get(), 11, 1, 500, false)) << "depth is not tested";
    EXPECT_FALSE(Utils::inBox(b.get(), 12, 0, 0, false));
    // A has no collider of its own; only with the last flag set is the one on its child B used.
    EXPECT_FALSE(Utils::inBox(a.get(), 11, 1, 0, false));
    EXPECT_TRUE(Utils::inBox(a.get(), 11, 1, 0, true));
    EXPECT_TRUE(Utils::inBox2(b.get(), 10.5f, 0.5f, 9, 0, 0, 1, 1));
    EXPECT_FALSE(Utils::inBox2(nullptr, 0, 0, 0, 0, 0, 1, 1));

    auto anim = c->addComponent<engine::Animator>();
    ASSERT_EQ(Utils::getAnimator(a.get()), anim);
    EXPECT_FALSE(anim->applyRootMotion);
    EXPECT_EQ(Utils::getAnimation(a.get()), nullptr);
    // Switching C off hides its animator from the search although the component still exists. It
    // is switched on again for the lookups below.
    c->setActive(false);
    EXPECT_EQ(Utils::getAnimator(a.get()), nullptr) << "inactive descendants are not searched";
    c->setActive(true);
    auto legacy = c->addComponent<engine::Animation>();
    EXPECT_EQ(Utils::getAnimation(a.get()), legacy);
    Utils::DestroyComponent(c.get(), "Animation");
    // A frame is run before the check, so a removal that waits for the end of the frame is done by
    // then.
    player->runFrames(1);
    EXPECT_EQ(c->getComponent<engine::Animation>(), nullptr);
    EXPECT_TRUE(Utils::IsOpenScene("nowhere"));
}

TEST_F(UtilsSceneTest, LayersChangeOnTheWholeTreeAndUnknownNamesChangeNothing) {
    auto a = SceneObject::create("A");
    auto b = SceneObject::create("B", a.get());
    auto c = SceneObject::create("C", b.get());
    // C is inactive on purpose: ChangeLayer must reach it all the same, while ChangeRendererLayer
    // reaches it only when asked to.
    c->setActive(false);
    // "UI" is layer 5, which is why all three objects must read 5.
    Utils::ChangeLayer(a.get(), "UI");
    EXPECT_EQ(std::make_tuple(a->layer(), b->layer(), c->layer()), std::make_tuple(5, 5, 5));
    Utils::ChangeLayer(a.get(), "NoSuchLayer");
    EXPECT_EQ(std::make_tuple(a->layer(), b->layer(), c->layer()), std::make_tuple(5, 5, 5));
    EXPECT_FALSE(lines(engine::LogType::Warning).empty());

    // Empty material lists are enough, since it is the presence of a renderer that selects an
    // object here.
    renderer<engine::MeshRenderer>(*a, {});
    renderer<engine::MeshRenderer>(*b, {});
    renderer<engine::MeshRenderer>(*c, {});
    // The last flag decides on inactive objects: without it C keeps layer 5 from above, and the
    // next call, with it, moves C to 10.
    Utils::ChangeRendererLayer(a.get(), 9, false, true, false);
    EXPECT_EQ(std::make_tuple(a->layer(), b->layer(), c->layer()), std::make_tuple(9, 9, 5));
    Utils::ChangeRendererLayer(a.get(), 10, false, true, true);
    EXPECT_EQ(c->layer(), 10);
    Utils::ChangeRendererLayer(a.get(), 11, true, false, false);
    // With the first flag set instead of the second, A and B move to 11 and the inactive C stays
    // at 10.
    EXPECT_EQ(std::make_tuple(a->layer(), b->layer(), c->layer()), std::make_tuple(11, 11, 10));
}

TEST_F(UtilsSceneTest, LightmapsAndCameraCorners) {
    // The textures are told apart by name, since names are what the list of unloaded assets
    // records.
    auto tex = [](const char* n) {
        auto t = std::make_shared<engine::Texture2D>(1, 1);
        t->setName(n);
        return t;
    };
    auto one = std::make_shared<engine::LightmapData>(engine::LightmapData{tex("c0"), tex("d0"), nullptr});
    auto two = std::make_shared<engine::LightmapData>(engine::LightmapData{tex("c1"), nullptr, nullptr});
    engine::LightmapSettings::setLightmaps({one, two});
    // Unloads the textures of one entry but does not take the entry out of the settings, so the
    // count stays at two.
    Utils::DestoryLightMapData(two);
    EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 2u);
    Utils::DestoryAllLightmapData();
    EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty());
    // The first call unloads c1; the second goes through both entries in order and gives c0, d0
    // and c1 again, because the second entry was still listed. Null textures are skipped, so they
    // leave no record.
    EXPECT_EQ(engine::Resources::unloadedAssets(), (std::vector<std::string>{"c1", "c0", "d0", "c1"}));

    auto cam = SceneObject::create("cam")->addComponent<engine::Camera>();
    Vector3 corners[4];
    // Fills the caller's array of four at distance 5 in front of the camera. Viewport (0, 0) is
    // the lower left, so index 0 is the upper left corner, 2 the lower left and 3 the lower right.
    Utils::CalcCameraCornersByDistance(cam.get(), 5, corners);
    EXPECT_EQ(corners[0], cam->viewportToWorldPoint({0, 1, 5}));
    EXPECT_EQ(corners[3], cam->viewportToWorldPoint({1, 0, 5}));
    EXPECT_LT(corners[2].x, corners[3].x);
    EXPECT_GT(corners[0].y, corners[2].y);
}

TEST_F(UtilsSceneTest, MaterialPropertiesOnOwnInstancesBySelectedShader) {
    auto root = SceneObject::create("root");
    // Kept in a variable so that the test can later prove the material itself was not written to.
    auto shared = mat("Hero");
    auto mesh = renderer<engine::MeshRenderer>(*root, {shared, mat("Other")});
    auto child = SceneObject::create("child", root.get());
    // The child is inactive, yet its skinned renderer must still be found by the calls that start
    // at the root.
    child->setActive(false);
    auto skin = renderer<engine::SkinnedMeshRenderer>(*child, {mat("Hero")});

    // When no material uses the named shader the getters fall back to fixed values: 1 for a float,
    // white for a colour and null for a texture.
    EXPECT_FLOAT_EQ(Utils::getMaterialFloat(root.get(), "None", "_Cut", false), 1);
    EXPECT_EQ(Utils::getMaterialColor(root.get(), "None", "_Color", false), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Utils::getMaterialTexture(nullptr, "Hero", "_Main", false), nullptr);
    // The last flag picks the kind of renderer: false for plain mesh renderers, true for skinned
    // ones. The child's "Hero" material is skinned and so stays untouched here.
    Utils::setMaterialFloat(root.get(), "Hero", "_Cut", 0.25f, false);
    EXPECT_FLOAT_EQ(Utils::getMaterialFloat(root.get(), "Hero", "_Cut", false), 0.25f);
    EXPECT_FALSE(shared->hasProperty("_Cut")) << "the shared material is not changed";
    EXPECT_FALSE(skin->materials()[0]->hasProperty("_Cut")) << "plain renderers only";
    Utils::setMaterialColor(child.get(), "Hero", "_Tint", {1, 0, 0, 1}, true);
    // Set through the child and read through the root, which shows that the search goes down the
    // tree.
    EXPECT_EQ(Utils::getMaterialColor(root.get(), "Hero", "_Tint", true), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Utils::isMaterialHasProperty(root.get(), "Hero", "_Tint", true));
    EXPECT_FALSE(Utils::isMaterialHasProperty(root.get(), "Other", "_Tint", false));

    // Gives the second material a value of its own first, so that the next call has to overwrite
    // 0.5 as well as the 0.25 on "Hero".
    Utils::setMaterialFloat(root.get(), "Other", "_Cut", 0.5f, false);
    Utils::setMaterialFloatAll(root.get(), "_Cut", 0.75f, false);
    EXPECT_FLOAT_EQ(mesh->materials()[0]->getFloat("_Cut"), 0.75f);
    EXPECT_FLOAT_EQ(mesh->materials()[1]->getFloat("_Cut"), 0.75f);

    auto t1 = std::make_shared<engine::Texture2D>(1, 1), t2 = std::make_shared<engine::Texture2D>(1, 1);
    Utils::setMaterialTexture(root.get(), "Hero", "_Main", t1, false);
    EXPECT_EQ(Utils::getMaterialTexture(root.get(), "Hero", "_Main", false), t1);
    // Names and textures are paired by position: _A gets t1 and _B gets t2.
    Utils::setMaterialTexture(root.get(), "Hero", std::vector<std::string>{"_A", "_B"},
                              std::vector<std::shared_ptr<engine::Texture>>{t1, t2}, false);
    EXPECT_EQ(mesh->materials()[0]->getTexture("_B"), t2);

    // The Lua-table form: a non-texture element clears the property.
    host->lua->doString("props = {'_A', '_C'} texs = {SceneObject('x'), false}", "=t");
    // callGlobal can only call functions, so each table is wrapped in one that returns it; that
    // way C++ receives a reference to the Lua table.
    host->lua->doString("function __props() return props end function __texs() return texs end", "=t");
    auto props = host->lua->callGlobal<std::shared_ptr<luabind::LuaValueRef>>("__props");
    auto texs = host->lua->callGlobal<std::shared_ptr<luabind::LuaValueRef>>("__texs");
    Utils::setMaterialTextureTable(root.get(), "Hero", *props, *texs, false);
    // _A held t1 from the call above, so a null here proves the element was really cleared and not
    // just skipped.
    EXPECT_EQ(mesh->materials()[0]->getTexture("_A"), nullptr);
    // Clearing still writes the property: _C was never set before, yet it exists now with a null
    // texture.
    EXPECT_TRUE(mesh->materials()[0]->hasProperty("_C"));
}

TEST_F(UtilsSceneTest, PetrificationAndItsUndo) {
    // The swaps below look shaders up by name in this registry, so it has to be in place first.
    ShaderMananger::getInstance()->slp = std::make_shared<TestShaders>();
    auto root = SceneObject::create("root");
    auto body = renderer<engine::MeshRenderer>(*root, {mat("Hero"), mat("Cloth"), mat("Hero")});
    auto child = SceneObject::create("child", root.get());
    auto skin = renderer<engine::SkinnedMeshRenderer>(*child, {mat("Hero")});

    // With the last argument true the old shaders are returned as names. Only the two "Hero"
    // materials of the root match, so there are two entries and "Cloth" is left alone.
    auto names = Utils::setPetrifactionShader(root.get(), std::string("Hero"), false, 0.4f, true);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(std::get<std::string>(names[0]), "Hero");
    // These pointers refer to the renderer's own instances, so every later swap in this test can
    // be seen through m without fetching the list again.
    auto m = body->materials();
    EXPECT_EQ(m[0]->shader()->name(), "Petrifaction");
    EXPECT_EQ(m[1]->shader()->name(), "Cloth");
    EXPECT_FLOAT_EQ(m[2]->getFloat("_XiaoRong"), 0.4f);
    ASSERT_NE(m[2]->getTexture("_ShiHua_Tex"), nullptr);
    EXPECT_EQ(m[2]->getTexture("_ShiHua_Tex")->name(), "rock");
    EXPECT_EQ(skin->materials()[0]->shader()->name(), "Hero") << "without InChildren only the object's own renderer";

    // Undo by name: "Hero" is not in the registry, so the shader comes back only from entries
    // that are shaders; here restore with the shader objects instead.
    auto shaders = Utils::setPetrifactionShader(root.get(), std::nullopt, true, 0, false);
    ASSERT_EQ(shaders.size(), 4u);
    EXPECT_EQ(std::get<std::shared_ptr<Shader>>(shaders[1])->name(), "Cloth");
    // Entries are matched to materials by position, so a list cut to two covers m[0] and m[1] and
    // leaves m[2] petrified.
    std::vector<Utils::ShaderEntry> shorter(shaders.begin(), shaders.begin() + 2);
    Utils::setShaderList(root.get(), std::nullopt, true, shorter);
    EXPECT_EQ(m[0]->shader()->name(), "Petrifaction") << "the first entry was the petrified shader itself";
    EXPECT_EQ(m[1]->shader()->name(), "Cloth");
    EXPECT_EQ(m[2]->shader()->name(), "Petrifaction") << "a shorter list restores only its entries";
    // A null entry leaves the material and keeps its position; names come from the registry.
    Utils::setShaderList(root.get(), std::nullopt, true, {std::monostate{}, std::string("Unlit")});
    EXPECT_EQ(m[0]->shader()->name(), "Petrifaction");
    // The name limits the swap to petrified materials. The single entry goes to the first of them,
    // m[0], and m[2] gets nothing.
    Utils::setShaderList(root.get(), std::string("Petrifaction"), true, {std::string("Unlit")});
    EXPECT_EQ(m[0]->shader()->name(), "Unlit");
    EXPECT_EQ(m[2]->shader()->name(), "Petrifaction");

    Utils::setShader(root.get(), "Unlit", false);
    EXPECT_EQ(skin->materials()[0]->shader()->name(), "Unlit") << "direct children's skinned renderers";
    // Unlike the line above, this reaches the mesh renderer's materials, and it sets the colour
    // along with the shader.
    Utils::setShaderAndColor(root.get(), "Petrifaction", true, {0, 1, 0, 1});
    EXPECT_EQ(m[1]->shader()->name(), "Petrifaction");
    EXPECT_EQ(m[1]->getColor("_Color"), (engine::Color{0, 1, 0, 1}));
}

TEST_F(UtilsSceneTest, ClipShaderTable) {
    EXPECT_EQ(Utils::clipShaderDic().at("Mobile/Particles/Blend"), "Particles/Blend_Clip");
    EXPECT_EQ(Utils::clipShaderDic().size(), 6u);
    // The table outlives the call that changes it, so an entry added here has to be taken out
    // again.
    Utils::setClipShader("Custom", std::string("Custom_Clip"));
    EXPECT_EQ(Utils::clipShaderDic().at("Custom"), "Custom_Clip");
    // An empty replacement removes the entry. A null one for a shader that is not listed changes
    // nothing, so the table ends with the six entries it began with.
    Utils::setClipShader("Custom", std::string());
    Utils::setClipShader("Missing", std::nullopt);
    EXPECT_EQ(Utils::clipShaderDic().count("Custom"), 0u);
    EXPECT_EQ(Utils::clipShaderDic().size(), 6u);
}

}  // namespace
