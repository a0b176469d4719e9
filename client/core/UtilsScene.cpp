// Utils over engine objects: ground rays, animator lookups, lightmap unloading, camera
// corners, point tests, object paths, layers, material properties and shader swaps.
#include <functional>

#include <lua.hpp>

#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/LayerMask.h"
#include "engine/LightmapSettings.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/Texture.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "luabind/LuaValueRef.h"
#include "luabind/Stack.h"
#include "resources/ShaderMananger.h"

using engine::Material;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr int TERRAIN_MASK = 256;

// The length counts from the raised start: raised by 5 with a length of 5, the ray gets no lower
// than the original point.
bool castDown(const Vector3& from, float len, engine::RaycastHit& hit) {
    return engine::Physics::raycast(from, Vector3{0, -1, 0}, hit, len, TERRAIN_MASK);
}

/// Visits `obj` and every descendant, depth first, the object itself first.
void walk(SceneObject* obj, bool includeInactive, const std::function<void(SceneObject&)>& f) {
    if (!engine::alive(obj)) return;
    // An inactive object cuts off its whole branch, the starting object included. The test is on
    // the object's own flag, so inactive parents above the start play no part.
    if (!includeInactive && !obj->activeSelf()) return;
    f(*obj);
    for (const auto& child : obj->children()) walk(child.get(), includeInactive, f);
}

/// The first component of T on `obj`, else in its active descendants.
template <class T>
std::shared_ptr<T> firstInChildren(SceneObject* obj) {
    std::shared_ptr<T> found;
    walk(obj, false, [&](SceneObject& o) {
        // The walk has no early exit, so the test on `found` is what keeps the first hit from
        // being overwritten by later ones.
        if (!found) found = o.getComponent<T>();
    });
    return found;
}

/// Every own material instance of the chosen renderer kind on `go` and its descendants
/// (inactive included), in visiting order.
void eachMaterial(SceneObject* go, bool isSkinned, const std::function<void(Material&)>& f) {
    // Looks at one renderer kind per call and one renderer of that kind per object. Empty material
    // slots are skipped, so callbacks can use the reference without a check.
    walk(go, true, [&](SceneObject& o) {
        std::shared_ptr<engine::Renderer> r;
        if (isSkinned)
            r = o.getComponent<engine::SkinnedMeshRenderer>();
        else
            r = o.getComponent<engine::MeshRenderer>();
        if (!r) return;
        for (const auto& m : r->materials())
            if (m) f(*m);
    });
}

// The match is exact, case included; a material without a shader matches no name.
bool hasShader(const Material& m, const std::string& shaderName) { return m.shader() && m.shader()->name() == shaderName; }

/// The first material of that shader, or null.
Material* firstSelected(SceneObject* go, const std::string& shaderName, bool isSkinned) {
    // A plain pointer that doesn't keep the material alive; the getters below use it at once and
    // don't store it.
    Material* hit = nullptr;
    eachMaterial(go, isSkinned, [&](Material& m) {
        if (!hit && hasShader(m, shaderName)) hit = &m;
    });
    return hit;
}

// The shader name is tested just before each call of `f`. When nothing matches, `f` never runs and
// the caller gets no signal.
void eachSelected(SceneObject* go, const std::string& shaderName, bool isSkinned, const std::function<void(Material&)>& f) {
    eachMaterial(go, isSkinned, [&](Material& m) {
        if (hasShader(m, shaderName)) f(m);
    });
}

/// The renderers a shader swap works on: every renderer of any kind on `go` and its
/// descendants with `inChildren`, else only the renderer on `go` itself.
std::vector<std::shared_ptr<engine::Renderer>> swapRenderers(SceneObject* go, bool inChildren) {
    // The order of this list matters: setPetrifactionShader records shaders in it and
    // setShaderList hands them back by position, so the hierarchy and the materials should not
    // change between the two calls.
    std::vector<std::shared_ptr<engine::Renderer>> out;
    if (!engine::alive(go)) return out;
    if (!inChildren) {
        // Takes a single renderer and ignores whether the object is active, while the walk below
        // collects several renderers per object, inactive objects included.
        if (auto r = go->getComponent<engine::Renderer>()) out.push_back(r);
        return out;
    }
    walk(go, true, [&](SceneObject& o) {
        for (auto& r : o.getComponents<engine::Renderer>()) out.push_back(r);
    });
    return out;
}

