/*
 * Finds the cell under a point, routes between cells and walks straight across them, over a shared
 * list of triangles joined by side links. findPath locates both end cells, buildPath searches
 * backwards from the end cell to the start cell, and getPath follows the parents forward and pulls
 * the route tight around corners. Lookups, searches and walkReaches have a plain form on the cells
 * and a quicker one on flat copies made at first use; the two must agree. setData and dispose drop
 * those copies, so a new cell list has to come in through setData.
 */
#include "scene/navmesh/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/MathUtil.h"
#include "engine/Debug.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/navmesh/Direction2D.h"
#include "scene/navmesh/PointClassification.h"

using engine::Vector3;

// One counter for all meshes. A search stamps the cells it reaches with this number, so fields
// left by earlier searches count as unset without a pass that clears them.
int32_t NavMesh::pathSessionId = 0;

namespace {
constexpr float kSame = 0.001f;
/// Most corners appended to one path.
constexpr int32_t kMaxWayPoints = 200;
/// Most cells of one straight walk between cells.
constexpr size_t kMaxWalkCells = 50;
/// Length of the ray of a side-crossing walk.
constexpr float kRayLength = 10000;
constexpr float kInf = std::numeric_limits<float>::infinity();

// snprintf cuts a text that does not fit the buffer, so huge coordinates shorten the log line
// instead of overrunning it.
std::string pointText(const Vector3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buf;
}

Vector3 above(const Vector3& p) { return {p.x, p.y + Direction2D::OFFSET_HEIGHT, p.z}; }

// Every session number a search ran with, on any mesh, as one range (empty while lo > hi).
int32_t gSearchedLo = std::numeric_limits<int32_t>::max();
int32_t gSearchedHi = std::numeric_limits<int32_t>::min();
// A wrong yes costs only speed, because searchLayout then declines and the plain search runs. With
// sessions 3 and 9 noted, 5 also reads as searched.
bool searched(int32_t session) { return session >= gSearchedLo && session <= gSearchedHi; }
void noteSearched(int32_t session) {
    gSearchedLo = std::min(gSearchedLo, session);
    gSearchedHi = std::max(gSearchedHi, session);
}

// Compares bits, not values: 0 and -0 differ, and a NaN equals its own copy. A shared vertex
// therefore gives back exactly the numbers the cell had.
bool sameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
}

int32_t chainPosition(const std::vector<Cell*>& chain, const Cell* c) {
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i] == c) return static_cast<int32_t>(i);
    return -1;
}
}  // namespace

// The cell list is stored before the open list is made, because the heap's capacity is taken from
// cellCount(). Dropping the layout last makes the next lookup or search build its copies from the
// new cells.
void NavMesh::setData(std::shared_ptr<CellList> cells, std::shared_ptr<std::vector<int32_t>> flags,
                      const std::string& sceneResId) {
    _cellVector = std::move(cells);
    _allInAreaList = std::move(flags);
    _sceneResId = sceneResId;
    openList = std::make_unique<Heap>(cellCount(), &NavMesh::compare);
    dropLayout();
}

void NavMesh::noCell(int32_t index) { throw std::out_of_range("NavMesh: no cell " + std::to_string(index)); }

// Swapping with an empty vector gives the memory back, which clear() would not do. Resetting
// _layout also lets a list that was UNFIT be tried again, and a null _treeOf makes flatTree copy
// the tree anew.
void NavMesh::dropLayout() {
    _layout = Layout::NOT_MADE;
    _treeOf = nullptr;
    std::vector<WalkCell>().swap(_walkCells);
    std::vector<SearchCell>().swap(_searchCells);
    std::vector<SearchState>().swap(_searchState);
    std::vector<Vector3>().swap(_verts);
    std::vector<Cell*>().swap(_cellPtrs);
    std::vector<int32_t>().swap(_heap);
    std::vector<int32_t>().swap(_touched);
    std::vector<Cell*>().swap(_heapCells);
    std::vector<TreeNode>().swap(_tree);
    std::vector<LeafCell>().swap(_treeLeaves);
    std::vector<HitCell>().swap(_hitCells);
}

// Tries to build the layout once. A refusal is remembered as UNFIT, so an unsuitable list is not
// scanned again on every search.
bool NavMesh::usesLayout() {
    if (_layout == Layout::NOT_MADE) _layout = makeLayout() ? Layout::MADE : Layout::UNFIT;
    return _layout == Layout::MADE;
}

