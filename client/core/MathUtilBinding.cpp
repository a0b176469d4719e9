// MathUtil for the scripts: every operation in each of its forms, and ONE_RADIANS as a
// property the scripts read and write. Points are vector tables: 2D forms take {x, y},
// 3D forms {x, y, z} (a 3D form is tried first, so a table with a z picks it).
// getLineCrossPlane's in-out point comes back as its second result.
#include <lua.hpp>

#include "core/CoreBindings.h"
#include "core/MathUtil.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"
#include "script/ScriptStatics.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using M = MathUtil;
using V3 = luabind::Stack<Vector3>;

/// MathUtil.getLineCrossPlane(lineStart, lineDir, planeNormal, planePoint, outPos, dirCheck)
/// -> hit, point: the point written on a hit, else outPos as given (nil allowed). The out
/// slot is written, never read: any table is taken as it is (a point an earlier call wrote
/// may hold non-finite numbers).
int getLineCrossPlane(lua_State* L) {
    for (int i = 1; i <= 4; ++i)
        if (!V3::is(L, i)) return luaL_argerror(L, i, "Vector3 expected");
    if (!lua_isnoneornil(L, 5) && !lua_istable(L, 5)) return luaL_argerror(L, 5, "Vector3 or nil expected");
    if (lua_type(L, 6) != LUA_TBOOLEAN) return luaL_argerror(L, 6, "boolean expected");
    Vector3 out{};
    const bool hit = M::getLineCrossPlane(V3::get(L, 1), V3::get(L, 2), V3::get(L, 3), V3::get(L, 4), out,
                                          lua_toboolean(L, 6) != 0);
    lua_pushboolean(L, hit);
    if (hit) V3::push(L, out);
    else lua_pushvalue(L, 5);
    return 2;
}

void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "MathUtil");
        ScriptStatics::refProperty(m, "ONE_RADIANS", &M::ONE_RADIANS);
        m.function("getRadiansByPoint", [](const Vector2& a, const Vector2& b) { return M::getRadiansByPoint(a, b); });
        m.function("getRadiansByXY", &M::getRadiansByXY);
        m.function("getAngle", &M::getAngle);
        m.function("getDirectionByRadians", &M::getDirectionByRadians);
        m.function("getDirectionByXY", &M::getDirectionByXY);
        m.function("getDirectionByPoint",
                   [](const Vector3& a, const Vector3& b) { return M::getDirectionByPoint(a, b); });
        m.function("getDirectionByPoint", [](float x1, float y1, float z1, float x2, float y2, float z2) {
            return M::getDirectionByPoint(x1, y1, z1, x2, y2, z2);
        });
        m.function("getDistanceByTwoPoint",
                   [](float ax, float ay, float bx, float by) { return M::getDistanceByTwoPoint(ax, ay, bx, by); });
        m.function("getDistanceByTwoPoint",
                   [](const Vector3& a, const Vector3& b) { return M::getDistanceByTwoPoint(a, b); });
        m.function("getDistanceByTwoPoint",
                   [](const Vector2& a, const Vector2& b) { return M::getDistanceByTwoPoint(a, b); });
        m.function("getAngleApproach", &M::getAngleApproach);
        m.function("getLineNormal", [](const Vector3& a, const Vector3& b) { return M::getLineNormal(a, b); });
        m.function("dotVector2", &M::dotVector2);
        m.function("equalsVector2", [](float fx, float fy, float sx, float sy, float epsilon) {
            return M::equalsVector2(fx, fy, sx, sy, epsilon);
        });
        m.function("equalsVector2",
                   [](const Vector2& a, const Vector2& b, float epsilon) { return M::equalsVector2(a, b, epsilon); });
        m.function("equalsVector3", &M::equalsVector3);
        m.function("isSamePoint", &M::isSamePoint);
        m.cfunction("getLineCrossPlane", getLineCrossPlane);
    }
    ScriptStatics::install(st, "MathUtil");
}

}  // namespace

void MathUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"MathUtil", {}, bind}); }
