#pragma once
// The navigation mesh of one scene resource and the queries it answers: the cell under a
// point, walking paths (an A* search over cells from the end cell towards the start cell,
// corner pulling over the cell chain, then the dropping of corners on vertices flagged 1
// that a straight walk can cut) and straight walks and rays across cells.
//
// Positions are logic units (100 to an engine unit); x and z span the ground, y is height.
// The search keeps its state in the cells; a cell counts as touched only when its sessionId
// equals the current session, so nothing is reset between searches. The walk test, the point
// lookups and the search read a compact side-by-side copy of the cells (see below) and leave
// the cells as the plain code over the cell objects would.
#include <array>
#include <cstdint>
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
    /// With true, every query takes the plain path over the cell objects (the code before the
    /// side-by-side layout), which the tests hold the layout's answers to; false (the default)
    /// lets them read the layout wherever the mesh fits it.
    void usePlainPaths(bool plain) { _plainOnly = plain; }
    /// Whether the walks and the search read the side-by-side layout (made on this call when
    /// needed): the mesh fits it when every cell's index is its position, no cell is disposed,
    /// and cell ids, vertex ids and links fit 16 bits, as in every mesh file.
    bool usesLayout();
    /// The layout's bytes (0 until it is made), for the memory figures.
    size_t layoutBytes() const;
    /// How many path searches ran on the layout (for the tests).
    int64_t layoutSearches() const { return _layoutSearches; }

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
    /// buildPath over the cell objects and the open list (the plain path).
    std::optional<PointList> buildPathPlain(Cell* startCell, const engine::Vector3& startPos, Cell* endCell,
                                            const engine::Vector3& endPos);
    /// The same search over the layout, leaving the cells, the open and the close list as the
    /// plain path leaves them; CANNOT when it cannot run (then the plain path runs).
    enum class Search : uint8_t { FOUND, NONE, CANNOT };
    Search searchLayout(Cell* startCell, const engine::Vector3& startPos, Cell* endCell);
    /// walkReaches from the walk's list (the plain path).
    bool walkReachesPlain(const engine::Vector3& st, const engine::Vector3& ep);

    std::vector<int32_t> _candidates;
    std::vector<Cell*> _chain;
    bool _plainOnly = false;
    int64_t _layoutSearches = 0;

    // The side-by-side layout. A cell object is some 250 bytes with its sides elsewhere,
    // made one by one, so a walk or a search that steps from cell to cell reads a few cache
    // lines of each cell it meets; the largest meshes (32k cells, 8 MB of cells) do not stay
    // in the core's cache, and their queries wait on memory. The walks, the search and the
    // lookups read these compact copies instead; each is made on first need from the cells,
    // which do not change once set (setData starts them again).
    enum class Layout : uint8_t { NOT_MADE, MADE, UNFIT };
    Layout _layout = Layout::NOT_MADE;
    bool makeLayout();
    void dropLayout();
    /// The walk's cell: its corners in _verts, its links (-1 for a wall or a link outside
    /// the list) and, per side k, the sides of the neighbour across it that equal side k (3
    /// bits at bit 3k: the sides a walk entering there does not test again), 16 bytes.
    struct alignas(16) WalkCell {
        std::array<uint16_t, 3> v;
        std::array<int16_t, 3> link;
        uint16_t same;
    };
    /// crossedSide on the corners a, b, c without the crossing point, the sides in the mask
    /// `skip` left out.
    static int32_t crossedSide(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                               const engine::Vector3& s0, const engine::Vector3& s1, uint32_t skip);
    std::vector<WalkCell> _walkCells;
    /// The corners, each once (cells sharing a vertex id and its exact point share it).
    std::vector<engine::Vector3> _verts;
    std::vector<Cell*> _cellPtrs;
    /// The search's view of a cell: per side the neighbour it may enter (-1 for none: a
    /// wall, a link outside the list, or a neighbour without a side linking back), the
    /// neighbour's side linking back (2 bits a side) and the cost of entering it there; the
    /// center's x and z for the heuristic. 32 bytes.
    struct alignas(32) SearchCell {
        std::array<int16_t, 3> n;
        uint8_t back = 0;
        std::array<int32_t, 3> cost;
        float cx = 0, cz = 0;
    };
    std::vector<SearchCell> _searchCells;
    /// The search fields of the cells during a search (written back to the cells at its
    /// end), 16 bytes.
    struct SearchState {
        int32_t session = 0, f = 0, h = 0;
        int16_t parent = -1;
        int8_t arrival = 0;
        bool isOpen = false;
    };
    std::vector<SearchState> _searchState;
    std::vector<int32_t> _heap;      // the open list by cell index, 1-based as Heap
    std::vector<int32_t> _touched;   // the cells the search set, in order
    std::vector<Cell*> _heapCells;
    /// The range of session numbers this mesh's cells held when the layout was made: the
    /// layout's search runs only for a session outside it and outside every session searched
    /// before on any mesh, so that a cell counts as touched only once this search touched it.
    int32_t _sessionLo = 0, _sessionHi = 0;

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
    /// A leaf's cell with its box (the box test ends most candidates, which then read
    /// nothing else).
    struct LeafCell {
        int32_t id;
        Triangle::Box box;
    };
    std::vector<LeafCell> _treeLeaves;
    /// Each cell's hit terms but the box, and its area, made with the flat tree.
    struct HitCell {
        Triangle::PlaneTerms plane;
        int32_t areaId;
    };
    std::vector<HitCell> _hitCells;
    /// The leaves a lookup found, as ranges of _treeLeaves in candidate order.
    std::vector<std::pair<int32_t, int32_t>> _leafRanges;
    const Bsp2dTreeNode* _treeOf = nullptr;
    bool flatTree();
    int32_t flattenTree(const Bsp2dTreeNode& node);
    bool treeFind(int32_t node, const engine::Vector3& p, std::vector<std::pair<int32_t, int32_t>>& out) const;
    int32_t treeClassify(const TreeNode& n, const engine::Vector3& p) const;
};
