// The engine's objects as the scripts see them (scene objects, transforms, rectangle
// transforms, cameras, textures, materials; vectors and colours as tables) and the members
// that hand them out: GlobalVar's cameras, roots and clock, ContainerUtil's object forms and
// UIUtils. Each case is a Lua snippet and the text it answers.
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "luabind/Stack.h"

namespace {

using engine::SceneObject;

// The helpers give results a stable text form. r rounds to thousandths and replaces a zero result
// by plain 0, so that rounding noise and a minus sign on zero do not reach the expected strings:
// 0.70710678 becomes "0.707". err returns the error message as text, or "no error" when the call
// unexpectedly succeeds, which then fails a case that expects a message.
constexpr const char* kBoot = R"(
function addLuaWindow() end
function r(x) x = math.floor(x * 1000 + 0.5) / 1000 if x == 0 then x = 0 end return string.format("%g", x) end
function v2(v) return r(v.x) .. "," .. r(v.y) end
function v3(v) return r(v.x) .. "," .. r(v.y) .. "," .. r(v.z) end
function err(f) local ok, e = pcall(f) if ok then return "no error" end return tostring(e) end
)";

// Numbers that do not go through r keep Lua's own formatting, so floats appear as "60.0" and
// integers as "5" in the expected texts.
struct Case {
    const char* what;
    const char* lua;       // a function body returning a text
    const char* expected;  // the text, or (with a leading '~') a part of it
};

class EngineBindingTest : public HostFixture {
protected:
    // The screen size is fixed before the scripts start because the camera cases calculate with
    // it: 200 by 100 gives an aspect of 2 and a screen centre at (100, 50).
    void SetUp() override {
        HostFixture::SetUp();
        engine::Screen::setSize(200, 100);
        buildAndBind(kBoot);
        defineResultGetter();
    }
    // Runs the cases in order in one Lua state and one scene. Locals of a snippet are gone after
    // it, but scene objects, changed fields and globals remain, and several cases build on what an
    // earlier one left behind. Reordering or removing a case can therefore break later ones.
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // The snippet becomes the body of a function that is called on the spot, which turns
            // several statements into the single expression eval takes. The outer tostring lets a
            // snippet return nil or a number and still compare as text.
            std::string got = eval<std::string>("tostring((function() " + std::string(c.lua) + " end)())");
            if (c.expected[0] == '~')
                EXPECT_NE(got.find(c.expected + 1), std::string::npos) << c.what << ": " << got;
            else
                EXPECT_EQ(got, c.expected) << c.what;
        }
    }
    // Hands a C++ object to the snippets under a global name. The push leaves one value on the Lua
    // stack and lua_setglobal pops it again, so the stack is as before afterwards.
    template <class T>
    void setGlobal(const char* name, const std::shared_ptr<T>& v) {
        lua_State* L = host->lua->L();
        luabind::Stack<std::shared_ptr<T>>::push(L, v);
        lua_setglobal(L, name);
    }
    // Makes a scene object with a rectangle transform; a null parent makes it a root. Anchors and
    // pivot keep their defaults, so pos is measured from the parent's centre to the rectangle's
    // centre. Callers may drop the result, because the scene keeps the object and scripts can
    // still find it by name.
    static std::shared_ptr<engine::RectTransform> rectObj(const std::string& name, SceneObject* parent,
                                                          engine::Vector2 size, engine::Vector2 pos) {
        auto rt = SceneObject::create(name, parent)->addComponent<engine::RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
};