// Builds everything in locals and moves it into the members only at the end, so a refusal leaves
// the layout empty and the plain code in charge. It refuses what its narrow fields cannot hold
// (more than 32768 cells, or a vertex position above 65535), and lists with a null cell, a
// disposed cell or a cell whose index differs from its position.
bool NavMesh::makeLayout() {
    if (!_cellVector || _cellVector->empty()) return false;
    const CellList& list = *_cellVector;
    const size_t count = list.size();
    // 16-bit cell ids, with -1 for none.
    if (count > static_cast<size_t>(std::numeric_limits<int16_t>::max()) + 1) return false;
    for (size_t i = 0; i < count; ++i) {
        const Cell* c = list[i].get();
        if (!c || c->isDisposed() || c->index != static_cast<int32_t>(i)) return false;
    }
    std::vector<int32_t> vertexOf;  // by the cells' vertex ids
    std::vector<Vector3> verts;
    std::vector<WalkCell> walk(count);
    std::vector<SearchCell> search(count);
    std::vector<SearchState> state(count);
    std::vector<Cell*> ptrs(count);
    int32_t lo = std::numeric_limits<int32_t>::max(), hi = std::numeric_limits<int32_t>::min();
    const auto vertex = [&](int32_t id, const Vector3& p) -> int64_t {
        // A vertex id names its point once; a cell whose point differs from the one its id
        // named before (a mesh not from a file) gets a vertex of its own.
        if (id >= 0 && id <= std::numeric_limits<uint16_t>::max()) {
            // vertexOf maps a cell's vertex id to a position in verts, with -1 for ids not met
            // yet. If ids 7 and 3 come first they get positions 0 and 1, and a later corner with
            // id 7 and the same bits shares position 0.
            if (static_cast<size_t>(id) >= vertexOf.size()) vertexOf.resize(static_cast<size_t>(id) + 1, -1);
            int32_t& at = vertexOf[static_cast<size_t>(id)];
            if (at < 0) {
                at = static_cast<int32_t>(verts.size());
                verts.push_back(p);
                return at;
            }
            if (sameBits(verts[static_cast<size_t>(at)], p)) return at;
        }
        verts.push_back(p);
        return static_cast<int64_t>(verts.size()) - 1;
    };
    // Links outside the list become -1 here, so the layout's walks need only test for a negative
    // link.
    const auto linkOf = [&](const Cell& c, int32_t k) -> int32_t {
        const int32_t l = c._links[static_cast<size_t>(k)];
        return l >= 0 && l < static_cast<int32_t>(count) ? l : -1;
    };
    for (size_t i = 0; i < count; ++i) {
        Cell& c = *list[i];
        ptrs[i] = &c;
        const Vector3* corners[3] = {&c.pointA, &c.pointB, &c.pointC};
        const int32_t ids[3] = {c.p1_index, c.p2_index, c.p3_index};
        SearchCell& sc = search[i];
        for (int32_t k = 0; k < 3; ++k) {
            const size_t s = static_cast<size_t>(k);
            const int64_t v = vertex(ids[k], *corners[k]);
            if (v > std::numeric_limits<uint16_t>::max()) return false;
            walk[i].v[s] = static_cast<uint16_t>(v);
            const int32_t n = linkOf(c, k);
            walk[i].link[s] = static_cast<int16_t>(n);
            // The search enters a neighbour only through a side of it linking back.
            const int32_t back = n < 0 ? -1 : list[static_cast<size_t>(n)]->getArrivalWall(static_cast<int32_t>(i));
            sc.n[s] = static_cast<int16_t>(back < 0 ? -1 : n);
            sc.cost[s] = back < 0 ? 0 : list[static_cast<size_t>(n)]->getWalkDistance(back);
            // Two bits a side hold the neighbour's own side that links back: back = 2 for k = 1
            // sets 2 << 2 = 8, and searchLayout reads (8 >> 2) & 3 = 2. A back of 0 relies on the
            // bits starting clear.
            if (back > 0) sc.back = static_cast<uint8_t>(sc.back | (back << (2 * k)));
        }
        // The sides of each neighbour that equal the side crossed into it: a walk that
        // entered there does not take them (crossedSide's test on the same points).
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t n = walk[i].link[static_cast<size_t>(k)];
            if (n < 0) continue;
            const Cell& o = *list[static_cast<size_t>(n)];
            const Vector3* oc[4] = {&o.pointA, &o.pointB, &o.pointC, &o.pointA};
            const Vector3* cc[4] = {&c.pointA, &c.pointB, &c.pointC, &c.pointA};
            // Bit 3 * k + j says that side j of the neighbour across side k is the same segment as
            // side k. For k = 2 and j = 1 that is bit 7; walkReaches shifts by 6 and masks with 7,
            // which leaves 2, the skip bit of side 1.
            for (int32_t j = 0; j < 3; ++j)
                if (Line2D::sameEnds(*oc[j], *oc[j + 1], *cc[k], *cc[k + 1]))
                    walk[i].same = static_cast<uint16_t>(walk[i].same | (1u << (3 * k + j)));
        }
        const Vector3& center = c.center();
        sc.cx = center.x;
        sc.cz = center.z;
        // Cells may carry sessions from earlier searches. The range of these numbers lets
        // searchLayout decline a session that a cell already held when the layout was made.
        state[i].session = c.sessionId;
        lo = std::min(lo, c.sessionId);
        hi = std::max(hi, c.sessionId);
    }
    _walkCells = std::move(walk);
    _searchCells = std::move(search);
    _searchState = std::move(state);
    _verts = std::move(verts);
    _cellPtrs = std::move(ptrs);
    _sessionLo = lo;
    _sessionHi = hi;
    _verts.shrink_to_fit();
    return true;
}

// Sums capacities rather than sizes, so room that is reserved but unused counts too.
size_t NavMesh::layoutBytes() const {
    return _walkCells.capacity() * sizeof(WalkCell) + _searchCells.capacity() * sizeof(SearchCell) +
           _searchState.capacity() * sizeof(SearchState) + _verts.capacity() * sizeof(Vector3) +
           _cellPtrs.capacity() * sizeof(Cell*) + _heap.capacity() * sizeof(int32_t) +
           _touched.capacity() * sizeof(int32_t) + _heapCells.capacity() * sizeof(Cell*) +
           _tree.capacity() * sizeof(TreeNode) + _treeLeaves.capacity() * sizeof(LeafCell) +
           _hitCells.capacity() * sizeof(HitCell);
}

SceneBaseCreater* NavMesh::sceneCreater() const {
    return Scene3DManager::instance()->getCreaterBySceneResId(_sceneResId).get();
}

// Afterwards the lookups find no tree or cells and buildPath finds no open list, so they answer
// with nothing instead of reading released data.
void NavMesh::dispose() {
    _cellVector.reset();
    _allInAreaList.reset();
    _sceneResId.clear();
    if (openList) openList->clear();
    openList.reset();
    closeList.clear();
    if (rootNode) rootNode->dispose();
    rootNode.reset();
    dropLayout();
}