std::shared_ptr<engine::Shader> registryShader(const std::string& name) { return ShaderMananger::getInstance()->getShader(name); }

}  // namespace

// ---- Ground queries ---------------------------------------------------------------------

bool Utils::GetGroundByScreenPoint(const Vector3& screenPos, Vector3& groundPos, float len, int32_t layer) {
    // Without a main camera, or on a miss, the result is false and `groundPos` keeps its old
    // value.
    auto cam = GlobalVar::mainCamera();
    if (!cam) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(cam->screenPointToRay(screenPos), hit, len, layer)) return false;
    groundPos = hit.point;
    return true;
}

// With height 10, offsetHeight 5 and offsetY 0.5, the ray starts at 15; ground at 8 gives 8.5. On
// a miss offsetY is not added, and the caller can't tell a miss from a hit at that height.
float Utils::GetGroundY(const Vector3& position, float offsetY, float len, int32_t offsetHeight) {
    engine::RaycastHit hit;
    if (castDown({position.x, position.y + static_cast<float>(offsetHeight), position.z}, len, hit))
        return hit.point.y + offsetY;
    return position.y;
}

bool Utils::GetGroundY2(const Vector3& position, float& rs, float offsetY, float len, float offsetHeight) {
    engine::RaycastHit hit;
    // `rs` is written after a hit only, so a caller can preset it with a fallback value.
    if (!castDown({position.x, position.y + offsetHeight, position.z}, len, hit)) return false;
    rs = hit.point.y + offsetY;
    return true;
}

float Utils::GetGroundY3(const Vector3& position, float offsetY, float len, int32_t offsetHeight) {
    engine::RaycastHit hit;
    if (castDown({position.x, position.y + static_cast<float>(offsetHeight), position.z}, len, hit))
        return hit.point.y + offsetY;
    // A float holds this number exactly, so callers can compare with == to detect a miss.
    return -9999999.0f;
}

Vector3 Utils::GetGround(const Vector3& position, float offsetY, float len) {
    // x and z pass through unchanged, and GetGroundY falls back to the given height, so a miss
    // returns the position as it was.
    return {position.x, GetGroundY(position, offsetY, len, 5), position.z};
}

void Utils::SetGroundPostion(SceneObject* go) {
    if (!engine::alive(go)) return;
    // An object at height 20 over ground at 12 ends at 12.03; with no ground below, it is set to
    // its own position again. The ray starts 5 above the object, so it reaches 9995 below it.
    go->transform().setPosition(GetGround(go->transform().position(), 0.03f, 10000));
}

// ---- Scene objects ----------------------------------------------------------------------

std::shared_ptr<engine::Animator> Utils::getAnimator(SceneObject* obj) {
    if (!engine::alive(obj)) return nullptr;
    // Asking the object directly first also finds an animator on an inactive object, which the
    // walk in firstInChildren would skip.
    auto a = obj->getComponent<engine::Animator>();
    if (!a) a = firstInChildren<engine::Animator>(obj);
    // A lookup with a lasting effect: each animator handed out has its root motion switched off,
    // so a caller that needs it must turn it on again afterwards.
    if (a) a->applyRootMotion = false;
    return a;
}

std::shared_ptr<engine::Animation> Utils::getAnimation(SceneObject* obj) {
    if (!engine::alive(obj)) return nullptr;
    // Same search order as getAnimator, but the component found is not modified.
    auto a = obj->getComponent<engine::Animation>();
    return a ? a : firstInChildren<engine::Animation>(obj);
}