TEST_F(EngineBindingTest, SceneObjectsFromScripts) {
    // Both objects are made here with their components, and the cases look them up by name. Their
    // fields are left untouched, so the 60.0 field of view and the width of 100.0 expected below
    // are the defaults.
    auto cam = SceneObject::create("camObj");
    cam->addComponent<engine::Camera>();
    SceneObject::create("ui")->addComponent<engine::RectTransform>();
    // Joined answers read from left to right: "p1truec" is the parent's name, its child count, the
    // match of child 0 and the name found. find stops seeing an object once it is inactive, while
    // a child of an inactive parent keeps activeSelf and loses activeInHierarchy. After
    // destruction, reading a field gives nil, but writing one or calling a method raises an error.
    // The method is fetched before the object is destroyed so that the call itself is tested, not
    // the lookup.
    check({
        {"made and renamed", "local o = SceneObject.new('a') o.name = 'b' return o.name", "b"},
        {"called like a class, with a parent",
         "local p = SceneObject('p') local c = SceneObject('c', p) "
         "return c.parent.name .. p.childCount .. tostring(p:getChild(0) == c) .. p:findChild('c').name",
         "p1truec"},
        {"found by name while active",
         "local o = SceneObject.new('x') local seen = SceneObject.find('x') == o o:setActive(false) "
         "return tostring(seen) .. tostring(o.activeSelf) .. tostring(SceneObject.find('x'))",
         "truefalsenil"},
        {"hidden under an inactive parent",
         "local p = SceneObject('hp') local c = SceneObject('hc', p) p:setActive(false) "
         "return tostring(c.activeSelf) .. tostring(c.activeInHierarchy)",
         "truefalse"},
        {"layer", "local o = SceneObject('l') o.layer = 5 return o.layer", "5"},
        {"moved under another", "local a = SceneObject('m1') local b = SceneObject('m2') b:setParent(a) return b.parent.name",
         "m1"},
        {"components by type name",
         "local o = SceneObject.find('camObj') return o:getComponent('Camera').fieldOfView .. "
         "tostring(o:getComponent('Transform') == o.transform) .. tostring(o:getComponent('Nope'))",
         "60.0truenil"},
        {"a rectangle transform is found as a transform too",
         "local o = SceneObject.find('ui') return tostring(o:getComponent('Transform') == o.transform) .. "
         "tostring(o:getComponent('RectTransform').sizeDelta.x)",
         "true100.0"},
        {"a destroyed object reads as destroyed",
         "local o = SceneObject('d') local t = o.transform SceneObject.destroyImmediate(o) "
         "return tostring(o.name) .. tostring(t.position) .. tostring(o)",
         "nilnilSceneObject (destroyed)"},
        {"calling a method of a destroyed object", "local o = SceneObject('d2') local f = o.setActive SceneObject.destroyImmediate(o) "
         "return err(function() f(o, true) end)", "~destroyed"},
        {"setting on a destroyed object", "local o = SceneObject('d3') SceneObject.destroyImmediate(o) return err(function() o.name = 'z' end)",
         "~destroyed"},
        {"a wrong argument type", "return err(function() SceneObject.new(5, 'p') end)", "~no overload of 'new' takes (integer, string)"},
        {"a wrong self", "return err(function() SceneObject.setActive(5, true) end)", "~bad argument"},
    });
}

