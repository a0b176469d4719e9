#pragma once
// The navigation mesh of one scene resource and the queries it answers: the cell under a
// point, walking paths (an A* search over cells from the end cell towards the start cell,
// corner pulling over the cell chain, then the dropping of corners on vertices flagged 1
// that a straight walk can cut) and straight walks and rays across cells.
//
// Positions are logic units (100 to an engine unit); x and z span the ground, y is height.
// The search keeps its state in the cells; a cell counts as touched only when its sessionId
// equals the current session, so nothing is reset between searches.
#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Heap.h"
#include "engine/Vector.h"
#include "scene/navmesh/Bsp2dTreeNode.h"
#include "scene/navmesh/Cell.h"
#include "scene/navmesh/CrossCellLine.h"
#include "scene/navmesh/CrossLinePoint.h"
#include "scene/navmesh/CrossPlaneData.h"
#include "scene/navmesh/WayPoint.h"

class SceneBaseCreater;

class NavMesh : public std::enable_shared_from_this<NavMesh> {
public:
    using CellList = std::vector<std::shared_ptr<Cell>>;
    using PointList = std::vector<engine::Vector3>;

    /// Path search session counter shared by every mesh; the first session is 1.
    static int32_t pathSessionId;

    NavMesh() = default;
    /// Keeps the lists and makes the open list, sized to the cell count.
    void setData(std::shared_ptr<CellList> cells, std::shared_ptr<std::vector<int32_t>> flags,
                 const std::string& sceneResId);
    void setSceneResId(const std::string& id) { _sceneResId = id; }
    const std::string& sceneResId() const { return _sceneResId; }
    /// The cell at that index; std::out_of_range for an index outside the list.
    Cell* getCell(int32_t index) const {
        if (!_cellVector || index < 0 || index >= static_cast<int32_t>(_cellVector->size())) noCell(index);
        return (*_cellVector)[static_cast<size_t>(index)].get();
    }
    int32_t cellCount() const { return _cellVector ? static_cast<int32_t>(_cellVector->size()) : 0; }
    /// The scene loader of this mesh's resource id, or null.
    SceneBaseCreater* sceneCreater() const;
    /// Drops the lists and the resource id and disposes the tree; later queries find nothing.
    void dispose();
    /// Open-list order: (b.f + b.h) - (a.f + a.h) by sign; the smallest f + h is on top.
    static int32_t compare(const Cell* a, const Cell* b);

    /// The highest hit of a ray straight down from pt on a candidate cell; areaId -1 for any.
    std::shared_ptr<CrossPlaneData> findClosestCell(const engine::Vector3& pt, int32_t areaId);
    /// The highest hit of a ray from pt along dir on a candidate cell of the tree, or null.
    std::shared_ptr<CrossPlaneData> findClosestCell(const engine::Vector3& pt, const engine::Vector3& dir,
                                                    int32_t areaId);
    /// The same over every cell.
    std::shared_ptr<CrossPlaneData> findClosestCellmmm(const engine::Vector3& pt, const engine::Vector3& dir,
                                                       int32_t areaId);

    /// The walking path [start, corners..., end] between two points, or null (no loader, an
    /// end off the mesh, no path). Both ends snap to whole-unit x and z on the mesh.
    std::optional<PointList> findPath(const engine::Vector3& startPointPx, const engine::Vector3& endPointPx);
    /// A* from the end cell to the start cell, then the corners.
    std::optional<PointList> buildPath(Cell* startCell, const engine::Vector3& startPos, Cell* endCell,
                                       const engine::Vector3& endPos);
    /// The corners of the last search's chain; null without one or past 200 corners.
    std::optional<PointList> getPath(const engine::Vector3& start, const engine::Vector3& end);
    /// The last search's cell chain from the start cell to the end cell (empty for none).
    std::vector<Cell*> getCellPath() const;
    /// The next corner the funnel from wayPoint cannot avoid, or the end.
    WayPoint getFurthestWayPoint(const WayPoint& wayPoint, const std::vector<Cell*>& cellPath,
                                 const engine::Vector3& end);

