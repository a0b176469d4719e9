/*
 * Forwards an effect's life cycle to a script table, running the base class's step first each
 * time. The table comes in through setLuaTable, and disposeObject gives it back after a last
 * script call.
 */
#include "battle/LuaEffect.h"

#include "battle/EffectData.h"
#include "engine/SceneObject.h"
#include "luabind/Contained.h"
#include "luabind/LuaValueRef.h"

LuaEffect::~LuaEffect() {
    if (enterFun) enterFun->release();
    if (_luaTable) _luaTable->release();
}

template <class... A>
void LuaEffect::callTable(const char* name, A&&... args) {
    // The table is passed as the first argument, so script functions receive it as self.
    if (!_luaTable || _luaTable->isReleased()) return;
    luabind::contained(std::string("LuaEffect ") + name, [&] {
        if (auto f = _luaTable->getField(name); f && f->isFunction())
            f->invoke<void>(_luaTable, std::forward<A>(args)...);
    });
}

void LuaEffect::setLuaTable(const Table& table) {
    _luaTable = table;
    callTable("setEffectData", _data);
}

void LuaEffect::initEffectPos() {
    BaseEffect::initEffectPos();
    if (!engine::alive(_avatar)) return;
    // The avatar goes first so that the script's placement already has it.
    callTable("setAvatar", _avatar);
    callTable("initEffectPos");
}

void LuaEffect::onEnterFrame(float delta) {
    BaseEffect::onEnterFrame(delta);
    // Looked up once and cached, sparing a by-name lookup per frame.
    if (!_enterLooked && _luaTable && !_luaTable->isReleased()) {
        _enterLooked = true;
        if (auto f = _luaTable->getField("onEnterFrame"); f && f->isFunction()) enterFun = f;
    }
    if (!enterFun || enterFun->isReleased()) return;
    luabind::contained("LuaEffect onEnterFrame", [&] { enterFun->invoke<void>(_luaTable, delta); });
}

void LuaEffect::disposeObject() {
    BaseEffect::disposeObject();
    if (enterFun) {
        enterFun->release();
        enterFun.reset();
    }
    if (_luaTable) {
        // Must precede release, since callTable ignores a released table.
        callTable("disposeObject");
        _luaTable->release();
        _luaTable.reset();
    }
}
