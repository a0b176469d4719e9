#include "scene/Scene3DManager.h"

#include "engine/Singletons.h"
#include "scene/SceneBaseCreater.h"
#include "scene/navmesh/NavMesh.h"
#include "script/views/SceneConfigData.h"

Scene3DManager* Scene3DManager::instance() { return &engine::Singletons::get<Scene3DManager>(); }

void Scene3DManager::onFrame() { ++frames; }

SceneBaseCreater* Scene3DManager::getCreaterBySceneResId(const std::string& resId) const {
    auto it = scenesDic.find(resId);
    return it == scenesDic.end() ? nullptr : it->second.get();
}

std::optional<std::vector<engine::Vector3>> Scene3DManager::findPath(const engine::Vector3& st,
                                                                     const engine::Vector3& et, int32_t sceneId) {
    auto row = SceneConfigData::getConfigDataBySceneId(sceneId);
    if (!row || !row->sceneResId() || row->sceneResId()->empty()) return std::nullopt;
    return findPath(st, et, *row->sceneResId());
}

std::optional<std::vector<engine::Vector3>> Scene3DManager::findPath(const engine::Vector3& st,
                                                                     const engine::Vector3& et,
                                                                     const std::string& sceneResId) {
    SceneBaseCreater* creater = getCreaterBySceneResId(sceneResId);
    NavMesh* nav = creater ? creater->navMesh() : nullptr;
    if (!nav) return std::nullopt;
    return nav->findPath(st, et);
}
