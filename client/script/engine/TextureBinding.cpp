/*
 * Gives scripts textures for reading: the properties here have getters and no setters.
 */
#include "engine/Texture2D.h"
#include "luabind/ClassBinder.h"
#include "script/engine/EngineBindings.h"

void EngineBindings::bindTexture(luabind::LuaState& st) {
    using engine::Texture;
    using engine::Texture2D;
    luabind::ClassBinder<Texture>(st, "Texture")
        .property("name", [](const Texture& t) { return t.name(); })
        .property("width", [](const Texture& t) { return t.width(); })
        .property("height", [](const Texture& t) { return t.height(); })
        .end();
    // Texture2D names Texture as its base, so both are bound in this one step with the base first.
    luabind::ClassBinder<Texture2D, Texture>(st, "Texture2D")
        .property("isReadable", [](const Texture2D& t) { return t.isReadable(); })
        .end();
}
