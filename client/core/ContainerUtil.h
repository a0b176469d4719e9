#pragma once
// The cache of scene objects by name, and small operations that find, create, search and
// move scene objects.
//
// The cache key is the name alone, so getContainer and getContainerTran share entries.
// Entries stay until remove: the cache never tests its objects for destruction, and a
// destroyed object stays cached (reading as destroyed) until its owner removes the name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/SceneObject.h"

class ContainerUtil {
public:
    /// getContainer(name, false).
    static std::shared_ptr<engine::SceneObject> getContainer(const std::string& name);
    /// The cached object of that name; else the active scene object of that name (or root
    /// path), cached when bSave is true and one was found; null when there is none.
    static std::shared_ptr<engine::SceneObject> getContainer(const std::string& name, bool bSave);
    /// As getContainer(name, bSave), but an empty object of that name is created under
    /// `parent` (a scene root when null) when none exists.
    static std::shared_ptr<engine::SceneObject> getContainer(const std::string& name, engine::SceneObject* parent,
                                                             bool bSave);
    /// getContainerTran(name, trans, true).
    static std::shared_ptr<engine::SceneObject> getContainerTran(const std::string& name, engine::SceneObject* trans);
    /// The cached object of that name; else the object at the child path `name` below
    /// `trans`, cached when bSave is true and one was found.
    static std::shared_ptr<engine::SceneObject> getContainerTran(const std::string& name, engine::SceneObject* trans,
                                                                 bool bSave);
    /// Drops the cache entry; whether there was one.
    static bool remove(const std::string& name);
    /// Has no effect: the cache keeps its entries.
    static void clearAll();

    /// Finds like getContainer(name, bSave) and sets the local position, rotation (Euler
    /// degrees) or scale from the three integers; false when no live object is found.
    static bool setContainerPos(const std::string& name, int32_t px, int32_t py, int32_t pz, bool bSave);
    static bool setContainerRot(const std::string& name, int32_t px, int32_t py, int32_t pz, bool bSave);
    static bool setContainerSca(const std::string& name, int32_t px, int32_t py, int32_t pz, bool bSave);
    /// The same with the object found like getContainerTran(name, trans, bSave).
    static bool setContainerTranPos(const std::string& name, engine::SceneObject* trans, int32_t px, int32_t py,
                                    int32_t pz, bool bSave);
    static bool setContainerTranRot(const std::string& name, engine::SceneObject* trans, int32_t px, int32_t py,
                                    int32_t pz, bool bSave);
    static bool setContainerTranSca(const std::string& name, engine::SceneObject* trans, int32_t px, int32_t py,
                                    int32_t pz, bool bSave);

    /// Depth-first search below `parent` for `bone` (a name or child path): the direct
    /// lookup wins, then each child in order. A subtree whose root's name contains the
    /// non-empty `ignoreStr` is skipped, `parent` included. Null when nothing hits.
    static std::shared_ptr<engine::SceneObject> findBoneTransform(const engine::SceneObject* parent,
                                                                  const std::string& bone,
                                                                  const std::optional<std::string>& ignoreStr = {});
    /// The object's path of names joined by "/", up to but excluding the first ancestor
    /// named `stopName` (or up to the root); null for a missing object.
    static std::optional<std::string> genName(const engine::SceneObject* go,
                                              const std::optional<std::string>& stopName);
    /// getContainer(transName) finds an object and `name` is found below it.
    static bool getObjState(const std::string& transName, const std::string& name);
};
