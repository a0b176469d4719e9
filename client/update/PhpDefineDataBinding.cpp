// The web-server configuration store for the scripts: every read with a block name and any
// number of path values, the block store from a JSON text, a table or nil, the loading-screen
// picks, `loading_screens` as a list property, `bTishenServer` read and write. Values come
// back as Lua values: maps as tables, lists as sequences, JSON null as nil.
#include <any>

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include "luabind/AnyConverter.h"
#include "luabind/ClassBinder.h"
#include "update/PhpDefineData.h"
#include "update/UpdateBindings.h"

namespace {

using P = PhpDefineData;
using Args = luabind::Varargs<std::any>;

void pushJson(lua_State* L, const nlohmann::json& v, int depth = 0) {
    luaL_checkstack(L, 4, "JSON value too deep");
    if (depth > 200) {
        lua_pushnil(L);
        return;
    }
    switch (v.type()) {
        case nlohmann::json::value_t::boolean: lua_pushboolean(L, v.get<bool>()); break;
        case nlohmann::json::value_t::number_integer: lua_pushinteger(L, v.get<int64_t>()); break;
        case nlohmann::json::value_t::number_unsigned:
            lua_pushinteger(L, static_cast<lua_Integer>(v.get<uint64_t>()));
            break;
        case nlohmann::json::value_t::number_float: lua_pushnumber(L, v.get<double>()); break;
        case nlohmann::json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case nlohmann::json::value_t::array: {
            lua_createtable(L, static_cast<int>(v.size()), 0);
            lua_Integer i = 1;
            for (const auto& e : v) {
                pushJson(L, e, depth + 1);
                lua_rawseti(L, -2, i++);
            }
            break;
        }
        case nlohmann::json::value_t::object: {
            lua_createtable(L, 0, static_cast<int>(v.size()));
            for (auto it = v.begin(); it != v.end(); ++it) {
                lua_pushlstring(L, it.key().data(), it.key().size());
                pushJson(L, it.value(), depth + 1);
                lua_rawset(L, -3);
            }
            break;
        }
        default: lua_pushnil(L); break;
    }
}

P::Path path(const Args& a) {
    P::Path p;
    p.reserve(a.values.size());
    for (const auto& v : a.values) p.push_back(TextValue::fromAny(v));
    return p;
}

std::any value(const P::Value& v) { return v ? std::any(v) : std::any(); }

// A table argument of updatePhpConfigInfo is stored through its JSON text.
constexpr const char* kTableForm = R"(
local cls = PhpDefineData
local native = cls.updatePhpConfigInfo
local cjson = require("cjson.safe")
cls.updatePhpConfigInfo = function(self, key, v)
  if type(v) == "table" then
    local text = cjson.encode(v)
    if text == nil then error("updatePhpConfigInfo: the table has no JSON form", 2) end
    v = text
  end
  return native(self, key, v)
end
)";

}  // namespace

void PhpDefineDataBinding::bind(luabind::LuaState& st) {
    luabind::AnyConverter::getInstance()->add<P::Value>([](lua_State* L, const P::Value& v) {
        if (v) pushJson(L, *v);
        else lua_pushnil(L);
    });
    {
        luabind::ClassBinder<P> b(st, "PhpDefineData");
        b.constructor<>()
            .constant("BUFF_SIZE", P::BUFF_SIZE)
            .constant("BUFF_SIZE_LIMIT", P::BUFF_SIZE_LIMIT)
            .method("updatePhpConfigInfo",
                    [](P& d, const std::string& key, std::optional<std::string> text) {
                        if (text) d.updatePhpConfigInfo(key, text);
                        else d.updatePhpConfigInfo(key, static_cast<const nlohmann::json*>(nullptr));
                    })
            .method("getPhpConfigValue",
                    [](P& d, const std::string& cfg, Args a) { return value(d.getPhpConfigValue(cfg, path(a))); })
            .method("hasPhpConfigValue",
                    [](P& d, const std::string& cfg, Args a) { return d.hasPhpConfigValue(cfg, path(a)); })
            .method("getPhpConfigLenByName",
                    [](P& d, const std::string& cfg, Args a) { return d.getPhpConfigLenByName(cfg, path(a)); })
            .method("getPhpConfigStringValue",
                    [](P& d, const std::string& cfg, Args a) { return d.getPhpConfigStringValue(cfg, path(a)); })
            .method("getPhpConfigNumberValue",
                    [](P& d, const std::string& cfg, Args a) { return d.getPhpConfigNumberValue(cfg, path(a)); })
            .method("getLoadingScreensStrByIdx", &P::getLoadingScreensStrByIdx)
            .method("getLoadingScreensRandomStr", &P::getLoadingScreensRandomStr)
            .property("loading_screens", &P::loading_screens)
            .property(
                "bTishenServer", [](const P&) { return P::bTishenServer(); }, [](P&, bool v) { P::bTishenServer() = v; });
    }
    st.doString(kTableForm, "=PhpDefineData");
}