TEST_F(EngineBindingTest, TransformsAndRectangleTransformsFromScripts) {
    // The canvas is centred on the world origin and covers -200 to 200 on both axes. The layout
    // case later stretches the panel over it: a size delta of -20 on 400 leaves 380, and with
    // pivot and position at the lower left corner the panel runs from -200 to 180. Its centre,
    // where the item sits, is then at -10.
    auto canvas = rectObj("canvas", nullptr, {400, 400}, {0, 0});
    // With the panel's centre at (50, 20), the item inside it also has the world position (50, 20,
    // 0). These numbers hold until the layout case changes the panel, so the case that reads them
    // has to run first.
    auto panel = rectObj("panel", canvas->sceneObject(), {200, 100}, {50, 20});
    // Half of the 20 by 20 size taken off the centre (50, 20) gives the first world corner (40,
    // 10, 0). The corners reach Lua as a table that starts at index 1.
    rectObj("item", panel->sceneObject(), {20, 20}, {0, 0});
    // The parent tp stands at (10, 0, 0), turned 90 degrees about y and scaled by 2. The child's
    // local (1, 0, 0) is scaled to 2, turned onto -z and moved, giving (10, 0, -2). The next case
    // reuses tp: a direction ignores the scale and gives (0, 0, -1), a vector keeps it and gives
    // (0, 0, -2), and a point also takes the position. For lookAt, (3, 0, 4) has length 5, hence
    // (0.6, 0, 0.8). With kp at x = 5, keeping the world place makes the local x -5, while keeping
    // local values moves the object to 5.
    check({
        {"local and world position",
         "local p = SceneObject('tp') local c = SceneObject('tc', p) p.transform.localPosition = {x = 10, y = 0, z = 0} "
         "p.transform.localEulerAngles = {x = 0, y = 90, z = 0} p.transform.localScale = {x = 2, y = 2, z = 2} "
         "c.transform.localPosition = {x = 1, y = 0, z = 0} return v3(c.transform.position)",
         "10,0,-2"},
        {"points and directions",
         "local t = SceneObject.find('tp').transform return v3(t:inverseTransformPoint({x = 10, y = 0, z = -2})) .. '|' .. "
         "v3(t:transformDirection({x = 1, y = 0, z = 0})) .. '|' .. v3(t:transformPoint({x = 0, y = 1, z = 0})) .. '|' .. "
         "v3(t:transformVector({x = 1, y = 0, z = 0})) .. '|' .. v3(t.lossyScale) .. '|' .. v3(t.forward)",
         "1,0,0|0,0,-1|10,2,0|0,0,-2|2,2,2|1,0,0"},
        {"world position set", "local c = SceneObject.find('tc').transform c.position = {x = 10, y = 0, z = 0} "
         "return v3(c.localPosition)", "0,0,0"},
        {"rotation as a quaternion table",
         "local t = SceneObject('q').transform t.rotation = {x = 0, y = 0.70710678, z = 0, w = 0.70710678} "
         "local q = t.localRotation return v3(t.eulerAngles) .. '|' .. r(q.w)",
         "0,90,0|0.707"},
        {"look at a point and at a transform",
         "local a = SceneObject('eye').transform local b = SceneObject('target').transform "
         "b.position = {x = 0, y = 5, z = 0} a:lookAt({x = 3, y = 0, z = 4}) local f1 = v3(a.forward) "
         "a:lookAt(b) return f1 .. '|' .. v3(a.forward)",
         "0.6,0,0.8|0,1,0"},
        {"parents, children and sibling order",
         "local p = SceneObject('sp').transform local a = SceneObject('sa', p.sceneObject).transform "
         "local b = SceneObject('sb', p.sceneObject).transform b:setAsFirstSibling() "
         "return p:getChild(0).name .. a:getSiblingIndex() .. p.childCount .. tostring(a:isChildOf(p)) .. "
         "a.root.name .. tostring(p:find('sb') == b) .. tostring(a.parent == p)",
         "sb12truesptruetrue"},
        {"set parent keeping the world place or the local values",
         "local p = SceneObject('kp').transform p.position = {x = 5, y = 0, z = 0} "
         "local a = SceneObject('ka').transform local b = SceneObject('kb').transform "
         "a:setParent(p) b:setParent(p, false) local s = v3(a.localPosition) .. '|' .. v3(b.position) "
         "a:setParent(nil) return s .. '|' .. tostring(a.parent)",
         "-5,0,0|5,0,0|nil"},
        {"a rectangle transform is one",
         "local rt = SceneObject.find('canvas/panel/item').transform "
         "return tostring(rt.sizeDelta.x) .. v2(rt.anchoredPosition) .. '|' .. v3(rt.position) .. '|' .. "
         "rt.parent.rect.width .. '|' .. v3(rt:getWorldCorners()[1]) .. '|' .. #rt:getLocalCorners()",
         "20.00,0|50,20,0|200.0|40,10,0|4"},
        {"rectangle layout from scripts",
         "local rt = SceneObject.find('panel').transform rt.anchorMin = {x = 0, y = 0} rt.anchorMax = {x = 1, y = 1} "
         "rt.sizeDelta = {x = -20, y = -20} rt.pivot = {x = 0, y = 0} rt.anchoredPosition = {x = 0, y = 0} "
         "local q = rt.rect return q.x .. ',' .. q.width .. '|' .. v3(SceneObject.find('item').transform.position)",
         "0.0,380.0|-10,-10,0"},
        {"size with the current anchors",
         "local rt = SceneObject.find('panel').transform rt:setSizeWithCurrentAnchors(1, 50) return rt.rect.height",
         "50.0"},
        {"a vector of the wrong shape",
         "local t = SceneObject('w').transform return err(function() t.localPosition = {x = 1, y = 2} end)", "~Vector3"},
        {"a wrong argument", "local t = SceneObject('w2').transform return err(function() t:transformPoint('x') end)",
         "~bad argument"},
        {"plain transforms have no rectangle members", "return tostring(SceneObject('w3').transform.sizeDelta)", "nil"},
    });
}