// Positive when a is to leave the heap before b, that is when its f + h is smaller: 30 against 50
// gives d = 20 and the answer 1. The sums are taken in 64 bits so that large costs cannot
// overflow. searchLayout's own ordering must match this one, or the two searches part.
int32_t NavMesh::compare(const Cell* a, const Cell* b) {
    const int64_t d = (static_cast<int64_t>(b->f) + b->h) - (static_cast<int64_t>(a->f) + a->h);
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

std::shared_ptr<CrossPlaneData> NavMesh::findClosestCell(const Vector3& pt, int32_t areaId) {
    return findClosestCell(pt, Direction2D::Y_AXIS, areaId);
}

std::shared_ptr<CrossPlaneData> NavMesh::findClosestCell(const Vector3& pt, const Vector3& dir, int32_t areaId) {
    Vector3 hit;
    const int32_t best = closestCellIndex(pt, dir, areaId, &hit);
    if (best < 0) return nullptr;
    return std::make_shared<CrossPlaneData>((*_cellVector)[static_cast<size_t>(best)], hit);
}

// Copies the node with everything below it and returns the position of its copy. The slot is taken
// before the children are copied, so the root is at 0, where treeFind starts. The node is filled
// as a local, because the recursion can grow _tree and move its elements.
int32_t NavMesh::flattenTree(const Bsp2dTreeNode& node) {
    const int32_t at = static_cast<int32_t>(_tree.size());
    _tree.emplace_back();
    TreeNode n;
    if (node.containCell) {
        n.kind = TreeNode::LEAVES;
        n.leafBegin = static_cast<int32_t>(_treeLeaves.size());
        const int32_t count = cellCount();
        for (int32_t id : *node.containCell) {
            // A cell outside the list (a file the reader trusted) has a box no point is in.
            Triangle::Box box{kInf, -kInf, kInf, -kInf};
            if (id >= 0 && id < count) {
                Cell& c = *(*_cellVector)[static_cast<size_t>(id)];
                box = {c.minX(), c.maxX(), c.minZ(), c.maxZ()};
            }
            _treeLeaves.push_back({id, box});
        }
        n.leafEnd = static_cast<int32_t>(_treeLeaves.size());
    } else if (node.line2d) {
        Line2D& line = *node.line2d;
        const Vector3& a = line.pointA;
        const Vector3& b = line.pointB;
        n.ax = a.x;
        n.az = a.z;
        n.nx = line.normal().x;
        n.nz = line.normal().z;
        // The cases and numbers of Line2D::pointToLine.
        if (a.x - b.x == 0) {
            n.kind = TreeNode::LINE_X;
        } else if (a.z - b.z == 0) {
            n.kind = TreeNode::LINE_Z;
        } else {
            n.kind = TreeNode::LINE;
            n.ca = (a.z - b.z) / (a.x - b.x);
            n.cc = a.z - a.x * n.ca;
            n.cDis = std::sqrt(n.ca * n.ca + 1);
        }
        if (node.leftNode) n.left = flattenTree(*node.leftNode);
        if (node.rightNode) n.right = flattenTree(*node.rightNode);
    }
    _tree[static_cast<size_t>(at)] = n;
    return at;
}

int32_t NavMesh::treeClassify(const TreeNode& n, const Vector3& p) const {
    // Line2D::classifyPoint(p, 1e-6) with the same arithmetic. The square root and the
    // divisions only matter near a threshold: each test first compares without them, with
    // a margin far above their rounding, and computes exactly only inside the margin.
    constexpr float kOnLine = 0.01f, kEpsilon = 1e-6f, kLow = 1 - 1e-4f, kHigh = 1 + 1e-4f;
    float distance;
    bool exact = true;
    switch (n.kind) {
        case TreeNode::LINE_X: distance = p.x - n.ax; break;
        case TreeNode::LINE_Z: distance = p.z - n.az; break;
        default: {
            const float num = n.ca * p.x + -1.0f * p.z + n.cc;
            const float limit = kOnLine * n.cDis;
            const float a = std::fabs(num);
            if (a < limit * kLow) return PointClassification::ON_LINE;
            if (a > limit * kHigh) {
                exact = false;
                distance = 1;  // off the line; its value is not used
            } else {
                distance = num / n.cDis;
            }
        }
    }
    if (exact && std::fabs(distance) < kOnLine) return PointClassification::ON_LINE;
    const float dx = p.x - n.ax, dz = p.z - n.az;
    const float m2 = dx * dx + dz * dz;
    if (!(m2 > 0)) return PointClassification::ON_LINE;
    const float dot = dx * n.nx + dz * n.nz;
    if (m2 >= 1e-6f) {  // (squares of points nearer A would lose precision)
        // Compares dot / m with the epsilon in squared form. A point 0.02 off the line has passed
        // the 0.01 test, but at 30000 from A its squared dot is 4e-4 against a bound2 of 9e-4, so
        // it still counts as on the line.
        const float bound2 = kEpsilon * kEpsilon * m2;
        if (dot * dot > bound2 * kHigh) return dot > 0 ? PointClassification::RIGHT_SIDE : PointClassification::LEFT_SIDE;
        if (dot * dot < bound2 * kLow) return PointClassification::ON_LINE;
    }
    const float m = std::sqrt(m2);
    if (!(m > 0)) return PointClassification::ON_LINE;
    const float d = dot / m;
    if (d > kEpsilon) return PointClassification::RIGHT_SIDE;
    if (d < -kEpsilon) return PointClassification::LEFT_SIDE;
    return PointClassification::ON_LINE;
}

// Answers false when the descent ends at a missing child or at a node without a line;
// closestCellIndex then reports no cell.
bool NavMesh::treeFind(int32_t at, const Vector3& p, std::vector<std::pair<int32_t, int32_t>>& out) const {
    // Bsp2dTreeNode::findPoints over the flat copy; each leaf reached adds its range.
    while (true) {
        const TreeNode& n = _tree[static_cast<size_t>(at)];
        switch (n.kind) {
            case TreeNode::LEAVES:
                out.emplace_back(n.leafBegin, n.leafEnd);
                return true;
            case TreeNode::NO_LINE: return false;
            default: break;
        }
        switch (treeClassify(n, p)) {
            case PointClassification::LEFT_SIDE:
                if (n.left < 0) return false;
                at = n.left;
                break;
            case PointClassification::RIGHT_SIDE:
                if (n.right < 0) return false;
                at = n.right;
                break;
            // A point on the dividing line may belong to cells on either side, so both are
            // searched. The answer is true even when neither child adds a range, and a cell listed
            // in two leaves is simply offered twice.
            default:
                if (n.left >= 0) treeFind(n.left, p, out);
                if (n.right >= 0) treeFind(n.right, p, out);
                return true;
        }
    }
}

// Answers false without a tree or cells. The copies are remade when rootNode points to another
// tree or dropLayout has cleared _treeOf; a plane or areaId changed in a cell in between does not
// reach _hitCells. That array follows the list's order, so a cell has the same position in both.
bool NavMesh::flatTree() {
    if (!rootNode || !_cellVector) return false;
    if (_treeOf == rootNode.get()) return true;
    _tree.clear();
    _treeLeaves.clear();
    flattenTree(*rootNode);
    _tree.shrink_to_fit();
    _treeLeaves.shrink_to_fit();
    _hitCells.clear();
    _hitCells.reserve(_cellVector->size());
    for (const auto& c : *_cellVector) _hitCells.push_back({c->terms().plane, c->areaId});
    _treeOf = rootNode.get();
    return true;
}

// Appends to out without clearing it. The ranges are collected first, so out stays as it was when
// the answer is false.
bool NavMesh::treeCandidates(const Vector3& p, std::vector<int32_t>& out) {
    if (!flatTree()) return false;
    _leafRanges.clear();
    if (!treeFind(0, p, _leafRanges)) return false;
    for (const auto& [begin, end] : _leafRanges)
        for (int32_t i = begin; i < end; ++i) out.push_back(_treeLeaves[static_cast<size_t>(i)].id);
    return true;
}

// Returns the position of the cell whose hit has the greatest y, or -1. Hits at or below y = -1e8
// do not count, and of equal heights the first stays: hits at 120, 300 and 300 give the second
// cell. An areaId of -1 accepts every area, and hitOut is written only when a cell was found.
int32_t NavMesh::closestCellIndex(const Vector3& pt, const Vector3& dir, int32_t areaId, Vector3* hitOut) {
    if (!rootNode || !_cellVector) return -1;
    const CellList& cells = *_cellVector;
    float bestY = -1e8f;
    int32_t best = -1;
    Vector3 bestHit;
    const auto keep = [&](int32_t id, const Vector3& hit) {
        if (hit.y > bestY) {
            bestY = hit.y;
            best = id;
            bestHit = hit;
        }
    };
    // A vertical ray (every lookup by position) reads the flat tree, its leaves' boxes and
    // the side-by-side copy of the cells' hit terms: Triangle::checkRayCollision's steps on
    // the same numbers, each candidate's box first.
    if (!_plainOnly && dir.x == 0 && dir.z == 0) {
        // The result can be ignored: flatTree fails only without a tree or a cell list, and both
        // were checked on entry.
        flatTree();
        _leafRanges.clear();
        if (!treeFind(0, pt, _leafRanges)) return -1;
        const int32_t count = static_cast<int32_t>(_hitCells.size());
        for (const auto& [begin, end] : _leafRanges)
            for (int32_t i = begin; i < end; ++i) {
                const LeafCell& leaf = _treeLeaves[static_cast<size_t>(i)];
                // The box can be tested before the plane because a vertical ray keeps its x and z:
                // a start outside the box cannot hit the cell.
                if (!leaf.box.contains(pt) || leaf.id < 0 || leaf.id >= count) continue;
                const HitCell& c = _hitCells[static_cast<size_t>(leaf.id)];
                if (areaId != -1 && c.areaId != areaId) continue;
                Vector3 hit;
                if (!MathUtil::getLineCrossPlane(pt, dir, c.plane.normal, c.plane.a, hit, false) ||
                    !leaf.box.contains(hit) || !Triangle::pointInPlaneTerms(c.plane, hit))
                    continue;
                keep(leaf.id, hit);
            }
    } else {
        _candidates.clear();
        if (!rootNode->findPoints(pt, _candidates)) return -1;
        for (int32_t id : _candidates) {
            if (id < 0 || id >= static_cast<int32_t>(cells.size())) continue;
            Cell& c = *cells[static_cast<size_t>(id)];
            if (areaId != -1 && c.areaId != areaId) continue;
            Vector3 hit;
            if (c.checkRayCollision(pt, dir, hit)) keep(id, hit);
        }
    }
    if (best >= 0 && hitOut) *hitOut = bestHit;
    return best;
}

// Scans the whole list instead of the tree, so it also works without rootNode. The choice among
// hits is the same: greatest y, first one on a tie.
std::shared_ptr<CrossPlaneData> NavMesh::findClosestCellmmm(const Vector3& pt, const Vector3& dir, int32_t areaId) {
    if (!_cellVector) return nullptr;
    float bestY = -1e8f;
    std::shared_ptr<CrossPlaneData> best;
    for (const auto& c : *_cellVector) {
        if (areaId != -1 && c->areaId != areaId) continue;
        Vector3 hit;
        if (c->checkRayCollision(pt, dir, hit) && hit.y > bestY) {
            bestY = hit.y;
            best = std::make_shared<CrossPlaneData>(c, hit);
        }
    }
    return best;
}

// Gives nullopt when the scene data, an end cell or a route is missing. The session advances
// before buildPath, which needs a fresh number. The path starts and ends at the setpos of the two
// lookup records, not at the arguments.
std::optional<NavMesh::PointList> NavMesh::findPath(const Vector3& startPointPx, const Vector3& endPointPx) {
    SceneBaseCreater* creater = sceneCreater();
    if (!creater) {
        engine::Debug::log("没有场景数据");
        return std::nullopt;
    }
    // Unsigned arithmetic: the counter wraps instead of overflowing.
    pathSessionId = static_cast<int32_t>(static_cast<uint32_t>(pathSessionId) + 1u);
    auto s = creater->getRoundCellByPos(startPointPx, Direction2D::OFFSET_HEIGHT, -1);
    auto e = creater->getRoundCellByPos(endPointPx, Direction2D::OFFSET_HEIGHT, -1);
    if (!s || !e || !s->cell || !e->cell) {
        engine::Debug::log("没有路径。st:" + pointText(startPointPx) + "  cpd:" + (s ? "CrossPlaneData" : "") +
                           "    et:" + pointText(endPointPx) + "   ecpd:" + (e ? "CrossPlaneData" : ""));
        return std::nullopt;
    }
    if (s->cell->index == e->cell->index) return PointList{s->setpos(), e->setpos()};
    return buildPath(s->cell.get(), s->setpos(), e->cell.get(), e->setpos());
}

// Prefers the layout search and uses the plain one when the layout is unfit or searchLayout
// answers CANNOT. NONE is final, since the plain search would visit the same cells and fail as
// well.
std::optional<NavMesh::PointList> NavMesh::buildPath(Cell* startCell, const Vector3& startPos, Cell* endCell,
                                                     const Vector3& endPos) {
    if (!startCell || !endCell || !openList || !_cellVector) return std::nullopt;
    if (!_plainOnly && usesLayout()) {
        switch (searchLayout(startCell, startPos, endCell)) {
            case Search::FOUND: return getPath(startPos, endPos);
            case Search::NONE: return std::nullopt;
            case Search::CANNOT: break;
        }
    }
    return buildPathPlain(startCell, startPos, endCell, endPos);
}

// Both CANNOT answers come before anything is written, so the plain search can start from
// untouched state. After FOUND, closeList ends with the start cell and the cells' parents and exit
// sides are filled in, which is what getPath reads.
NavMesh::Search NavMesh::searchLayout(Cell* startCell, const Vector3& startPos, Cell* endCell) {
    // buildPathPlain's steps on the layout: the same cells in the same order, the open list
    // the same heap (Heap's moves, on cell indices, ordered by the same f + h), and every
    // field the plain search sets written back to its cell at the end.
    const int32_t count = static_cast<int32_t>(_cellPtrs.size());
    const int32_t start = startCell->index, end = endCell->index;
    if (start < 0 || start >= count || _cellPtrs[static_cast<size_t>(start)] != startCell || end < 0 ||
        end >= count || _cellPtrs[static_cast<size_t>(end)] != endCell)
        return Search::CANNOT;  // a cell of another list
    const int32_t session = pathSessionId;
    // A cell holding this session already (from a search that ran with the same number)
    // would count as touched: only the plain path reads that from the cells themselves.
    if ((session >= _sessionLo && session <= _sessionHi) || searched(session)) return Search::CANNOT;
    // Plain searches stamp the cells but not _searchState. Noting the number in a range shared by
    // both kinds keeps a second search with the same number off the layout, whose stamps would not
    // match the cells'.
    noteSearched(session);
    ++_layoutSearches;
    const int64_t capacity = openList->capacity();
    openList->clear();
    closeList.clear();
    SearchState* state = _searchState.data();
    const SearchCell* cells = _searchCells.data();
    Cell* const* ptrs = _cellPtrs.data();
    _touched.clear();
    // Every cell enters the open list at most once a search (its session is set as it does),
    // so room for all of them, up to the list's capacity, is made once: put and pop then
    // only read and write inside the array.
    const size_t room = static_cast<size_t>(std::min<int64_t>(capacity, count)) + 1;
    // Slot 0 stays unused: the root is at 1 and the children of i are at 2 * i and 2 * i + 1,
    // hence the one extra element.
    if (_heap.size() < room) _heap.resize(room);
    int32_t* const heap = _heap.data();
    int32_t size = 0;
    const auto before = [state](int32_t a, int32_t b) {  // NavMesh::compare(a, b) > 0
        return static_cast<int64_t>(state[a].f) + state[a].h < static_cast<int64_t>(state[b].f) + state[b].h;
    };
    const auto put = [&](int32_t cell) {  // Heap::put
        if (static_cast<int64_t>(size) >= capacity) return;
        size_t index = static_cast<size_t>(++size);
        // The new cell rises while it is strictly better than its parent; from slot 5 it meets
        // slot 2, then 1. Equal sums leave it below. This tie rule affects the order of visits, so
        // it has to match Heap.
        while (index > 1) {
            const size_t parent = index / 2;
            const int32_t up = heap[parent];
            if (!before(cell, up)) break;
            heap[index] = up;
            index = parent;
        }
        heap[index] = cell;
    };
    const auto pop = [&]() {  // Heap::pop
        const int32_t top = heap[1];
        const size_t last = static_cast<size_t>(size) - 1;
        if (last > 0) {
            const int32_t moved = heap[size];
            size_t index = 1;
            for (size_t child = 2; child <= last; child = index * 2) {
                // Takes the right child only when it is strictly better, so equal sums keep the
                // left one. With last = 4, slot 4 has no sibling inside the shortened heap, and
                // the test child < last prevents that read.
                if (child < last) child += static_cast<size_t>(before(heap[child + 1], heap[child]));
                const int32_t c = heap[child];
                if (!before(c, moved)) break;
                heap[index] = c;
                index = child;
            }
            heap[index] = moved;
        }
        --size;
        return top;
    };
    // The cells' fields as the plain search leaves them, and its open list.
    const auto writeBack = [&] {
        for (int32_t i : _touched) {
            const SearchState& st = state[i];
            Cell& c = *ptrs[i];
            c.sessionId = st.session;
            c.f = st.f;
            c.h = st.h;
            c.isOpen = st.isOpen;
            c.parent = st.parent < 0 ? nullptr : ptrs[st.parent];
            if (i != end) c.m_ArrivalWall = st.arrival;  // the end cell's is not the search's
        }
        _heapCells.clear();
        // Cells still waiting are handed over in slot order, so openList holds a valid heap again.
        for (int32_t i = 1; i <= size; ++i) _heapCells.push_back(ptrs[heap[i]]);
        openList->assign(_heapCells.data(), size);
    };
    SearchState& e = state[end];
    e.parent = -1;
    // With this session and isOpen false, neither branch of the neighbour loop changes the end
    // cell again. Its parent stays none, which is where getCellPath stops.
    e.isOpen = false;
    e.f = 0;
    e.h = 0;
    e.session = session;
    _touched.push_back(end);
    put(end);
    while (size > 0) {
        const int32_t c = pop();
        closeList.push_back(ptrs[c]);
        if (c == start) {
            writeBack();
            return Search::FOUND;
        }
        const SearchCell& sc = cells[c];
        const SearchState& cs = state[c];  // (a cell linking to itself may change it)
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t n = sc.n[static_cast<size_t>(k)];
            if (n < 0) continue;
            const int64_t f = static_cast<int64_t>(cs.f) + sc.cost[static_cast<size_t>(k)];
            SearchState& ns = state[n];
            const int8_t a = static_cast<int8_t>((sc.back >> (2 * k)) & 3);
            // The first time this search meets the cell. Its h is set once, from its centre to
            // startPos, because the search runs from the end towards the start.
            if (ns.session != session) {
                ns.session = session;
                ns.parent = static_cast<int16_t>(c);
                ns.isOpen = true;
                ns.h = Cell::heuristic(cells[n].cx, cells[n].cz, startPos);
                ns.f = static_cast<int32_t>(f);
                ns.arrival = a;
                _touched.push_back(n);
                put(n);
            } else if (ns.isOpen) {
                // c was reached from its parent. Giving that parent c as its own parent would make
                // the two point at each other, and the chain would never get to the end cell.
                if (cs.parent >= 0 && n == cs.parent) continue;
                if (f < ns.f) {
                    ns.parent = static_cast<int16_t>(c);
                    ns.f = static_cast<int32_t>(f);
                    ns.arrival = a;
                }
            }
        }
    }
    writeBack();
    return Search::NONE;
}

