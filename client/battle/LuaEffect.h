#pragma once
// A played effect whose placement and per-step work belong to a script table made by
// "Lua_EffectMananger.createEffect" (its functions are called with the table first:
// "setEffectData", "setAvatar", "initEffectPos", "onEnterFrame", "disposeObject"; a missing
// one is skipped). The table is in place before the model is asked for, so a model the
// loader answers at once is placed with it.
#include <memory>

#include "battle/BaseEffect.h"

namespace luabind {
class LuaValueRef;
}

class LuaEffect : public BaseEffect {
public:
    using Table = std::shared_ptr<luabind::LuaValueRef>;
    using BaseEffect::BaseEffect;
    ~LuaEffect() override;

    /// Stores the table and calls its "setEffectData" with the record.
    void setLuaTable(const Table& table);
    const Table& luaTable() const { return _luaTable; }

    void initEffectPos() override;
    void onEnterFrame(float delta) override;
    void disposeObject() override;

private:
    template <class... A>
    void callTable(const char* name, A&&... args);

    Table _luaTable;
    Table enterFun;
    bool _enterLooked = false;
};