TEST_F(EngineBindingTest, CamerasTexturesAndMaterialsFromScripts) {
    // GlobalVar finds its cameras by these object names, so the objects must exist before a
    // snippet reads the matching property.
    for (const char* name : {"Main Camera", "UICamera", "UISceneCamera"}) {
        auto o = SceneObject::create(name);
        o->addComponent<engine::Camera>();
        o->addComponent<engine::CameraRenderData>();
    }
    // The width of 64 comes back twice: from the texture itself, and as the pixel width of the
    // camera that renders into it, in place of the screen's 200.
    auto tex = std::make_shared<engine::Texture2D>(64, 32);
    tex->setName("tex");
    auto mat = std::make_shared<engine::Material>();
    mat->setName("mat");
    // The texture and material are made in C++ and published as globals, and the shared pointers
    // stay here so that the test can destroy the texture later.
    setGlobal("tex", tex);
    setGlobal("mat", mat);
    // With a field of view of 90 and aspect 2, the view at depth 10 reaches 10 up and 20 sideways.
    // The point (10, 10, 10) is thus at 0.75 of the width and the top edge: pixel (150, 100). The
    // ray through the screen centre starts at z = 0.3, not at the camera. The orthographic camera
    // uses the right half of the screen, 100 by 100 pixels, so size 5 also reaches 5 sideways and
    // (5, 5, 1) lands on pixel (200, 100). A colour without a gets alpha 1.0, but one without g
    // and b is refused.
    check({
        {"the main camera's mask is set when found", "return GlobalVar.mainCamera.cullingMask", "-6433"},
        {"projection fields and mapping",
         "local c = GlobalVar.mainCamera c.fieldOfView = 90 return v3(c:worldToScreenPoint({x = 10, y = 10, z = 10})) .. '|' .. "
         "v3(c:screenToWorldPoint({x = 150, y = 100, z = 10})) .. '|' .. v3(c:worldToViewportPoint({x = 0, y = 0, z = 5})) "
         ".. '|' .. r(c.aspect)",
         "150,100,10|10,10,10|0.5,0.5,5|2"},
        {"rays as tables", "local ray = GlobalVar.mainCamera:screenPointToRay({x = 100, y = 50, z = 0}) "
         "return v3(ray.origin) .. '|' .. v3(ray.direction)", "0,0,0.3|0,0,1"},
        {"orthographic and viewport",
         "local c = GlobalVar.uiCamera c.orthographic = true c.orthographicSize = 5 c.rect = {x = 0.5, y = 0, width = 0.5, height = 1} "
         "local p = c.pixelRect return c.pixelWidth .. ',' .. p.x .. '|' .. v3(c:worldToScreenPoint({x = 5, y = 5, z = 1})) .. "
         "'|' .. v3(c:viewportToWorldPoint({x = 0, y = 0, z = 2})) .. '|' .. v3(c:viewportPointToRay({x = 1, y = 1, z = 0}).direction)",
         "100,100.0|200,100,1|-5,-5,2|0,0,1"},
        {"clear, colour, depth and target texture",
         "local c = GlobalVar.uiSceneCam c.clearFlags = CameraClearFlags.SolidColor c.backgroundColor = {r = 0, g = 0.5, b = 0} "
         "c.depth = 3 c.targetTexture = tex c.nearClipPlane = 1 c.farClipPlane = 50 c.enabled = false "
         "local k = c.backgroundColor return c.clearFlags .. k.a .. k.g .. c.depth .. c.targetTexture.name .. c.pixelWidth .. "
         "tostring(c.enabled) .. c.nearClipPlane .. c.farClipPlane .. c.transform.name .. c.sceneObject.name",
         "21.00.53.0tex64false1.050.0UISceneCameraUISceneCamera"},
        {"textures", "return tex.width .. 'x' .. tex.height .. tostring(tex.isReadable)", "64x32true"},
        {"materials",
         "mat:setFloat('_Cutoff', 0.25) mat:setColor('_Color', {r = 1, g = 0, b = 0, a = 0.5}) mat:setTexture('_MainTex', tex) "
         "mat.renderQueue = 3000 local c = mat:getColor('_Color') return mat:getFloat('_Cutoff') .. c.r .. c.a .. "
         "mat:getTexture('_MainTex').name .. tostring(mat:hasProperty('_Color')) .. mat.renderQueue .. mat.name",
         "0.251.00.5textrue3000mat"},
        {"a colour of the wrong shape", "return err(function() mat:setColor('_Color', {r = 1}) end)", "~Color"},
    });
    // The Lua global and the camera's targetTexture, set by an earlier case, still refer to the
    // texture after this. The camera property keeps handing out an object rather than nil, since
    // indexing nil would raise an error; it is the fields of that object that read as nil.
    tex->destroy();
    check({{"a destroyed texture", "return tostring(tex.width) .. tostring(GlobalVar.uiSceneCam.targetTexture.name)",
            "nilnil"}});
}