// Searches from endCell back to startCell directly on the cells. Working backwards makes parent
// lead towards the end, and makes m_ArrivalWall the side through which a route leaves the cell;
// getCellPath and getFurthestWayPoint depend on both. A session number used before would make old
// stamps look like cells already reached.
std::optional<NavMesh::PointList> NavMesh::buildPathPlain(Cell* startCell, const Vector3& startPos, Cell* endCell,
                                                          const Vector3& endPos) {
    if (!startCell || !endCell || !openList || !_cellVector) return std::nullopt;
    const int32_t session = pathSessionId;
    noteSearched(session);
    const CellList& cells = *_cellVector;
    openList->clear();
    closeList.clear();
    endCell->parent = nullptr;
    endCell->isOpen = false;
    endCell->f = 0;
    endCell->h = 0;
    endCell->sessionId = session;
    openList->put(endCell);
    while (openList->size() > 0) {
        Cell* c = openList->pop();
        closeList.push_back(c);
        if (c == startCell) return getPath(startPos, endPos);
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t n = c->getLink(k);
            if (n < 0 || n >= static_cast<int32_t>(cells.size())) continue;
            Cell* N = cells[static_cast<size_t>(n)].get();
            // A neighbour without a side linking back cannot be entered.
            const int32_t a = N->getArrivalWall(c->index);
            if (a < 0) continue;
            const int64_t f = static_cast<int64_t>(c->f) + N->getWalkDistance(a);
            if (N->sessionId != session) {
                N->sessionId = session;
                N->parent = c;
                N->isOpen = true;
                N->computeHeuristic(startPos);
                N->f = static_cast<int32_t>(f);
                openList->put(N);
                N->m_ArrivalWall = a;
            } else if (N->isOpen) {
                if (c->parent && N == c->parent) continue;
                if (f < N->f) {
                    N->parent = c;
                    N->f = static_cast<int32_t>(f);
                    N->m_ArrivalWall = a;
                }
            }
        }
    }
    return std::nullopt;
}