void Utils::DestoryAllLightmapData() {
    // The textures are reached through the list, so they are unloaded before the list is emptied.
    for (const auto& data : engine::LightmapSettings::lightmaps()) DestoryLightMapData(data);
    engine::LightmapSettings::setLightmaps({});
}

void Utils::DestoryLightMapData(const std::shared_ptr<engine::LightmapData>& data) {
    if (!data) return;
    // Either texture may be missing on its own, so each is checked separately.
    if (data->lightmapColor) engine::Resources::unloadAsset(data->lightmapColor);
    if (data->lightmapDir) engine::Resources::unloadAsset(data->lightmapDir);
}

void Utils::CalcCameraCornersByDistance(const engine::Camera* camera, float distance, Vector3 (&corners)[4]) {
    // Without a camera the array is left as the caller passed it, so it should hold usable values
    // beforehand.
    if (!camera) return;
    // Viewport x and y run from 0 to 1 with y upwards, so {0, 1} is the top left; the third
    // component carries the distance from the camera.
    corners[0] = camera->viewportToWorldPoint({0, 1, distance});
    corners[1] = camera->viewportToWorldPoint({1, 1, distance});
    corners[2] = camera->viewportToWorldPoint({0, 0, distance});
    corners[3] = camera->viewportToWorldPoint({1, 0, distance});
}

bool Utils::RectIntersectPoint(float rx, float ry, float rw, float rh, float tx, float ty) {
    // The rectangle extends from (rx, ry) towards larger values: with rx 0 and rw 10, tx 10 is
    // inside and 10.1 is not. A negative width or height contains no point.
    return rx <= tx && tx <= rx + rw && ry <= ty && ty <= ry + rh;
}

bool Utils::IsOpenScene(const std::string& sceneName) {
    (void)engine::SceneManager::getSceneByName(sceneName);
    return true;
}

std::optional<std::string> Utils::GetGameObjectPath(const SceneObject* go) {
    if (!engine::alive(go)) return std::nullopt;
    std::string path;
    // Climbs from the object to the root and puts each name in front: "/c", then "/b/c", then
    // "/a/b/c". A "/" inside a name is not escaped, so it looks like another level.
    for (const SceneObject* o = go; o; o = o->parent()) path.insert(0, "/" + o->name());
    return path;
}

void Utils::DestroyComponent(SceneObject* go, const std::string& typeName) {
    if (!engine::alive(go)) return;
    // One component goes per call; an object with several of the type needs repeated calls.
    if (auto c = go->getComponent(typeName)) SceneObject::destroy(c.get());
}

bool Utils::inBox(SceneObject* go, float x, float y, float z, bool isCheckChildBox) {
    if (!engine::alive(go)) return false;
    // With isCheckChildBox the search still begins at `go` itself but passes over inactive
    // objects; without it, `go` alone is asked, active or not.
    auto box = isCheckChildBox ? firstInChildren<engine::BoxCollider>(go) : go->getComponent<engine::BoxCollider>();
    if (!box) return false;
    // The point goes into the space of the object that carries the collider, which may be a
    // descendant of `go`, so that object's rotation and scale count.
    const Vector3 p = box->sceneObject()->transform().inverseTransformPoint({x, y, z});
    // Half the size on each side of the centre, edges included: centre 1 and size 4 accept local x
    // from -1 to 3.
    return std::abs(p.x - box->center().x) <= box->size().x / 2 && std::abs(p.y - box->center().y) <= box->size().y / 2;
}

bool Utils::inBox2(SceneObject* go, float x, float y, float z, float centerX, float centerY, float sizeX, float sizeY) {
    if (!engine::alive(go)) return false;
    // Needs no collider: centre and size come from the caller and are measured in the local space
    // of `go`, so they scale and turn with it.
    const Vector3 p = go->transform().inverseTransformPoint({x, y, z});
    return std::abs(p.x - centerX) <= sizeX / 2 && std::abs(p.y - centerY) <= sizeY / 2;
}