    /// A straight walk from stPoint in stCell towards endPoint in endCell; null at a wall.
    std::optional<CrossCellLine> rayCrossCell(Cell* stCell, const engine::Vector3& stPoint, Cell* endCell,
                                              const engine::Vector3& endPoint);
    /// Side crossings of a ray from the cell under st; len -1 for no limit; null when a
    /// crossing lies beyond len; empty when st is off the mesh.
    std::optional<std::vector<CrossLinePoint>> rayPointList(const engine::Vector3& st, const engine::Vector3& dir,
                                                            float len);
    /// The walk from st towards ep: st's lookup, one entry per side crossed, ep's; empty when
    /// st is off the mesh, null when ep is.
    std::optional<std::vector<std::shared_ptr<CrossPlaneData>>> rayPointList(const engine::Vector3& st,
                                                                             const engine::Vector3& ep);
    /// Whether the walk from st towards ep (as rayPointList(st, ep) gives it) ends at ep in x
    /// and z: the list's answer without building the list.
    bool walkReaches(const engine::Vector3& st, const engine::Vector3& ep);
    /// The last side a ray from st in startCell crosses, or null.
    Line2D* rayCrossLastLine(const engine::Vector3& st, Cell* startCell, const engine::Vector3& dir, float len);

    int32_t findType = 2;
    std::shared_ptr<CellList> _cellVector;
    std::shared_ptr<std::vector<int32_t>> _allInAreaList;
    std::unique_ptr<Heap> openList;
    std::vector<Cell*> closeList;
    std::string _sceneResId;
    std::unique_ptr<Bsp2dTreeNode> rootNode;

    /// Appends the lookup tree's candidate cells of p to out, in the order and with the
    /// answer of rootNode->findPoints.
    bool treeCandidates(const engine::Vector3& p, std::vector<int32_t>& out);

private:
    [[noreturn]] static void noCell(int32_t index);
    /// The index of the cell findClosestCell answers (its hit in *hit), or -1.
    int32_t closestCellIndex(const engine::Vector3& pt, const engine::Vector3& dir, int32_t areaId,
                             engine::Vector3* hit);
    /// The side last crossed by a walk: its two ends, when there is one.
    struct Crossed {
        bool any = false;
        engine::Vector3 a, b;
    };
    /// The first side of cell, other than the one crossed before, that the segment s0-s1
    /// crosses, or -1; `crossed` becomes that side.
    static int32_t crossedSide(const Cell& cell, const engine::Vector3& s0, const engine::Vector3& s1, Crossed& crossed,
                               engine::Vector3& point);
    /// The same for the triangle a, b, c.
    static int32_t crossedSide(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                               const engine::Vector3& s0, const engine::Vector3& s1, Crossed& crossed,
                               engine::Vector3& point);
    void dropFlaggedCorners(std::vector<WayPoint>& ways, std::vector<Cell*>& chain);
    int32_t vertexFlag(int32_t vertex) const;

    std::vector<int32_t> _candidates;
    /// What the straight walk test reads of each cell, side by side (the cells themselves lie
    /// far apart in memory); made by setData, whose cells do not change afterwards.
    struct WalkCell {
        engine::Vector3 a, b, c;
        std::array<int32_t, 3> links;
        int32_t index;
    };
    std::vector<WalkCell> _walkCells;
    std::vector<Cell*> _chain;

    /// The point lookup tree laid out in one array in pre-order (a node's left child follows
    /// it), each node with its splitting line's numbers: the tree's nodes and lines lie far
    /// apart in memory and its lookups run twice for every walk test. Made on the first lookup
    /// from rootNode and the cells, which do not change once set (setData starts it again).
    struct TreeNode {
        enum Kind : uint8_t { LEAVES, NO_LINE, LINE_X, LINE_Z, LINE };
        Kind kind = NO_LINE;
        float ax = 0, az = 0;        // the line's point A
        float nx = 0, nz = 0;        // its normal
        float ca = 0, cc = 0, cDis = 1;  // z = ca x + cc, for LINE
        int32_t left = -1, right = -1;
        int32_t leafBegin = 0, leafEnd = 0;
    };
    std::vector<TreeNode> _tree;
    /// Each cell's hit terms and area, made with the flat tree.
    struct RayCell {
        Triangle::Terms terms;
        int32_t areaId;
    };
    std::vector<RayCell> _rayCells;
    std::vector<int32_t> _treeLeaves;
    const Bsp2dTreeNode* _treeOf = nullptr;
    int32_t flattenTree(const Bsp2dTreeNode& node);
    bool treeFind(int32_t node, const engine::Vector3& p, std::vector<int32_t>& out) const;
    int32_t treeClassify(const TreeNode& n, const engine::Vector3& p) const;
};