// Reads the chain from the cell closed last, which after a successful search is the start cell,
// along the parents to the end cell. A chain longer than the cell count gives an empty result, and
// getPath turns that into no path.
std::vector<Cell*> NavMesh::getCellPath() const {
    std::vector<Cell*> chain;
    if (closeList.empty()) return chain;
    // A chain visits each cell at most once; a longer one has a cycle.
    const size_t cap = static_cast<size_t>(cellCount());
    for (Cell* c = closeList.back(); c; c = c->parent) {
        if (chain.size() >= cap) return {};
        chain.push_back(c);
    }
    return chain;
}

// Turns the cell chain into points by asking getFurthestWayPoint for one corner after another
// until it returns the end. The given start and end are always the first and last points. It must
// follow directly on a successful search, since it reads closeList, the parents and the exit sides
// that search left.
std::optional<NavMesh::PointList> NavMesh::getPath(const Vector3& start, const Vector3& end) {
    _chain = getCellPath();
    std::vector<Cell*>& chain = _chain;
    if (chain.empty()) return std::nullopt;
    if (chain.size() == 1) return PointList{start, end};
    std::vector<WayPoint> ways;
    ways.emplace_back(chain.front(), start, -1);
    // The limit ends the loop if the corners never arrive at the end point; the path is then given
    // up.
    for (int32_t appended = 0; !MathUtil::isSamePoint(ways.back().position(), end, kSame); ++appended) {
        if (appended == kMaxWayPoints) return std::nullopt;
        ways.push_back(getFurthestWayPoint(ways.back(), chain, end));
    }
    // A first corner found on the start cell's own exit is recorded with the start cell. Scanning
    // from the back moves it to the last chain cell that holds the point, so dropFlaggedCorners
    // starts its walk from there.
    if (ways.size() >= 2 && ways[0].cell()->index == ways[1].cell()->index) {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if ((*it)->pointInPoly(ways[1].position())) {
                ways[1].setCell(*it);
                break;
            }
    }
    if (_allInAreaList && !_allInAreaList->empty()) dropFlaggedCorners(ways, chain);
    PointList out;
    out.reserve(ways.size() + 1);
    out.push_back(start);
    for (size_t i = 1; i + 1 < ways.size(); ++i) out.push_back(ways[i].position());
    out.push_back(end);
    return out;
}