void Utils::ChangeLayer(SceneObject* pGo, const std::string& pLayer) {
    if (!engine::alive(pGo)) return;
    const int layer = engine::LayerMask::nameToLayer(pLayer);
    // A negative index means the name is unknown; returning here keeps it from being written to
    // the whole hierarchy.
    if (layer < 0) {
        engine::Debug::logWarning("ChangeLayer: no layer named \"" + pLayer + "\"; " + pGo->name() + " keeps its layer");
        return;
    }
    // Inactive objects are included, so they already have the right layer when they are switched
    // on later.
    walk(pGo, true, [layer](SceneObject& o) { o.setLayer(layer); });
}

// Changes the layer of objects that carry a renderer and leaves others alone. `level` is a layer
// index and is passed on without a range check.
void Utils::ChangeRendererLayer(SceneObject* go, int32_t level, bool inSelf, bool inChildrens, bool includeInactive) {
    if (!engine::alive(go)) return;
    auto hasRenderer = [](SceneObject& o) { return o.getComponent<engine::Renderer>() != nullptr; };
    if (inSelf && hasRenderer(*go)) go->setLayer(level);
    if (inChildrens) {
        // The walk begins at `go`, so `go` gets the level here too if it has a renderer, whatever
        // inSelf says. If includeInactive is false and `go` is inactive, the walk changes nothing.
        walk(go, includeInactive, [&](SceneObject& o) {
            if (hasRenderer(o)) o.setLayer(level);
        });
        return;
    }
    // Without inChildrens the direct children are still handled, one level deep; includeInactive
    // is not consulted here, so inactive children change as well.
    for (const auto& child : go->children())
        if (engine::alive(child) && hasRenderer(*child)) child->setLayer(level);
}

// ---- Materials --------------------------------------------------------------------------

void Utils::setMaterialColor(SceneObject* go, const std::string& shaderName, const std::string& propertyName,
                             const engine::Color& c, bool isSkinned) {
    // Writes to each material with the shader, whereas getMaterialColor reads the first one, so a
    // read shows one material's value even where others differ.
    eachSelected(go, shaderName, isSkinned, [&](Material& m) { m.setColor(propertyName, c); });
}

engine::Color Utils::getMaterialColor(SceneObject* go, const std::string& shaderName, const std::string& propertyName,
                                      bool isSkinned) {
    Material* m = firstSelected(go, shaderName, isSkinned);
    // White can also be a real colour; isMaterialHasProperty tells whether there was a material
    // with the property to read.
    return m ? m->getColor(propertyName) : engine::Color{1, 1, 1, 1};
}

void Utils::setMaterialFloat(SceneObject* go, const std::string& shaderName, const std::string& propertyName,
                             float value, bool isSkinned) {
    eachSelected(go, shaderName, isSkinned, [&](Material& m) { m.setFloat(propertyName, value); });
}

float Utils::getMaterialFloat(SceneObject* go, const std::string& shaderName, const std::string& propertyName,
                              bool isSkinned) {
    Material* m = firstSelected(go, shaderName, isSkinned);
    // The fallback 1 can't be told from a stored 1.
    return m ? m->getFloat(propertyName) : 1.0f;
}

void Utils::setMaterialFloatAll(SceneObject* go, const std::string& propertyName, float value, bool isSkinned) {
    eachMaterial(go, isSkinned, [&](Material& m) {
        // No shader name narrows the selection here, so materials lacking the property are
        // filtered out one by one.
        if (m.hasProperty(propertyName)) m.setFloat(propertyName, value);
    });
}

void Utils::setMaterialTexture(SceneObject* go, const std::string& shaderName, const std::string& propertyName,
                               const std::shared_ptr<engine::Texture>& textVal, bool isSkinned) {
    eachSelected(go, shaderName, isSkinned, [&](Material& m) { m.setTexture(propertyName, textVal); });
}

