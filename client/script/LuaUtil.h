#pragma once
// The static interface that scripts call: scene-data extension values, the registry of
// script handlers for network messages and the hexagon map's cube coordinates.
//
// Handler registry: per message id an ordered list of records, created at the first
// registration and never dropped. Registration by function replaces the records whose
// table has the same class (the table's "classname" field) and ignores a function already
// listed; registration by name ignores a name already listed. The dispatcher walks the
// registry's own list (not a copy) by index, so records added during a delivery are called.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "luabind/LuaRef.h"
#include "script/LuaMsgStruct.h"

namespace engine {
class Transform;
}

class LuaUtil {
public:
    using LuaMsgList = std::vector<std::shared_ptr<LuaMsgStruct>>;

    /// Lua operations the native side needs: by default the real binding (a table's field
    /// read with its metatable, the globals of LuaManager); tests may put their own in.
    struct ScriptLinks {
        ScriptLinks();
        /// The field `key` of a table as a script reads it (inherited fields count): a
        /// function as std::shared_ptr<luabind::LuaRef>, a text as std::string; empty when absent.
        std::function<std::any(const luabind::LuaRef& table, const std::string& key)> tableField;
        /// The global function exists (null lookups mean the scripts are not ready).
        std::function<bool(const std::string& name)> hasGlobalFunction;
        /// Calls a global with one argument and reads a boolean; null when it cannot be called.
        std::function<std::optional<bool>(const std::string& name, const std::any& arg)> callGlobalBool;
    };
    static ScriptLinks& scriptLinks();

    /// The extension value stored under `key`, or an empty value.
    static std::any getSceneDataExtendVal(const std::string& key);
    /// Stores the value (an empty one too) under the key; nothing for an empty key.
    static void setSceneDataExtendVal(const std::string& key, std::any value);

    /// Registers `luaFun` of `table` for the message id (registration by function).
    static void addLuaMsg(int32_t msgid, std::shared_ptr<luabind::LuaRef> table,
                          std::shared_ptr<luabind::LuaRef> luaFun, bool disHs = false);
    /// Registers the function named `funName` of `table` (registration by name); ignored
    /// when the table or the name is missing.
    static void addLuaMsg(int32_t msgid, std::shared_ptr<luabind::LuaRef> table, const std::string& funName,
                          bool disHs = false);
    /// The id's list of records (the registry's own), or null when the id never had one.
    static LuaMsgList* getLusMsgOperate(int32_t msgid);
    /// The configuration manager's refreshConfigs, then empties the view caches that follow
    /// the scripts' tables: skills, skill effects, effects, camp positions and stands, and
    /// the floating-number styles only when the path contains "tb_number_fly".
    static void refreshConfigs(const std::string& path);
    /// The text of the table's "classname" field; null when the table or the field is missing.
    static std::optional<std::string> tableClassName(const std::shared_ptr<luabind::LuaRef>& table);

    /// The cube coordinates (q, r, s) of the flat-topped hexagon cell of size `cellSize` under
    /// the world point (px, pz) of the x-z plane; the three add up to 0.
    /// The decimal text of A x 16777216 + R x 65536 + G x 256 + B, each channel times 255
    /// truncated toward zero (kept within 0..255 first).
    static std::string transColorStr(const engine::Color& color);
    /// The colour of a decimal unsigned 32-bit 0xAARRGGBB text; throws std::invalid_argument
    /// for a text that is no such number.
    static engine::Color transColor(const std::string& str);
    /// The pointer position seen through the interface camera in the local space of the
    /// rectangle transform; nothing without that camera or for a plain transform.
    static std::optional<engine::Vector2> getTouchPosInverseTf(engine::Transform* tf);

    static engine::Vector3 ConvertWorldPositionToCube(float px, float pz, float cellSize);
    /// That cell's key: q x 10000 + r x 100 + s + 505050, the coordinates truncated to
    /// integers (each -50..49 reads as two digits plus 50); `radius` is not used.
    static int32_t ConvertWorldPositionToCubeKey(float px, float pz, float cellSize, int32_t radius);
};