// Pulls a string from the way point through the exit sides ahead. The lines from p to F and from p
// to S bound what can still be seen, and each further exit may only narrow them. When one end of
// an exit falls beyond the opposite line, the view is closed and that line's corner is the next
// way point, returned with the cell whose exit set it so that the next call resumes there. If the
// view never closes, the end point itself is returned.
WayPoint NavMesh::getFurthestWayPoint(const WayPoint& wayPoint, const std::vector<Cell*>& cellPath,
                                      const Vector3& end) {
    const Vector3 p = wayPoint.position();
    Cell* c = wayPoint.cell();
    const int32_t i = chainPosition(cellPath, c);
    // A cell that is not in the chain has no exits to follow, so the way goes straight to the end,
    // which also stops getPath's loop.
    if (i < 0 || cellPath.empty()) return WayPoint(cellPath.empty() ? c : cellPath.back(), end, -1);
    const Line2D& exit = c->getSide(c->m_ArrivalWall);
    Vector3 F = exit.pointA, S = exit.pointB;
    int32_t fi = exit.paIndex(), si = exit.pbIndex();
    // After a corner, p is itself an end of the exit side, so one of these lines has no length.
    // classifyPoint then answers ON_LINE, which closes nothing and lets the next different exit
    // point set the line.
    Line2D first(p, F), second(p, S);
    Cell* firstCell = c;
    Cell* secondCell = c;
    const size_t last = cellPath.size() - 1;
    for (size_t k = static_cast<size_t>(i) + 1; k <= last; ++k) {
        // In the last cell the end point stands in for both ends of an exit, so it is tested
        // against both lines like any other opening.
        Vector3 F2 = end, S2 = end;
        int32_t fi2 = -1, si2 = -1;
        if (k != last) {
            const Line2D& ex = cellPath[k]->getSide(cellPath[k]->m_ArrivalWall);
            F2 = ex.pointA;
            fi2 = ex.paIndex();
            S2 = ex.pointB;
            si2 = ex.pbIndex();
        }
        // Neighbouring exits often share a corner. A shared one cannot narrow the view, and
        // skipping it keeps the cell in which the corner was first met.
        if (!MathUtil::isSamePoint(F2, F, kSame)) {
            // With p (0, 0), F (-1, 1) and S (1, 1) in x and z, a next F2 of (3, 2) lies left of
            // the line from p to S, so the way has to bend at S.
            if (second.classifyPoint(F2, PointClassification::EPSILON) == PointClassification::LEFT_SIDE)
                return WayPoint(secondCell, S, si);
            if (first.classifyPoint(F2, PointClassification::EPSILON) != PointClassification::RIGHT_SIDE) {
                first.setPointB(F2);
                F = F2;
                fi = fi2;
                firstCell = cellPath[k];
            }
        }
        if (MathUtil::isSamePoint(S2, S, kSame)) continue;
        if (first.classifyPoint(S2, PointClassification::EPSILON) == PointClassification::RIGHT_SIDE)
            return WayPoint(firstCell, F, fi);
        if (second.classifyPoint(S2, PointClassification::EPSILON) != PointClassification::LEFT_SIDE) {
            second.setPointB(S2);
            S = S2;
            si = si2;
            secondCell = cellPath[k];
        }
    }
    return WayPoint(cellPath.back(), end, -1);
}

int32_t NavMesh::vertexFlag(int32_t vertex) const {
    if (!_allInAreaList || vertex < 0 || vertex >= static_cast<int32_t>(_allInAreaList->size())) return 0;
    return (*_allInAreaList)[static_cast<size_t>(vertex)];
}

