#include <stdexcept>

#include "luabind/ClassBinder.h"
#include "resources/BundleAssetInfo.h"
#include "resources/ResourcesBindings.h"
#include "resources/ResourcesManager.h"

void BundleAssetInfoBinding::bind(luabind::LuaState& st) {
    using B = BundleAssetInfo;
    luabind::ClassBinder<B>(st, "BundleAssetInfo")
        .constructor<>()
        .property("name", &B::name)
        .property("outputPath", &B::outputPath)
        .property("bundleType", &B::bundleType)
        // The companion is kept as a plain pointer, so only a bundle of the catalogue
        // (which lives as long as the process) may be set; nil clears it.
        .property("sceneDependBundle", [](const B& b) { return b.sceneDependBundle; },
                  [](B& b, B* other) {
                      if (other && ResourcesManager::instance()->getBundleByName(other->name) != other)
                          throw std::invalid_argument("sceneDependBundle takes a bundle of the catalogue or nil");
                      b.sceneDependBundle = other;
                  })
        .property("resPathsListCount", &B::resPathsListCount)
        .property("url", [](B& b) { return b.url(); })
        .method("getResPathByIdx", [](const B& b, int idx) -> std::optional<std::string> {
            const std::string* p = b.getResPathByIdx(idx);
            if (!p) return std::nullopt;
            return *p;
        })
        .method("addResPath", &B::addResPath)
        .method("getResInfoStr", &B::getResInfoStr)
        .end();
}
