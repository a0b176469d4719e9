#pragma once
// A parsed navigation-mesh file (".mpt") and the mesh built from it.
//
// The file is little-endian and has no magic number: a version byte (2 or more adds a flag
// byte per vertex and an area value byte per cell), the vertex count and vertices (int32
// x, y, z), the cell count and cells (area id, three vertex indices and three links as
// int16, four float32 barycentric terms, three int16 wall distances), then the BSP tree in
// pre-order (see Bsp2dTreeNode). Every read is checked: counts must fit the bytes left
// before anything is allocated, indices and links must be in range and links mutual, wall
// distances non-negative, the tree within its depth. A damaged file leaves no mesh and an
// error "mpt: what, at byte N".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "scene/navmesh/NavMesh.h"

class SceneMptData : public std::enable_shared_from_this<SceneMptData> {
public:
    /// Most cells and most vertices of a file: cells refer to both by int16 indices.
    static constexpr int32_t MAX_COUNT = 32767;

    SceneMptData() = default;
    ~SceneMptData();
    SceneMptData(const SceneMptData&) = delete;
    SceneMptData& operator=(const SceneMptData&) = delete;

    /// Parses a whole file and builds nav; false (no mesh, error() set) for a damaged file.
    bool read(const std::vector<uint8_t>& bytes);
    /// Clears the resource id, disposes the mesh and the cells and drops the lists.
    void dispose();
    bool isDisposed() const { return _disposed; }
    /// Bytes of the file last read.
    size_t size() const { return _size; }
    /// Why the last read failed ("mpt: what, at byte N"); empty after a good read.
    const std::string& error() const { return _error; }

    const std::vector<std::shared_ptr<Cell>>& cellList() const;
    const std::vector<engine::Vector3>& verList() const { return _verList; }
    const std::string& sceneResId() const { return _sceneResId; }
    /// Also gives the mesh the id when the mesh exists.
    void setSceneResId(const std::string& id);
    /// One vertex flag per vertex; empty for version 1 files.
    const std::vector<int32_t>& allInAreaList() const;

    std::string _sceneResId;
    std::shared_ptr<NavMesh> nav;
    int32_t version = 0;
    std::shared_ptr<NavMesh::CellList> _cellList;
    std::vector<engine::Vector3> _verList;
    std::shared_ptr<std::vector<int32_t>> _allInAreaList;

private:
    void parse(const std::vector<uint8_t>& bytes);

    size_t _size = 0;
    std::string _error;
    bool _disposed = false;
};
