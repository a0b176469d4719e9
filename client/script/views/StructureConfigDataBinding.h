#pragma once
// The script class of StructureConfigData (read-only properties), the view a building record
// hands out as `configData`; bound with the building records.
namespace luabind {
class LuaState;
}

class StructureConfigDataBinding {
public:
    static void bind(luabind::LuaState& st);
};
