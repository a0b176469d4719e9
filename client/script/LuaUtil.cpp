/*
 * Keeps the script handlers of network messages and connects native code with script tables, scene
 * extension values, configuration caches and path finding. Both addLuaMsg forms append records to
 * one list per message id, held in a shared registry, and getLusMsgOperate hands out that same
 * list. The function form compares class names, which tableClassName reads through the replaceable
 * ScriptLinks; by default this is a protected Lua table read.
 */
#include "script/LuaUtil.h"

#include <unordered_map>

#include "core/LogManager.h"
#include "core/TextValue.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "luabind/LuaValueRef.h"
#include "luabind/StackGuard.h"
#include "scene/Scene3DManager.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "script/views/EffectConfigData.h"
#include "script/views/FightCampPosConfig.h"
#include "script/views/FightCampStandConfig.h"
#include "script/views/FlyNumberConfigData.h"
#include "script/views/SkillConfigData.h"
#include "script/views/SkillEffectConfigData.h"
#include "update/SceneData.h"

namespace {

// An unordered_map keeps its elements in place when it grows, so a list pointer handed out earlier
// survives the registration of new ids.
struct Registry {
    std::unordered_map<int32_t, LuaUtil::LuaMsgList> msgDic;
};

bool live(const std::shared_ptr<luabind::LuaRef>& r) { return r && !r->isReleased(); }

// Both refer to the same live function; a released or missing reference is no function.
bool sameHandler(const std::shared_ptr<luabind::LuaRef>& a, const std::shared_ptr<luabind::LuaRef>& b) {
    return live(a) && live(b) && luabind::refEquals(a, b);
}

// Creates the registry and an empty list on first use; getLusMsgOperate looks up without creating
// either.
LuaUtil::LuaMsgList& listOf(int32_t msgid) { return engine::Singletons::get<Registry>().msgDic[msgid]; }


// The field as a script reads it (metatables count), protected: an __index that raises
// reads as absent.
int getFieldProtected(lua_State* L) {
    // Index 1 is the table and the key lies on top; lua_gettable replaces the key with the value,
    // which is the single result.
    lua_gettable(L, 1);
    return 1;
}

// Functions come back as references, strings and numbers as text, booleans as "true" or "false";
// nil and other types give an empty value.
std::any readTableField(const luabind::LuaRef& ref, const std::string& key) {
    auto* table = dynamic_cast<const luabind::LuaValueRef*>(&ref);
    if (!table || table->isReleased() || !table->state()) return std::any();
    lua_State* L = table->state();
    // The returns below leave pushed values behind and rely on this guard to restore the stack.
    luabind::StackGuard guard(L);
    if (!lua_checkstack(L, 4)) return std::any();
    lua_pushcfunction(L, getFieldProtected);
    table->push(L);
    if (lua_type(L, -1) != LUA_TTABLE) return std::any();
    lua_pushlstring(L, key.data(), key.size());
    // Two arguments, one result. A raised error comes back as a status here instead of unwinding
    // through native code.
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) return std::any();
    switch (lua_type(L, -1)) {
        case LUA_TFUNCTION: return std::any(std::shared_ptr<luabind::LuaRef>(luabind::LuaValueRef::fromStack(L, -1)));
        case LUA_TSTRING:
        case LUA_TNUMBER: {
            size_t n = 0;
            // Converts a number in place, which touches only the stack copy and not the table's
            // field. The explicit length keeps embedded zero bytes.
            const char* s = lua_tolstring(L, -1, &n);
            return std::any(std::string(s, n));
        }
        case LUA_TBOOLEAN: return std::any(std::string(lua_toboolean(L, -1) ? "true" : "false"));
        default: return std::any();
    }
}

}  // namespace

// The default links fetch the LuaManager instance at each call, not when the links are built.
LuaUtil::ScriptLinks::ScriptLinks()
    : tableField(readTableField),
      hasGlobalFunction([](const std::string& name) { return LuaManager::getInstance()->hasGlobalFunction(name); }),
      callGlobalBool([](const std::string& name, const std::any& arg) {
          return LuaManager::getInstance()->callGlobalBoolArg(name, arg);
      }) {}

LuaUtil::ScriptLinks& LuaUtil::scriptLinks() { return engine::Singletons::get<ScriptLinks>(); }

