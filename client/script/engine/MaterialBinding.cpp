/*
 * Gives scripts the material class. The render queue and the instancing switch are bound through
 * member pointers, the name has only a getter, and floats, colours and textures are reached by a
 * property name passed with each call.
 */
#include "engine/Material.h"
#include "luabind/ClassBinder.h"
#include "script/engine/EngineBindings.h"

void EngineBindings::bindMaterial(luabind::LuaState& st) {
    using engine::Material;
    // The lambdas fix the parameter types that a script call must supply. setTexture takes a
    // shared pointer by value and moves it on, which hands the material a shared reference without
    // a further copy of the pointer.
    luabind::ClassBinder<Material>(st, "Material")
        .property("name", [](const Material& m) { return m.name(); })
        .property("renderQueue", &Material::renderQueue)
        .property("enableInstancing", &Material::enableInstancing)
        .method("setFloat", [](Material& m, const std::string& n, float v) { m.setFloat(n, v); })
        .method("getFloat", [](const Material& m, const std::string& n) { return m.getFloat(n); })
        .method("setColor", [](Material& m, const std::string& n, const engine::Color& c) { m.setColor(n, c); })
        .method("getColor", [](const Material& m, const std::string& n) { return m.getColor(n); })
        .method("setTexture", [](Material& m, const std::string& n,
                                 std::shared_ptr<engine::Texture> t) { m.setTexture(n, std::move(t)); })
        .method("getTexture", [](const Material& m, const std::string& n) { return m.getTexture(n); })
        .method("hasProperty", [](const Material& m, const std::string& n) { return m.hasProperty(n); })
        .end();
}