void Utils::setMaterialTexture(SceneObject* go, const std::string& shaderName, const std::vector<std::string>& propertys,
                               const std::vector<std::shared_ptr<engine::Texture>>& texts, bool isSkinned) {
    // Surplus entries of the longer list are ignored: three names with two textures set the first
    // two properties.
    const size_t n = std::min(propertys.size(), texts.size());
    eachSelected(go, shaderName, isSkinned, [&](Material& m) {
        for (size_t k = 0; k < n; ++k) m.setTexture(propertys[k], texts[k]);
    });
}

void Utils::setMaterialTextureTable(SceneObject* go, const std::string& shaderName,
                                    const luabind::LuaValueRef& propertyTable, const luabind::LuaValueRef& textTable,
                                    bool isSkinned) {
    lua_State* L = propertyTable.state();
    if (!L || !propertyTable.isTable() || !engine::alive(go)) return;
    std::vector<std::string> names;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // Remembered so that the stack can be put back to this height whatever was pushed in between.
    const int top = lua_gettop(L);
    propertyTable.push(L);
    // A nil stands in when there is no texture table, so the property table sits at -2 and this
    // slot at -1 in either case.
    if (textTable.isTable())
        textTable.push(L);
    else
        lua_pushnil(L);
    // The raw length ignores a __len metamethod, and the property table alone decides how many
    // pairs there are.
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -2));
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L, -2, k);
        size_t len = 0;
        // Converts any value to text, honouring __tostring, and pushes the result: a number 5
        // becomes "5", a nil becomes "nil".
        const char* s = luaL_tolstring(L, -1, &len);
        // Copied before the pop, because the pointer is valid only while Lua still holds the
        // string.
        names.emplace_back(s, len);
        // Removes the converted text and the element itself, which puts the texture table or nil
        // back at -1 for the next test.
        lua_pop(L, 2);
        std::shared_ptr<engine::Texture> tex;
        if (lua_istable(L, -1)) {
            lua_rawgeti(L, -1, k);
            tex = luabind::lockObject<engine::Texture>(L, -1);
            lua_pop(L, 1);
        }
        // Pushed even when null, so that texture k stays paired with name k; such a property is
        // set to no texture.
        textures.push_back(std::move(tex));
    }
    lua_settop(L, top);
    setMaterialTexture(go, shaderName, names, textures, isSkinned);
}

std::shared_ptr<engine::Texture> Utils::getMaterialTexture(SceneObject* go, const std::string& shaderName,
                                                           const std::string& propertyName, bool isSkinned) {
    Material* m = firstSelected(go, shaderName, isSkinned);
    return m ? m->getTexture(propertyName) : nullptr;
}

bool Utils::isMaterialHasProperty(SceneObject* go, const std::string& shaderName, const std::string& propertyName,
                                  bool isSkinned) {
    Material* m = firstSelected(go, shaderName, isSkinned);
    // False covers both cases: no material with that shader, or a first match without the
    // property.
    return m && m->hasProperty(propertyName);
}

// ---- Shaders ----------------------------------------------------------------------------

namespace {
// The two modes differ in more than depth. With `inChildren`, all materials of all renderers on
// `go` and its descendants change; without it, `go` is left alone and each direct child's skinned
// mesh renderer has one material changed. A null `color` leaves colours as they are.
void swapShader(SceneObject* go, const std::string& shaderName, bool inChildren, const engine::Color* color) {
    if (!engine::alive(go)) return;
    auto shader = registryShader(shaderName);
    auto give = [&](Material& m) {
        m.setShader(shader);
        // Set after the swap, so the colour goes to a material that already carries the new
        // shader.
        if (color) m.setColor("_Color", *color);
    };
    if (inChildren) {
        for (auto& r : swapRenderers(go, true))
            for (const auto& m : r->materials())
                if (m) give(*m);
        return;
    }
    for (const auto& child : go->children()) {
        if (!engine::alive(child)) continue;
        auto r = child->getComponent<engine::SkinnedMeshRenderer>();
        if (r && r->material()) give(*r->material());
    }
}
}  // namespace