// Removes corners at vertices flagged 1 where a straight walk joins the way points before and
// after them. The first and last way points stay. Chain and exit sides are updated with each
// removal, because later corners are located by their cells' positions in the chain.
void NavMesh::dropFlaggedCorners(std::vector<WayPoint>& ways, std::vector<Cell*>& chain) {
    int32_t count = static_cast<int32_t>(ways.size());
    for (int32_t i = 0; i < count; ++i) {
        const WayPoint& w = ways[static_cast<size_t>(i)];
        if (w.posIndex() == -1 || vertexFlag(w.posIndex()) != 1) continue;
        if (i < 1 || i + 1 >= static_cast<int32_t>(ways.size())) continue;
        const WayPoint& prev = ways[static_cast<size_t>(i - 1)];
        const WayPoint& next = ways[static_cast<size_t>(i + 1)];
        Vector3 from = prev.position();
        // From the third way point on, the walk starts 3 units back along the leg before: with the
        // previous corner at x = 100 and the one before it at x = 0, it starts at x = 97 and not
        // on the vertex itself.
        if (i >= 2) from = from + (ways[static_cast<size_t>(i - 2)].position() - from).normalized() * 3.0f;
        auto walk = rayCrossCell(prev.cell(), from, next.cell(), next.position());
        if (!walk || walk->arr.empty()) continue;
        const int32_t a = chainPosition(chain, prev.cell());
        const int32_t b = chainPosition(chain, next.cell());
        // The walk replaces the chain between the two corners' cells; when the next corner's
        // cell does not come after the previous one's, there is no such stretch: keep the corner.
        if (a < 0 || b <= a) continue;
        // The references w, prev and next are invalid after this erase; the positions a and b were
        // taken before it for that reason.
        ways.erase(ways.begin() + i);
        // Only the cells strictly between the two are replaced. With a = 2 and b = 6, positions 3
        // to 5 go, and the walk's cells go in without its first, which is the previous corner's
        // cell and already at 2.
        chain.erase(chain.begin() + a + 1, chain.begin() + b);
        chain.insert(chain.begin() + a + 1, walk->arr.begin() + 1, walk->arr.end());
        for (Cell* c : chain) {
            auto it = walk->resetCellWall.find(c->index);
            if (it != walk->resetCellWall.end()) c->m_ArrivalWall = it->second;
        }
        if (static_cast<size_t>(a) + 1 < chain.size()) {
            const int32_t side = chain[static_cast<size_t>(a)]->getArrivalWall(chain[static_cast<size_t>(a) + 1]->index);
            if (side >= 0) chain[static_cast<size_t>(a)]->m_ArrivalWall = side;
        }
        // The next corner has moved into this slot, so the index steps back to examine it: after
        // dropping 3, the old 4 is looked at as 3.
        --i;
        --count;
    }
}

int32_t NavMesh::crossedSide(const Cell& cell, const Vector3& s0, const Vector3& s1, Crossed& crossed, Vector3& point) {
    return crossedSide(cell.pointA, cell.pointB, cell.pointC, s0, s1, crossed, point);
}

// Returns the first side, in order, that the segment s0-s1 crosses, and records it in crossed so
// that the next cell does not go back through it. Use one Crossed for a whole walk. The point
// belongs to the returned side and has no meaning after -1.
int32_t NavMesh::crossedSide(const Vector3& a0, const Vector3& b0, const Vector3& c0, const Vector3& s0,
                             const Vector3& s1, Crossed& crossed, Vector3& point) {
    // The corners of side k are corner k and the next one: the sides' own lines hold the same
    // points, and reading the corners keeps a walk on the cell's first bytes.
    const Vector3* corners[4] = {&a0, &b0, &c0, &a0};
    for (int32_t k = 0; k < 3; ++k) {
        const Vector3& a = *corners[k];
        const Vector3& b = *corners[k + 1];
        // Both tests are pure, so their order does not change the answer: the side just
        // crossed always meets the segment, and the equality test (no divisions) rules it
        // out more cheaply than the crossing test would.
        if (crossed.any && Line2D::sameEnds(a, b, crossed.a, crossed.b)) continue;
        if (!Line2D::segmentsCross(a, b, s0, s1, point)) continue;
        crossed = {true, a, b};
        return k;
    }
    return -1;
}

// The same choice for the layout, with the sides to leave out given as bits: a skip of 2 leaves
// out side 1. No crossing point is worked out.
int32_t NavMesh::crossedSide(const Vector3& a0, const Vector3& b0, const Vector3& c0, const Vector3& s0,
                             const Vector3& s1, uint32_t skip) {
    const Vector3* corners[4] = {&a0, &b0, &c0, &a0};
    for (int32_t k = 0; k < 3; ++k) {
        if (skip & (1u << k)) continue;
        if (Line2D::crosses(*corners[k], *corners[k + 1], s0, s1)) return k;
    }
    return -1;
}

// Collects the cells a straight walk leaves on its way to endCell, with the side it leaves each
// one by; endCell itself is not in the list. nullopt means the segment stopped inside a cell or
// met a side without a neighbour. The cell limit also ends walks over links that form a cycle.
std::optional<CrossCellLine> NavMesh::rayCrossCell(Cell* stCell, const Vector3& stPoint, Cell* endCell,
                                                   const Vector3& endPoint) {
    if (!stCell || !endCell || !_cellVector) return std::nullopt;
    Crossed crossed;
    CrossCellLine out;
    Cell* cur = stCell;
    while (true) {
        Vector3 point;
        const int32_t k = crossedSide(*cur, stPoint, endPoint, crossed, point);
        if (k < 0) return std::nullopt;
        out.resetCellWall[cur->index] = k;
        out.arr.push_back(cur);
        const int32_t link = cur->getLink(k);
        if (link < 0 || link >= cellCount()) return std::nullopt;
        cur = getCell(link);
        if (cur->index == endCell->index || out.arr.size() >= kMaxWalkCells) return out;
    }
}

// An empty list means there is no cell under st. Otherwise the list holds the sides crossed, up to
// the mesh border or the end of the ray. With a len other than -1, a crossing farther away than
// len discards the list and gives nullopt.
std::optional<std::vector<CrossLinePoint>> NavMesh::rayPointList(const Vector3& st, const Vector3& dir, float len) {
    std::vector<CrossLinePoint> out;
    auto s = findClosestCell(above(st), Direction2D::Y_AXIS, -1);
    if (!s) return out;
    const Vector3 rayEnd{st.x + dir.x * kRayLength, st.y, st.z + dir.z * kRayLength};
    Crossed crossed;
    Cell* cur = s->cell.get();
    // Each cell is crossed at most once by a straight ray; more steps mean a bad mesh.
    for (int32_t step = 0; step < cellCount(); ++step) {
        Vector3 point;
        const int32_t k = crossedSide(*cur, st, rayEnd, crossed, point);
        if (k < 0) return out;
        Line2D* side = &cur->sides()[static_cast<size_t>(k)];
        // This shared_ptr points at the side but shares ownership of the cell, so the side stays
        // valid as long as the caller keeps the record.
        out.emplace_back(std::shared_ptr<Line2D>((*_cellVector)[static_cast<size_t>(cur->index)], side),
                         Vector3{point.x, cur->center().y, point.z});
        if (len != -1) {
            // Compares squares to spare the root. For len = 50, a crossing at an offset of (30,
            // 40) gives 2500 and is still accepted.
            const float dx = point.x - st.x, dz = point.z - st.z;
            if (dx * dx + dz * dz > len * len) return std::nullopt;
        }
        const int32_t link = cur->getLink(k);
        if (link < 0 || link >= cellCount()) return out;
        cur = getCell(link);
    }
    return out;
}