// The configuration manager goes first, so a view filled again after its reset does not start from
// the tables as they were before.
void LuaUtil::refreshConfigs(const std::string& path) {
    ConfigManager::getInstance()->refreshConfigs(path);
    SkillConfigData::reset();
    SkillEffectConfigData::reset();
    EffectConfigData::reset();
    FightCampPosConfig::reset();
    FightCampStandConfig::reset();
    if (path.find("tb_number_fly") != std::string::npos) FlyNumberConfigData::reset();
}

std::any LuaUtil::getSceneDataExtendVal(const std::string& key) {
    auto& ext = SceneData::get().extend;
    // The map exists only after the first store. A missing map, a missing key and a stored empty
    // value all read as empty.
    if (!ext) return std::any();
    auto it = ext->find(key);
    return it == ext->end() ? std::any() : it->second;
}

void LuaUtil::setSceneDataExtendVal(const std::string& key, std::any value) {
    if (key.empty()) return;
    auto& ext = SceneData::get().extend;
    if (!ext) ext = std::make_unique<std::map<std::string, std::any>>();
    (*ext)[key] = std::move(value);
}

std::optional<std::string> LuaUtil::tableClassName(const std::shared_ptr<luabind::LuaRef>& table) {
    if (!live(table)) return std::nullopt;
    std::any v = scriptLinks().tableField(*table, "classname");
    if (!v.has_value()) return std::nullopt;
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    // The default reader delivers text as std::string; a replaced link may return another type,
    // which is turned into text here.
    return TextValue::fromAny(v).optional();
}

// A function already listed ends the call, otherwise records of the same class give way and the
// new one goes to the end. With A(f1), B(f2) listed, registering f3 for class A leaves B(f2),
// A(f3).
void LuaUtil::addLuaMsg(int32_t msgid, std::shared_ptr<luabind::LuaRef> table, std::shared_ptr<luabind::LuaRef> luaFun,
                        bool disHs) {
    if ((!table || !luaFun) && engine::Application::platform().starts_with("Windows"))
        LogManager::LogError(TextValue("add msg empty:" + std::to_string(msgid)), false);
    auto& list = listOf(msgid);
    std::optional<std::string> cls;
    bool clsRead = false;
    // The index advances only when a record stays, because after an erase the next record sits at
    // the same position.
    for (size_t i = 0; i < list.size();) {
        auto& rec = *list[i];
        if (sameHandler(rec.luaFun, luaFun)) return;
        // The class is read from Lua at most once and only when there is a record to compare. The
        // separate flag is needed because null is a valid answer.
        if (!clsRead) {
            cls = tableClassName(table);
            clsRead = true;
        }
        // A table without a class matches no record.
        auto recCls = cls ? tableClassName(rec.ltable) : std::nullopt;
        if (cls && recCls && *cls == *recCls) {
            // Records registered by name have no function reference, so it may be null here; they
            // are replaced by class all the same.
            if (rec.luaFun) rec.luaFun->release();
            list.erase(list.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    auto rec = std::make_shared<LuaMsgStruct>();
    rec->msgid = msgid;
    rec->luaFun = std::move(luaFun);
    rec->ltable = std::move(table);
    rec->disHs = disHs;
    list.push_back(std::move(rec));
}

void LuaUtil::addLuaMsg(int32_t msgid, std::shared_ptr<luabind::LuaRef> table, const std::string& funName,
                        bool disHs) {
    if (funName.empty() || !table) return;
    auto& list = listOf(msgid);
    for (const auto& r : list)
        if (r->funName == funName) return;
    auto rec = std::make_shared<LuaMsgStruct>();
    rec->msgid = msgid;
    rec->funName = funName;
    rec->ltable = std::move(table);
    rec->disHs = disHs;
    list.push_back(std::move(rec));
}

// The list is live: a later registration can reallocate its storage, so walk it by index and do
// not hold iterators across handler calls.
LuaUtil::LuaMsgList* LuaUtil::getLusMsgOperate(int32_t msgid) {
    auto* reg = engine::Singletons::peek<Registry>();
    if (!reg) return nullptr;
    auto it = reg->msgDic.find(msgid);
    return it == reg->msgDic.end() ? nullptr : &it->second;
}

std::optional<std::vector<engine::Vector3>> LuaUtil::findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                              int32_t sceneId) {
    return Scene3DManager::instance()->findPath(st, et, sceneId);
}

std::optional<std::vector<engine::Vector3>> LuaUtil::findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                              const std::string& sceneResId) {
    return Scene3DManager::instance()->findPath(st, et, sceneResId);
}