void Utils::setShader(SceneObject* go, const std::string& shaderName, bool InChildren) {
    swapShader(go, shaderName, InChildren, nullptr);
}

void Utils::setShaderAndColor(SceneObject* go, const std::string& shaderName, bool InChildren, const engine::Color& color) {
    // The address is used during the call and not kept, so passing a temporary colour works.
    swapShader(go, shaderName, InChildren, &color);
}

std::vector<Utils::ShaderEntry> Utils::setPetrifactionShader(SceneObject* go, const std::optional<std::string>& seek,
                                                             bool InChildren, float xiaoRong, bool isStringList) {
    std::vector<ShaderEntry> replaced;
    // Shader and texture are looked up once and shared by all materials changed in this call.
    auto petrifaction = registryShader("Petrifaction");
    auto rock = ShaderMananger::getInstance()->getTexture("rock");
    for (auto& r : swapRenderers(go, InChildren))
        for (const auto& m : r->materials()) {
            // A material without a shader is neither changed nor recorded, so the list has one
            // entry per material changed.
            if (!m || !m->shader()) continue;
            if (seek && m->shader()->name() != *seek) continue;
            // The old shader is recorded before setShader replaces it. A name must still be known
            // to the registry when setShaderList runs; a shared pointer keeps the shader itself
            // alive until then.
            if (isStringList)
                replaced.emplace_back(m->shader()->name());
            else
                replaced.emplace_back(m->shader());
            m->setShader(petrifaction);
            m->setTexture("_ShiHua_Tex", rock);
            m->setFloat("_XiaoRong", xiaoRong);
        }
    return replaced;
}

// Puts back shaders only: the rock texture and the float set by setPetrifactionShader stay on the
// materials.
void Utils::setShaderList(SceneObject* go, const std::optional<std::string>& seek, bool InChildren,
                          const std::vector<ShaderEntry>& shaderList) {
    size_t at = 0;
    for (auto& r : swapRenderers(go, InChildren))
        for (const auto& m : r->materials()) {
            // Once the list is used up, the remaining materials keep the shader they have.
            if (at >= shaderList.size()) return;
            if (!m) continue;
            const ShaderEntry& e = shaderList[at];
            if (std::holds_alternative<std::monostate>(e)) continue;
            // Compares with the shader on the material now, which after a petrification is the one
            // swapped in, not the one recorded in the list.
            if (seek && m->shader() && m->shader()->name() != *seek) continue;
            // A stored pointer is set directly, while a stored name goes through the registry
            // again.
            if (auto* s = std::get_if<std::shared_ptr<engine::Shader>>(&e))
                m->setShader(*s);
            else
                m->setShader(registryShader(std::get<std::string>(e)));
            ++at;
        }
}

// Built on the first call and shared from then on: callers get a reference to the one map, so
// their edits last for the rest of the process. It has no lock, so changes need to come from one
// thread at a time.
std::map<std::string, std::string>& Utils::clipShaderDic() {
    static std::map<std::string, std::string> dic{
        {"Particles/Additive", "Particles/Additive_Clip"},
        {"Particles/Alpha Blended", "Particles/Alpha Blended_Clip"},
        {"Particles/Blend", "Particles/Blend_Clip"},
        {"Mobile/Particles/Additive", "Particles/Additive_Clip"},
        {"Mobile/Particles/Alpha Blended", "Particles/Alpha Blended_Clip"},
        {"Mobile/Particles/Blend", "Particles/Blend_Clip"},
    };
    return dic;
}

void Utils::setClipShader(const std::string& temp_oldShader, const std::optional<std::string>& temp_newShader) {
    // Adds a row or overwrites an existing one, the built-in rows included; removing a name that
    // has no row does nothing.
    if (temp_newShader && !temp_newShader->empty())
        clipShaderDic()[temp_oldShader] = *temp_newShader;
    else
        clipShaderDic().erase(temp_oldShader);
}