// Records the start, then the crossing out of each cell, then ep if its cell is reached. Without a
// cell under st the list is empty; without one under ep the answer is nullopt. A blocked walk ends
// with its last crossing, which is how walkReachesPlain tells the cases apart. Crossings carry y =
// 0, so their height has to come from getCrossPoint.
std::optional<std::vector<std::shared_ptr<CrossPlaneData>>> NavMesh::rayPointList(const Vector3& st,
                                                                                  const Vector3& ep) {
    std::vector<std::shared_ptr<CrossPlaneData>> out;
    auto s = findClosestCell(above(st), Direction2D::Y_AXIS, -1);
    if (!s) return out;
    auto e = findClosestCell(above(ep), Direction2D::Y_AXIS, -1);
    if (!e) return std::nullopt;
    out.push_back(s);
    if (s->cell->index == e->cell->index) {
        out.push_back(e);
        return out;
    }
    Crossed crossed;
    Cell* cur = s->cell.get();
    out.reserve(8);
    for (int32_t step = 0; step < cellCount(); ++step) {
        Vector3 point;
        const int32_t k = crossedSide(*cur, st, ep, crossed, point);
        if (k < 0) return out;
        out.push_back(std::make_shared<CrossPlaneData>((*_cellVector)[static_cast<size_t>(cur->index)],
                                                       Vector3{point.x, 0, point.z}));
        const int32_t link = cur->getLink(k);
        if (link < 0 || link >= cellCount()) return out;
        cur = getCell(link);
        if (cur->index == e->cell->index) {
            out.push_back(std::make_shared<CrossPlaneData>(e->cell, ep));
            return out;
        }
    }
    return out;
}

bool NavMesh::walkReachesPlain(const Vector3& st, const Vector3& ep) {
    auto walk = rayPointList(st, ep);
    if (!walk || walk->empty()) return false;
    const Vector3 last = walk->back()->getCrossPoint();
    return MathUtil::equalsVector2(last.x, last.z, ep.x, ep.z, 1e-6f);
}

// Answers whether a straight walk from st ends at ep, without allocating a record for each cell.
// Any change to the record order in rayPointList has to be repeated here, since only the entry
// that would be last is rebuilt.
bool NavMesh::walkReaches(const Vector3& st, const Vector3& ep) {
    if (_plainOnly || !usesLayout()) return walkReachesPlain(st, ep);
    // The same steps as rayPointList(st, ep), keeping only the entry that would come last.
    Vector3 sHit, eHit;
    const int32_t s = closestCellIndex(above(st), Direction2D::Y_AXIS, -1, &sHit);
    if (s < 0) return false;
    const int32_t e = closestCellIndex(above(ep), Direction2D::Y_AXIS, -1, &eHit);
    if (e < 0) return false;
    // The entry's crossing point: its position dropped onto its cell's plane.
    const auto endsAtEp = [&](int32_t cell, const Vector3& pos) {
        // _hitCells is filled by this point: the two vertical lookups above went through flatTree.
        const Triangle::PlaneTerms& t = _hitCells[static_cast<size_t>(cell)].plane;
        Vector3 p = pos;
        MathUtil::getLineCrossPlane(pos, Direction2D::Y_AXIS, t.normal, t.a, p, true);
        return MathUtil::equalsVector2(p.x, p.z, ep.x, ep.z, 1e-6f);
    };
    // (Cells are compared by index there; in the layout a cell's index is its position.)
    if (s == e) return endsAtEp(e, eHit);
    // The side crossed last is always side k of the cell left, so the sides that equal it
    // in the cell entered are known from the layout; and only the last crossing's point is
    // ever read, so it is worked out once the walk has stopped.
    int32_t lastCell = -1, lastSide = -1;
    uint32_t skip = 0;
    const int32_t count = cellCount();
    const WalkCell* cells = _walkCells.data();
    const Vector3* verts = _verts.data();
    int32_t cur = s;
    for (int32_t step = 0; step < count; ++step) {
        const WalkCell& w = cells[cur];
        const int32_t k = crossedSide(verts[w.v[0]], verts[w.v[1]], verts[w.v[2]], st, ep, skip);
        if (k < 0) break;
        lastCell = cur;
        lastSide = k;
        const int32_t link = w.link[static_cast<size_t>(k)];
        if (link < 0) break;
        // Selects the three bits of the side just crossed: for k = 1 it shifts by 3. Without them
        // the walk could turn back through that side, which the segment still meets.
        skip = (w.same >> (3 * k)) & 7u;
        cur = link;
        if (cur == e) return endsAtEp(e, ep);
    }
    if (lastCell < 0) return endsAtEp(s, sHit);
    const WalkCell& w = cells[lastCell];
    const Vector3& a = verts[w.v[static_cast<size_t>(lastSide)]];
    // Side 2 runs from corner 2 back to corner 0, hence the remainder.
    const Vector3& b = verts[w.v[static_cast<size_t>((lastSide + 1) % 3)]];
    Vector3 point;
    // The side comes first and the walk second, as in the plain crossedSide, so the point is
    // rounded the same way.
    Line2D::intersect(a, b, st, ep, point);
    return endsAtEp(lastCell, {point.x, 0, point.z});
}

// Follows the ray and returns the last side it crossed, or null if it crossed none or a crossing
// lies farther than len; -1 sets no limit. The pointer leads into a cell and does not keep that
// cell alive, so it must not outlast the cell list.
Line2D* NavMesh::rayCrossLastLine(const Vector3& st, Cell* startCell, const Vector3& dir, float len) {
    if (!startCell || !_cellVector) return nullptr;
    const Vector3 rayEnd{st.x + dir.x * kRayLength, st.y, st.z + dir.z * kRayLength};
    Crossed crossed;
    Line2D* lastSide = nullptr;
    Cell* cur = startCell;
    for (int32_t step = 0; step < cellCount(); ++step) {
        Vector3 point;
        const int32_t k = crossedSide(*cur, st, rayEnd, crossed, point);
        if (k < 0) return lastSide;
        lastSide = &cur->sides()[static_cast<size_t>(k)];
        if (len != -1) {
            const float dx = point.x - st.x, dz = point.z - st.z;
            if (dx * dx + dz * dz > len * len) return nullptr;
        }
        const int32_t link = cur->getLink(k);
        if (link < 0 || link >= cellCount()) return lastSide;
        cur = getCell(link);
    }
    return lastSide;
}
