/*
 * Holds the lookup side of a catalogue record: lower-case names, the asset type, and the links to
 * dependencies and bundles. Derived values are worked out on first use and kept, so the source
 * fields and dependency paths have to be complete before the getters are called.
 */
#include "resources/ResourceInfo.h"

#include <algorithm>
#include <cctype>

#include "engine/AssetType.h"
#include "resources/ResourcesManager.h"

namespace {
std::string lower(std::string s) {
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void ResourceInfo::setExtend(const std::optional<std::string>& e) { _extend = e ? lower(*e) : std::string(); }

const engine::AssetType* ResourceInfo::resType() {
    // A separate flag, because null is a valid result and must not cause another search.
    if (!_resTypeResolved) {
        _resTypeResolved = true;
        _resType = resTypeFullName.empty() ? nullptr : engine::AssetType::find(resTypeFullName);
    }
    return _resType;
}

const std::string& ResourceInfo::resTypeLowName() {
    if (!_resTypeLowName) _resTypeLowName = lower(resTypeName);
    return *_resTypeLowName;
}

const std::string& ResourceInfo::lowName() {
    if (!_lowName) _lowName = lower(name);
    return *_lowName;
}

const std::string* ResourceInfo::getDependResPathByIdx(int idx) const {
    return idx >= 0 && idx < dependResPathsListCount() ? &_dependResPathsList[static_cast<size_t>(idx)] : nullptr;
}

void ResourceInfo::addDependResPath(const std::string& p) {
    if (p.empty() || std::find(_dependResPathsList.begin(), _dependResPathsList.end(), p) != _dependResPathsList.end())
        return;
    _dependResPathsList.push_back(p);
}

// Paths without a record are skipped, so the result can be shorter than the path list.
const std::vector<ResourceInfo*>& ResourceInfo::dependResInfosList() {
    if (!_dependResInfosList) {
        _dependResInfosList.emplace();
        for (const auto& p : _dependResPathsList)
            if (auto* r = ResourcesManager::instance()->getResInfoByPath(p)) _dependResInfosList->push_back(r);
    }
    return *_dependResInfosList;
}

const std::string* ResourceInfo::getBelongBundleNameByIdx(int idx) const {
    return idx >= 0 && idx < belongBundleNamesListCount() ? &_belongBundleNamesList[static_cast<size_t>(idx)] : nullptr;
}

// True only when the name was added; empty and repeated names return false.
bool ResourceInfo::addBelongBundleName(const std::string& n) {
    if (n.empty() ||
        std::find(_belongBundleNamesList.begin(), _belongBundleNamesList.end(), n) != _belongBundleNamesList.end())
        return false;
    _belongBundleNamesList.push_back(n);
    return true;
}