TEST_F(EngineBindingTest, GlobalVarCamerasRootsClockAndCameraStack) {
    for (const char* name : {"Main Camera", "UICamera", "UISceneCamera", "viewCamRoot"}) {
        auto o = SceneObject::create(name);
        o->addComponent<engine::Camera>();
        o->addComponent<engine::CameraRenderData>();
    }
    // The third name starts with a lower-case letter on purpose, to exercise the fallback, while
    // "ExtraRoot2" is spelled with a capital.
    for (const char* name : {"UISceneRoot", "UISceneContainer", "extraRoot", "ExtraRoot2"}) SceneObject::create(name);
    // Needed for the two uiHead fields: a rectangle field accepts this object's transform and
    // refuses the plain transform of an object without a rectangle.
    auto head = rectObj("head", nullptr, {10, 10}, {0, 0});
    // The camera stack case leaves state that is checked in C++ below. 'UICamera' is added first,
    // the scene camera is then inserted at index 0 in front of it, and index -1 puts 'viewCamRoot'
    // at the end with renderer 2. The snippet itself returns just 'ok'.
    check({
        {"cameras", "return GlobalVar.mainCamera.sceneObject.name .. GlobalVar.uiCamera.sceneObject.name .. "
         "GlobalVar.uiSceneCam.sceneObject.name .. GlobalVar.viewCamera.sceneObject.name",
         "Main CameraUICameraUISceneCameraviewCamRoot"},
        {"roots (extraRoot falls back to the lower-case name)",
         "return GlobalVar.uiSceneRoot.name .. GlobalVar.uiSceneContainer.name .. GlobalVar.extraRoot.name .. "
         "GlobalVar.extraRoot2.name",
         "UISceneRootUISceneContainerextraRootExtraRoot2"},
        {"the roots are read-only", "return err(function() GlobalVar.uiSceneRoot = SceneObject('x') end)", "~read-only"},
        {"the map window's content and rectangle",
         "GlobalVar.uiHeadContainer = SceneObject.find('head') GlobalVar.uiHeadRectTransform = SceneObject.find('head').transform "
         "return GlobalVar.uiHeadContainer.name .. v2(GlobalVar.uiHeadRectTransform.sizeDelta)",
         "head10,10"},
        {"a rectangle field takes only a rectangle transform",
         "return err(function() GlobalVar.uiHeadRectTransform = SceneObject('plain').transform end)", "~bad argument"},
        {"overlay by name, then by camera at an index",
         "GlobalVar.addCamToStack('UICamera') GlobalVar.addCamToStack(GlobalVar.uiSceneCam, 0) "
         "GlobalVar.addCamToStack('viewCamRoot', -1, 2, true) return 'ok'",
         "ok"},
        {"camera stack arguments are checked", "return err(function() GlobalVar.addCamToStack(5) end)", "~takes (integer)"},
    });
    auto& mainData = *GlobalVar::mainCamera()->sceneObject()->getComponent<engine::CameraRenderData>();
    // Stops the test here if the count is wrong, because the lines below index the stack directly.
    ASSERT_EQ(mainData.cameraStack.size(), 3u);
    EXPECT_EQ(mainData.cameraStack[0], GlobalVar::uiSceneCam());
    EXPECT_EQ(mainData.cameraStack[1], GlobalVar::uiCamera());
    EXPECT_EQ(mainData.cameraStack[2], GlobalVar::viewCamera());
    EXPECT_EQ(GlobalVar::viewCamera()->sceneObject()->getComponent<engine::CameraRenderData>()->rendererIndex, 2);
    // Cameras are made base with true and given back with false, by camera or by name, and the
    // calls are paired so that the main camera is the base again at the end. The unknown name
    // 'nothing' raises no error and must not change the base either.
    check({
        {"a new base by camera with a renderer",
         "GlobalVar.updateCameraStack(GlobalVar.uiSceneCam, true, 1) return GlobalVar.uiSceneCam.depth", "-1.0"},
        {"the old base returns by name", "GlobalVar.updateCameraStack('UISceneCamera', false) return 'ok'", "ok"},
        {"the other name forms", "GlobalVar.updateCameraStack('UICamera', true, -1, true) "
         "GlobalVar.updateCameraStack(GlobalVar.uiCamera, false) GlobalVar.updateCameraStack('nothing', true) return 'ok'",
         "ok"},
    });
    // The renderer chosen when the camera became base is still set after it has been given back.
    EXPECT_EQ(GlobalVar::uiSceneCam()->sceneObject()->getComponent<engine::CameraRenderData>()->rendererIndex, 1);
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, GlobalVar::mainCamera());

    run("GlobalVar.cur_tick = 1000");
    // The clock counts on from the value written by the script, and fractions of a second are
    // dropped: 1000 plus 2.9 reads as 1002, where rounding would give 1003.
    clock.advance(2.9);
    EXPECT_EQ(eval<int64_t>("GlobalVar.cur_tick"), 1002);
    // A root that is destroyed reads as destroyed, and the property finds a new one.
    run("oldRoot = GlobalVar.uiSceneRoot");
    // (the name cache keeps a destroyed object until its name is removed)
    SceneObject::destroyImmediate(GlobalVar::uiSceneRoot().get());
    // Both parts are nil for different reasons: the old handle still exists but its name reads as
    // nil, whereas the property itself gives nil as long as the cache holds the destroyed object.
    EXPECT_EQ(eval<std::string>("tostring(oldRoot.name) .. tostring(GlobalVar.uiSceneRoot)"), "nilnil");
    // Clearing the cached name has to come before the next lookup; otherwise the new object of the
    // same name would stay hidden behind the destroyed one.
    ContainerUtil::remove("UISceneRoot");
    SceneObject::create("UISceneRoot");
    // The old handle belongs to the object and not to its name, so it stays destroyed although a
    // new "UISceneRoot" exists.
    EXPECT_EQ(eval<std::string>("tostring(oldRoot.name) .. GlobalVar.uiSceneRoot.name"), "nilUISceneRoot");
}

