/*
 * Looks scene objects up by name, remembers them in one map, and moves or searches what it finds.
 * The getContainer and getContainerTran forms ask the map first and go to the scene only on a
 * miss; a result is stored only when bSave is true. The six setters pass the object so found to
 * applyTo, which tests that it is alive and then calls one TransformSetter function.
 * findBoneTransform and genName walk the object tree itself, down and up, without the map.
 */
#include "core/ContainerUtil.h"

#include <unordered_map>

#include "engine/Singletons.h"
#include "script/LanUtil.h"
#include "ui/widgets/UICreate.h"

namespace {

// One instance is shared through engine::Singletons. The shared_ptr keeps the C++ object in memory
// while its entry stands, even after the scene has destroyed it, so a user of a hit has to ask
// engine::alive and not just test for null.
struct ContainerCache {
    std::unordered_map<std::string, std::shared_ptr<engine::SceneObject>> _dic;
};

ContainerCache& cache() { return engine::Singletons::get<ContainerCache>(); }

// Null means a miss: the lines that store into the map put in only objects that were found or
// created. The lookup uses find because operator[] would add an empty entry for an unknown name.
std::shared_ptr<engine::SceneObject> cached(const std::string& name) {
    auto& dic = cache()._dic;
    auto it = dic.find(name);
    return it == dic.end() ? nullptr : it->second;
}

// The transform setters of the static script interface, from whole-number values.
struct TransformSetter {
    // Whole numbers up to 16777216 in size convert to float exactly; larger ones may be rounded.
    static engine::Vector3 vec(int32_t x, int32_t y, int32_t z) {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    static void setObjPos(engine::SceneObject& obj, int32_t x, int32_t y, int32_t z) {
        obj.transform().setLocalPosition(vec(x, y, z));
    }
    static void setObjRot(engine::SceneObject& obj, int32_t x, int32_t y, int32_t z) {
        obj.transform().setLocalEulerAngles(vec(x, y, z));
    }
    static void setObjScale(engine::SceneObject& obj, int32_t x, int32_t y, int32_t z) {
        obj.transform().setLocalScale(vec(x, y, z));
    }
};

using Setter = void (*)(engine::SceneObject&, int32_t, int32_t, int32_t);

bool applyTo(const std::shared_ptr<engine::SceneObject>& obj, Setter set, int32_t x, int32_t y, int32_t z) {
    // The lookup can give null on a miss or a destroyed object from the map; this one test stands
    // before the dereference for both cases.
    if (!engine::alive(obj)) return false;
    set(*obj, x, y, z);
    return true;
}

bool ignored(const engine::SceneObject* node, const std::optional<std::string>& ignoreStr) {
    // An absent or empty ignoreStr ignores nothing. Without the empty test every node would match,
    // since an empty text is found at position 0. Part of the name is enough and case counts: "fx"
    // matches a node named "hit_fx_1" but not "FX".
    return ignoreStr && !ignoreStr->empty() && node->name().find(*ignoreStr) != std::string::npos;
}

}  // namespace

std::shared_ptr<engine::SceneObject> ContainerUtil::getContainer(const std::string& name) {
    return getContainer(name, false);
}

std::shared_ptr<engine::SceneObject> ContainerUtil::getContainer(const std::string& name, bool bSave) {
    // A hit is returned whatever bSave says, so passing false does not bypass an entry saved
    // earlier.
    if (auto hit = cached(name)) return hit;
    auto obj = engine::SceneObject::find(name);
    if (obj && bSave) cache()._dic[name] = obj;
    return obj;
}

std::shared_ptr<engine::SceneObject> ContainerUtil::getContainer(const std::string& name, engine::SceneObject* parent,
                                                                 bool bSave) {
    // This call has already cached a found object if bSave asks for it, so the store below
    // concerns only a created one. The parent matters only for creation: an existing object of
    // that name is returned from where it stands.
    if (auto obj = getContainer(name, bSave)) return obj;
    auto obj = UICreate::createGameObject(parent);
    obj->setName(name);
    if (bSave) cache()._dic[name] = obj;
    return obj;
}

std::shared_ptr<engine::SceneObject> ContainerUtil::getContainerTran(const std::string& name,
                                                                     engine::SceneObject* trans) {
    return getContainerTran(name, trans, true);
}

std::shared_ptr<engine::SceneObject> ContainerUtil::getContainerTran(const std::string& name,
                                                                     engine::SceneObject* trans, bool bSave) {
    // The map is asked before trans is looked at, so a saved name is answered even for a null
    // trans. If "Body" was saved below one object, asking for "Body" below another gives the first
    // one until remove("Body").
    if (auto hit = cached(name)) return hit;
    if (!engine::alive(trans)) return nullptr;
    auto obj = trans->findChild(name);
    if (obj && bSave) cache()._dic[name] = obj;
    return obj;
}

bool ContainerUtil::remove(const std::string& name) { return cache()._dic.erase(name) > 0; }

void ContainerUtil::clearAll() {}

bool ContainerUtil::setContainerPos(const std::string& name, int32_t px, int32_t py, int32_t pz, bool bSave) {
    return applyTo(getContainer(name, bSave), &TransformSetter::setObjPos, px, py, pz);
}
bool ContainerUtil::setContainerRot(const std::string& name, int32_t px, int32_t py, int32_t pz, bool bSave) {
    return applyTo(getContainer(name, bSave), &TransformSetter::setObjRot, px, py, pz);
}
bool ContainerUtil::setContainerSca(const std::string& name, int32_t px, int32_t py, int32_t pz, bool bSave) {
    return applyTo(getContainer(name, bSave), &TransformSetter::setObjScale, px, py, pz);
}
bool ContainerUtil::setContainerTranPos(const std::string& name, engine::SceneObject* trans, int32_t px, int32_t py,
                                        int32_t pz, bool bSave) {
    return applyTo(getContainerTran(name, trans, bSave), &TransformSetter::setObjPos, px, py, pz);
}
bool ContainerUtil::setContainerTranRot(const std::string& name, engine::SceneObject* trans, int32_t px, int32_t py,
                                        int32_t pz, bool bSave) {
    return applyTo(getContainerTran(name, trans, bSave), &TransformSetter::setObjRot, px, py, pz);
}
bool ContainerUtil::setContainerTranSca(const std::string& name, engine::SceneObject* trans, int32_t px, int32_t py,
                                        int32_t pz, bool bSave) {
    return applyTo(getContainerTran(name, trans, bSave), &TransformSetter::setObjScale, px, py, pz);
}

std::shared_ptr<engine::SceneObject> ContainerUtil::findBoneTransform(const engine::SceneObject* parent,
                                                                      const std::string& bone,
                                                                      const std::optional<std::string>& ignoreStr) {
    if (!parent || ignored(parent, ignoreStr)) return nullptr;
    // The ignore test applies to the nodes searched, not to the hit: with ignoreStr "fx", a child
    // "fx_hand" that is asked for by name is still returned when its parent's name passes.
    if (auto direct = parent->findChild(bone)) return direct;
    // Each child's whole subtree is searched before the next child, so of two equally named bones
    // in different branches the one in the earlier branch wins.
    for (const auto& child : parent->children())
        if (auto hit = findBoneTransform(child.get(), bone, ignoreStr)) return hit;
    return nullptr;
}

std::optional<std::string> ContainerUtil::genName(const engine::SceneObject* go,
                                                  const std::optional<std::string>& stopName) {
    if (!go) return std::nullopt;
    std::string path = go->name();
    // Ancestors are put in front one at a time: for an Icon in Panel in Root the path grows from
    // "Icon" to "Panel/Icon" to "Root/Panel/Icon", and stopName "Root" ends it at "Panel/Icon".
    // The object's own name is not compared with stopName.
    for (const engine::SceneObject* p = go->parent(); p; p = p->parent()) {
        if (stopName && p->name() == *stopName) break;
        path = LanUtil::StringProfile(p->name(), "/", path);
    }
    return path;
}

bool ContainerUtil::getObjState(const std::string& transName, const std::string& name) {
    // This form uses a saved entry but saves nothing, so asking for a state leaves the map as it
    // was.
    auto obj = getContainer(transName);
    return obj && findBoneTransform(obj.get(), name);
}
