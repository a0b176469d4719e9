/*
 * Exposes the catalogue's resource records to Lua. Plain fields are bound straight to their
 * members, while lambdas adapt what a script cannot take as it is: nullable pointers become
 * optionals and the owned texture list is copied in and out. The dependency paths and bundle names
 * are read by count and index and grow only through the add methods, which drop duplicates.
 */
#include "luabind/ClassBinder.h"
#include "resources/ResourceInfo.h"
#include "resources/ResourcesBindings.h"
#include "scene/lighting/LightingMapInfoData.h"

namespace {
// Turns a null pointer (index out of range) into an empty optional. The text is copied because the
// pointer leads into the record's vector, which a later add may reallocate.
std::optional<std::string> textAt(const std::string* s) {
    if (!s) return std::nullopt;
    return *s;
}
}  // namespace

void ResourceInfoBinding::bind(luabind::LuaState& st) {
    using R = ResourceInfo;
    // The parsed lightmap description a record holds: scripts pass it between records or
    // clear it (the next use then parses the record's description text again).
    luabind::ClassBinder<LightingMapInfoData>(st, "LightingMapInfoData").end();
    luabind::ClassBinder<R>(st, "ResourceInfo")
        .constructor<>()
        .property("name", &R::name)
        .property("path", &R::path)
        .property("resTypeName", &R::resTypeName)
        .property("resTypeFullName", &R::resTypeFullName)
        .property("belongBundleName", &R::belongBundleName)
        .property("isCommonRes", &R::isCommonRes)
        .property("lightingMapInfoData", &R::lightingMapInfoData)
        .property("lightingMapJsonPath", &R::lightingMapJsonPath)
        .property("lightingMapTexturesList",
                  [](const R& r) -> std::optional<std::vector<std::string>> {
                      // The script gets a copy, so editing it leaves the record as it was until
                      // the list is assigned back.
                      if (!r.lightingMapTexturesList) return std::nullopt;
                      return *r.lightingMapTexturesList;
                  },
                  [](R& r, std::optional<std::vector<std::string>> v) {
                      // An empty optional clears the list; a present list with no entries is still
                      // stored as a list, so the two cases stay distinct.
                      r.lightingMapTexturesList = v ? std::make_unique<std::vector<std::string>>(std::move(*v)) : nullptr;
                  })
        .property("lightProbesPath", &R::lightProbesPath)
        .property("skyboxPath", &R::skyboxPath)
        .property("extend", [](const R& r) { return r.extend(); },
                  [](R& r, std::optional<std::string> e) { r.setExtend(e); })
        .property("resTypeLowName", [](R& r) { return r.resTypeLowName(); })
        .property("lowName", [](R& r) { return r.lowName(); })
        .property("dependResPathsListCount", &R::dependResPathsListCount)
        .property("belongBundleNamesListCount", &R::belongBundleNamesListCount)
        .method("getDependResPathByIdx", [](const R& r, int idx) { return textAt(r.getDependResPathByIdx(idx)); })
        .method("addDependResPath", &R::addDependResPath)
        .method("getBelongBundleNameByIdx", [](const R& r, int idx) { return textAt(r.getBelongBundleNameByIdx(idx)); })
        .method("addBelongBundleName", &R::addBelongBundleName)
        .end();
}