TEST_F(EngineBindingTest, ContainerUtilObjectForms) {
    // The tree has two branches, root/a/deep and root/skip_me/hidden. The second exists for the
    // bone search, which must find "hidden" normally but not when its parent's branch is ignored.
    auto root = SceneObject::create("root");
    auto a = SceneObject::create("a", root.get());
    SceneObject::create("deep", a.get());
    auto skip = SceneObject::create("skip_me", root.get());
    SceneObject::create("hidden", skip.get());
    // A missing name gives nil unless a parent is passed, in which case the object is made under
    // it. The setters return true when the path exists and false for 'gone'. In the bone search
    // the ignore word 'skip' matches "skip_me" although it is just part of that name, and the
    // whole branch is left out. genName joins the names from the root down; naming 'root' as the
    // stop leaves that name out as well, giving "a/deep".
    check({
        {"by name, cached or not", "return ContainerUtil.getContainer('root').name .. ContainerUtil.getContainer('a', true).name",
         "roota"},
        {"missing", "return tostring(ContainerUtil.getContainer('none', false))", "nil"},
        {"made under a parent object or transform",
         "local p = ContainerUtil.getContainer('root') local x = ContainerUtil.getContainer('made1', p, false) "
         "local y = ContainerUtil.getContainer('made2', p.transform, true) return x.parent.name .. y.parent.name",
         "rootroot"},
        {"below a transform or an object",
         "local t = ContainerUtil.getContainer('root').transform return ContainerUtil.getContainerTran('a/deep', t).name .. "
         "ContainerUtil.getContainerTran('skip_me/hidden', t.sceneObject, false).name .. "
         "tostring(ContainerUtil.getContainerTran('nope', t))",
         "deephiddennil"},
        {"setters below a transform",
         "local t = ContainerUtil.getContainer('root').transform "
         "local ok = ContainerUtil.setContainerTranPos('skip_me', t, 1, 2, 3, false) "
         "ContainerUtil.setContainerTranRot('skip_me', t, 0, 90, 0, false) "
         "ContainerUtil.setContainerTranSca('skip_me', t.sceneObject, 2, 2, 2, false) "
         "local s = t:find('skip_me') return tostring(ok) .. v3(s.localPosition) .. v3(s.localEulerAngles) .. v3(s.localScale) .. "
         "tostring(ContainerUtil.setContainerTranPos('gone', t, 1, 2, 3, false))",
         "true1,2,30,90,02,2,2false"},
        {"bone search gives a transform, skipping ignored subtrees",
         "local t = ContainerUtil.getContainer('root').transform local b = ContainerUtil.findBoneTransform(t, 'deep') "
         "return b.name .. tostring(b.sceneObject ~= nil) .. tostring(ContainerUtil.findBoneTransform(t.sceneObject, 'hidden', 'skip')) "
         ".. ContainerUtil.findBoneTransform(t, 'hidden').name .. tostring(ContainerUtil.findBoneTransform(nil, 'deep'))",
         "deeptruenilhiddennil"},
        {"path names", "local d = ContainerUtil.getContainer('deep') return ContainerUtil.genName(d, nil) .. '|' .. "
         "ContainerUtil.genName(d.transform, 'root') .. '|' .. tostring(ContainerUtil.genName(nil, nil))",
         "root/a/deep|a/deep|nil"},
        {"a wrong type", "return err(function() ContainerUtil.getContainerTran('a', 5) end)", "~takes (string, integer)"},
    });
}

