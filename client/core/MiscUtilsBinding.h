#pragma once
// The miscellaneous utilities' script-facing members: MiscUtils and the date-time values
// its conversions take and give (DateTime).
namespace luabind {
class BindingRegistry;
}

class MiscUtilsBinding {
public:
    static void queue(luabind::BindingRegistry& reg);
};
