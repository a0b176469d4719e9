#pragma once
// The loader of one scene resource, as far as its navigation mesh goes: it holds the mesh
// file's load result and answers the point lookups that the path search snaps its ends with.
// The loading steps, bundles and presentation belong to the scene loader proper.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Vector.h"

class CrossPlaneData;
class MptLoadParam;
class NavMesh;

class SceneBaseCreater {
public:
    explicit SceneBaseCreater(std::string id) : _id(std::move(id)) {}
    virtual ~SceneBaseCreater();

    /// The mesh of the held mesh result, or null.
    NavMesh* navMesh() const;
    /// True when the loader holds a mesh result.
    bool toLand() const { return mptRes != nullptr; }
    /// The cell under pos: a ray from offsetH above it straight down; areaid -1 for any area.
    std::shared_ptr<CrossPlaneData> getCellByPos(const engine::Vector3& pos, float offsetH, int32_t areaid);
    /// getCellByPos at the whole-unit x and z of pos, then one unit off: x offsets 0, -1, +1
    /// (outer), z offsets 0, -1, +1 (inner); the first hit with foundPos set.
    std::shared_ptr<CrossPlaneData> getRoundCellByPos(const engine::Vector3& pos, float offsetH, int32_t areaid);

    std::string _id;
    std::shared_ptr<MptLoadParam> mptRes;
};