TEST_F(EngineBindingTest, UIUtilsInEveryForm) {
    auto canvas = rectObj("canvas", nullptr, {400, 400}, {0, 0});
    auto panel = rectObj("panel", canvas->sceneObject(), {200, 100}, {50, 20});
    rectObj("item", panel->sceneObject(), {20, 20}, {0, 0});
    // The five objects follow "item", which was made first and so holds sibling index 0 in the
    // panel.
    for (int i = 0; i < 5; ++i) SceneObject::create("c" + std::to_string(i), SceneObject::find("panel").get());
    // Lists the panel's children from index 1, leaving out whatever stands at index 0. That is
    // "item" at first; once c3 has been moved to the front, c3 is the one missing and "item"
    // appears in the text.
    run("function order() local p = SceneObject.find('panel') local s = '' "
        "for i = 1, p.childCount - 1 do s = s .. p:getChild(i).name end return s end");
    // getRect widens the given box by the item's corners, (40, 10) to (60, 30): the minimum of
    // (45, 100) drops to (40, 10), the maximum of (0, 0) rises to (60, 30). The last order case
    // starts from item, c4, c2, c1, c3, c0. Position 99 is limited to the last index, 5. Placing
    // c3 at c2's index 2 minus 5 is limited to 0, and c1 goes to c0's index 2 plus 1, so 3. A nil
    // target gives -1, and the five results join to "1503-1".
    check({
        {"codes", "return UIUtils.Pivot.TopLeft .. UIUtils.Pivot.BottomRight .. UIUtils.Anchor.StretchStretch .. "
         "tostring(UIUtils.Pivot.StretchStretch)", "089nil"},
        {"pivots by code", "local rt = SceneObject.find('item').transform UIUtils.setComponentPivot(rt, UIUtils.Pivot.BottomLeft) "
         "local a = v2(rt.pivot) UIUtils.setComponentPivot(rt, 12) UIUtils.setComponentPivot(nil, 1) return a .. '|' .. v2(rt.pivot)",
         "0,0|0.5,0.5"},
        {"world bounds", "local b = UIUtils.calculateWorldBounds(SceneObject.find('item').transform) return v3(b.center) .. '|' .. v3(b.size)",
         "50,20,0|20,20,0"},
        {"relative bounds in every form",
         "local it = SceneObject.find('item') local p = SceneObject.find('panel') "
         "local a = UIUtils.calculateRelativeBounds(p, it.transform) local b = UIUtils.calculateRelativeBounds(p.transform, it.transform) "
         "local c = UIUtils.calculateRelativeBounds(it.transform) local d = UIUtils.calculateRelativeBounds(it) "
         "local e = UIUtils.calculateRelativeBounds(SceneObject('bare')) "
         "return v3(a.center) .. v3(a.size) .. '|' .. v3(b.size) .. v3(c.size) .. v3(d.size) .. '|' .. v3(e.size)",
         "0,0,0-30,0,0|-30,0,0-30,0,0-30,0,0|0,0,0"},
        {"the box widened, as two results",
         "local min, max = UIUtils.getRect(SceneObject.find('item').transform, {x = 45, y = 100}, {x = 0, y = 0}) "
         "return v2(min) .. '|' .. v2(max)",
         "40,10|60,30"},
        {"getRect checks its box", "return err(function() UIUtils.getRect(nil, 5, {x = 0, y = 0}) end)", "~#2"},
        {"swap objects, then transforms",
         "local p = SceneObject.find('panel') UIUtils.swapObjSiblingIndex(p:findChild('c1'), p:findChild('c2')) local a = order() "
         "UIUtils.swapObjSiblingIndex(p:findChild('c0').transform, p:findChild('c4').transform) "
         "UIUtils.swapObjSiblingIndex(p:findChild('c0'), nil) return a .. '|' .. order()",
         "c0c2c1c3c4|c4c2c1c3c0"},
        {"set positions in every form",
         "local p = SceneObject.find('panel') local c = function(n) return p:findChild(n) end "
         "local r1 = UIUtils.setObjSiblingIndex(c('c0'), 1) local r2 = UIUtils.setObjSiblingIndex(c('c4').transform, 99) "
         "local r3 = UIUtils.setObjSiblingIndex(c('c3'), c('c2'), -5) local r4 = UIUtils.setObjSiblingIndex(c('c1').transform, c('c0').transform, 1) "
         "local r5 = UIUtils.setObjSiblingIndex(c('c1'), nil, 1) return r1 .. r2 .. r3 .. r4 .. r5 .. '|' .. order()",
         "1503-1|itemc0c1c2c4"},
        {"a wrong type", "return err(function() UIUtils.setObjSiblingIndex('x', 1) end)", "~takes (string, integer)"},
    });
}

}  // namespace
