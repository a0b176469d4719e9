// LuaUtil's forms that take engine objects: placement, world/screen/local conversions,
// interface items by name and the null test. Bound after the engine classes; objects that
// are missing or destroyed arrive as null.
#include <lua.hpp>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "luabind/ModuleBinder.h"
#include "luabind/ObjectBox.h"
#include "script/LuaUtil.h"
#include "ui/widgets/SimpleComponent.h"
#include "ui/widgets/TextField.h"
#include "script/ScriptStatics.h"
#include "script/engine/EngineBindings.h"

namespace {
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using U = LuaUtil;

/// LuaUtil.isNull(obj): true for nil and for a destroyed object.
int isNull(lua_State* L) {
    // A call without an argument counts as nil and answers true. For other values the box decides:
    // a destroyed object has a box that is gone, and a value for which no box is found keeps the
    // answer false.
    bool null = lua_isnoneornil(L, 1);
    if (!null)
        if (auto* box = luabind::ObjectBox::at(L, 1)) null = box->isGone();
    lua_pushboolean(L, null);
    return 1;
}
}  // namespace

// Adds the object forms to the LuaUtil module. Functions with a single form are bound by their
// address. Where one name has several forms, a lambda spells out the parameter types, because the
// address of an overloaded function alone doesn't say which one is meant.
void EngineBindings::bindLuaUtilScene(luabind::LuaState& st) {
    luabind::ModuleBinder m(st, "LuaUtil");
    // The Tf and Obj variants are bound under separate names, so a script picks the form by name
    // and not by the type of its argument.
    m.function("setTfPos", &U::setTfPos);
    m.function("setObjPos", &U::setObjPos);
    m.function("setTfScale", &U::setTfScale);
    m.function("setObjScale", &U::setObjScale);
    m.function("setTFRot", &U::setTFRot);
    m.function("setObjRot", &U::setObjRot);
    m.function("setRectPos", &U::setRectPos);
    // Both forms take three arguments, so only the type of the first one, a rectangle transform or
    // a scene object, tells them apart.
    m.function("setRectSize", [](RectTransform* r, float w, float h) { U::setRectSize(r, w, h); });
    m.function("setRectSize", [](SceneObject* o, float w, float h) { U::setRectSize(o, w, h); });
    m.function("setRectAnchorMin", &U::setRectAnchorMin);
    m.function("setRectAnchorMax", &U::setRectAnchorMax);
    m.function("setRectAnchor", &U::setRectAnchor);
    m.function("setObjAnchor", &U::setObjAnchor);
    m.function("setObjPivor", &U::setObjPivor);
    m.function("setUIHeadObjPos", &U::setUIHeadObjPos);
    // The four forms of setUIObjPos differ in their number of arguments: this one takes 5, the
    // next 8 (three more floats), the one with a path 6, and the one with a scene id and a path 7.
    // A new form with one of these counts could be told apart by argument types alone.
    m.function("setUIObjPos", [](SceneObject* parent, SceneObject* obj, float x, float y, float z) {
        U::setUIObjPos(parent, obj, x, y, z);
    });
    m.function("setUIObjPos", [](SceneObject* parent, SceneObject* obj, float x, float y, float z, float ox, float oy,
                                 float oz) { U::setUIObjPos(parent, obj, x, y, z, ox, oy, oz); });
    m.function("setUIObjPos", [](SceneObject* parent, SceneObject* obj, const std::string& hangPath, float ox, float oy,
                                 float oz) { U::setUIObjPos(parent, obj, hangPath, ox, oy, oz); });
    m.function("setUIObjPos", [](SceneObject* parent, SceneObject* obj, int32_t sceneId, const std::string& hangPath,
                                 float ox, float oy, float oz) { U::setUIObjPos(parent, obj, sceneId, hangPath, ox, oy, oz); });
    m.function("getTouchPosInverseTf", &U::getTouchPosInverseTf);
    m.function("getTouchPosInverseObj", &U::getTouchPosInverseObj);
    m.function("getScreenPosXInverseTf", &U::getScreenPosXInverseTf);
    m.function("getScreenPosXInverseObj", &U::getScreenPosXInverseObj);
    m.function("getScreenPosYInverseTf", &U::getScreenPosYInverseTf);
    m.function("getScreenPosYInverseObj", &U::getScreenPosYInverseObj);
    m.function("calInverseTransformPoint", &U::calInverseTransformPoint);
    m.function("quaternionLookRot", &U::quaternionLookRot);
    m.function("setTemporaryVecVal", &U::setTemporaryVecVal);
    // Each getter calls temporaryVecVal() again when it is read, so a script sees the components
    // as they are at that moment. Only the getter functions are stored here; reading
    // LuaUtil.temporaryVectorX by its plain name relies on the metatable that
    // ScriptStatics::install() sets. With no setter stored beside them, assigning to one of these
    // names raises the read-only error there.
    ScriptStatics::getter(m, "temporaryVectorX", [] { return U::temporaryVecVal().x; });
    ScriptStatics::getter(m, "temporaryVectorY", [] { return U::temporaryVecVal().y; });
    ScriptStatics::getter(m, "temporaryVectorZ", [] { return U::temporaryVecVal().z; });
    m.function("getUIItem", &U::getUIItem);
    // Bound as a raw Lua function because it inspects the stack itself and takes a value of
    // whatever type, with no conversion to an engine type first.
    m.cfunction("isNull", isNull);
    m.function("updateMapDragArea", &U::updateMapDragArea);
    // This form takes 6 numbers and the next one 9, the last three being lx, ly and lz, so the
    // argument count tells them apart.
    m.function("updateMapDragInfo", [](float cx, float cy, float cz, float w, float h, float rate) {
        U::updateMapDragInfo(cx, cy, cz, w, h, rate);
    });
    m.function("updateMapDragInfo", [](float cx, float cy, float cz, float w, float h, float rate, float lx, float ly,
                                       float lz) { U::updateMapDragInfo(cx, cy, cz, w, h, rate, lx, ly, lz); });
    // The alpha is clamped to 0..1, so the infinities reach an end.
    using Alpha = luabind::Meaningful<float, luabind::NonFinite::Infinity>;
    // Both forms declare Alpha in place of float, so the rule for infinities holds for scene
    // objects and transforms alike: positive infinity ends at 1, negative infinity at 0.
    m.function("setObjAlpha", [](SceneObject* o, Alpha a) { U::setObjAlpha(o, a); });
    m.function("setObjAlpha", [](Transform* t, Alpha a) { U::setObjAlpha(t, a); });
    // Widgets arrive as their bound classes (nil until then answers the neutral value).
    m.function("getPivotOffset", &U::getPivotOffset);
    m.function("callUIItemClick", &U::callUIItemClick);
    m.function("setRandomLoadingTipsShow", &U::setRandomLoadingTipsShow);
}
