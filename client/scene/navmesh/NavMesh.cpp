#include "scene/navmesh/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/MathUtil.h"
#include "engine/Debug.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/navmesh/Direction2D.h"
#include "scene/navmesh/PointClassification.h"

using engine::Vector3;

int32_t NavMesh::pathSessionId = 0;

namespace {
constexpr float kSame = 0.001f;
/// Most corners appended to one path.
constexpr int32_t kMaxWayPoints = 200;
/// Most cells of one straight walk between cells.
constexpr size_t kMaxWalkCells = 50;
/// Length of the ray of a side-crossing walk.
constexpr float kRayLength = 10000;

std::string pointText(const Vector3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buf;
}

Vector3 above(const Vector3& p) { return {p.x, p.y + Direction2D::OFFSET_HEIGHT, p.z}; }

int32_t chainPosition(const std::vector<Cell*>& chain, const Cell* c) {
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i] == c) return static_cast<int32_t>(i);
    return -1;
}
}  // namespace

void NavMesh::setData(std::shared_ptr<CellList> cells, std::shared_ptr<std::vector<int32_t>> flags,
                      const std::string& sceneResId) {
    _cellVector = std::move(cells);
    _allInAreaList = std::move(flags);
    _sceneResId = sceneResId;
    openList = std::make_unique<Heap>(cellCount(), &NavMesh::compare);
    _treeOf = nullptr;
    _walkCells.clear();
    if (_cellVector) {
        _walkCells.reserve(_cellVector->size());
        for (const auto& c : *_cellVector)
            _walkCells.push_back({c->pointA, c->pointB, c->pointC, {c->getLink(0), c->getLink(1), c->getLink(2)}, c->index});
    }
}

void NavMesh::noCell(int32_t index) { throw std::out_of_range("NavMesh: no cell " + std::to_string(index)); }

SceneBaseCreater* NavMesh::sceneCreater() const {
    return Scene3DManager::instance()->getCreaterBySceneResId(_sceneResId).get();
}

void NavMesh::dispose() {
    _cellVector.reset();
    _walkCells.clear();
    _walkCells.shrink_to_fit();
    _allInAreaList.reset();
    _sceneResId.clear();
    if (openList) openList->clear();
    openList.reset();
    closeList.clear();
    if (rootNode) rootNode->dispose();
    rootNode.reset();
    _tree.clear();
    _treeLeaves.clear();
    _rayCells.clear();
    _treeOf = nullptr;
}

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

int32_t NavMesh::flattenTree(const Bsp2dTreeNode& node) {
    const int32_t at = static_cast<int32_t>(_tree.size());
    _tree.emplace_back();
    TreeNode n;
    if (node.containCell) {
        n.kind = TreeNode::LEAVES;
        n.leafBegin = static_cast<int32_t>(_treeLeaves.size());
        _treeLeaves.insert(_treeLeaves.end(), node.containCell->begin(), node.containCell->end());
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

bool NavMesh::treeFind(int32_t at, const Vector3& p, std::vector<int32_t>& out) const {
    // Bsp2dTreeNode::findPoints over the flat copy.
    while (true) {
        const TreeNode& n = _tree[static_cast<size_t>(at)];
        switch (n.kind) {
            case TreeNode::LEAVES:
                out.insert(out.end(), _treeLeaves.begin() + n.leafBegin, _treeLeaves.begin() + n.leafEnd);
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
            default:
                if (n.left >= 0) treeFind(n.left, p, out);
                if (n.right >= 0) treeFind(n.right, p, out);
                return true;
        }
    }
}

bool NavMesh::treeCandidates(const Vector3& p, std::vector<int32_t>& out) {
    if (!rootNode) return false;
    if (_treeOf != rootNode.get()) {
        _tree.clear();
        _treeLeaves.clear();
        flattenTree(*rootNode);
        _rayCells.clear();
        if (_cellVector) {
            _rayCells.reserve(_cellVector->size());
            for (const auto& c : *_cellVector) _rayCells.push_back({c->terms(), c->areaId});
        }
        _treeOf = rootNode.get();
    }
    return treeFind(0, p, out);
}

int32_t NavMesh::closestCellIndex(const Vector3& pt, const Vector3& dir, int32_t areaId, Vector3* hitOut) {
    if (!rootNode || !_cellVector) return -1;
    _candidates.clear();
    if (!treeCandidates(pt, _candidates) || _candidates.empty()) return -1;
    const CellList& cells = *_cellVector;
    float bestY = -1e8f;
    int32_t best = -1;
    Vector3 bestHit;
    // A vertical ray (every lookup by position) reads the side-by-side copy of the cells'
    // hit terms: Triangle::checkRayCollision's steps on the same numbers.
    const bool vertical = dir.x == 0 && dir.z == 0 && _rayCells.size() == cells.size();
    for (int32_t id : _candidates) {
        Vector3 hit;
        if (vertical) {
            const RayCell& r = _rayCells[static_cast<size_t>(id)];
            const Triangle::Terms& t = r.terms;
            if (pt.x < t.minX || pt.x > t.maxX || pt.z < t.minZ || pt.z > t.maxZ) continue;
            if (areaId != -1 && r.areaId != areaId) continue;
            if (!MathUtil::getLineCrossPlane(pt, dir, t.normal, t.a, hit, false) || !Triangle::pointInPoly(t, hit))
                continue;
        } else {
            Cell& c = *cells[static_cast<size_t>(id)];
            if (areaId != -1 && c.areaId != areaId) continue;
            if (!c.checkRayCollision(pt, dir, hit)) continue;
        }
        if (hit.y > bestY) {
            bestY = hit.y;
            best = id;
            bestHit = hit;
        }
    }
    if (best >= 0 && hitOut) *hitOut = bestHit;
    return best;
}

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

std::optional<NavMesh::PointList> NavMesh::buildPath(Cell* startCell, const Vector3& startPos, Cell* endCell,
                                                     const Vector3& endPos) {
    if (!startCell || !endCell || !openList || !_cellVector) return std::nullopt;
    const int32_t session = pathSessionId;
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

std::optional<NavMesh::PointList> NavMesh::getPath(const Vector3& start, const Vector3& end) {
    _chain = getCellPath();
    std::vector<Cell*>& chain = _chain;
    if (chain.empty()) return std::nullopt;
    if (chain.size() == 1) return PointList{start, end};
    std::vector<WayPoint> ways;
    ways.emplace_back(chain.front(), start, -1);
    for (int32_t appended = 0; !MathUtil::isSamePoint(ways.back().position(), end, kSame); ++appended) {
        if (appended == kMaxWayPoints) return std::nullopt;
        ways.push_back(getFurthestWayPoint(ways.back(), chain, end));
    }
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

WayPoint NavMesh::getFurthestWayPoint(const WayPoint& wayPoint, const std::vector<Cell*>& cellPath,
                                      const Vector3& end) {
    const Vector3 p = wayPoint.position();
    Cell* c = wayPoint.cell();
    const int32_t i = chainPosition(cellPath, c);
    if (i < 0 || cellPath.empty()) return WayPoint(cellPath.empty() ? c : cellPath.back(), end, -1);
    const Line2D& exit = c->getSide(c->m_ArrivalWall);
    Vector3 F = exit.pointA, S = exit.pointB;
    int32_t fi = exit.paIndex(), si = exit.pbIndex();
    Line2D first(p, F), second(p, S);
    Cell* firstCell = c;
    Cell* secondCell = c;
    const size_t last = cellPath.size() - 1;
    for (size_t k = static_cast<size_t>(i) + 1; k <= last; ++k) {
        Vector3 F2 = end, S2 = end;
        int32_t fi2 = -1, si2 = -1;
        if (k != last) {
            const Line2D& ex = cellPath[k]->getSide(cellPath[k]->m_ArrivalWall);
            F2 = ex.pointA;
            fi2 = ex.paIndex();
            S2 = ex.pointB;
            si2 = ex.pbIndex();
        }
        if (!MathUtil::isSamePoint(F2, F, kSame)) {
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

void NavMesh::dropFlaggedCorners(std::vector<WayPoint>& ways, std::vector<Cell*>& chain) {
    int32_t count = static_cast<int32_t>(ways.size());
    for (int32_t i = 0; i < count; ++i) {
        const WayPoint& w = ways[static_cast<size_t>(i)];
        if (w.posIndex() == -1 || vertexFlag(w.posIndex()) != 1) continue;
        if (i < 1 || i + 1 >= static_cast<int32_t>(ways.size())) continue;
        const WayPoint& prev = ways[static_cast<size_t>(i - 1)];
        const WayPoint& next = ways[static_cast<size_t>(i + 1)];
        Vector3 from = prev.position();
        if (i >= 2) from = from + (ways[static_cast<size_t>(i - 2)].position() - from).normalized() * 3.0f;
        auto walk = rayCrossCell(prev.cell(), from, next.cell(), next.position());
        if (!walk || walk->arr.empty()) continue;
        const int32_t a = chainPosition(chain, prev.cell());
        const int32_t b = chainPosition(chain, next.cell());
        // The walk replaces the chain between the two corners' cells; when the next corner's
        // cell does not come after the previous one's, there is no such stretch: keep the corner.
        if (a < 0 || b <= a) continue;
        ways.erase(ways.begin() + i);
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
        --i;
        --count;
    }
}

int32_t NavMesh::crossedSide(const Cell& cell, const Vector3& s0, const Vector3& s1, Crossed& crossed, Vector3& point) {
    return crossedSide(cell.pointA, cell.pointB, cell.pointC, s0, s1, crossed, point);
}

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
        out.emplace_back(std::shared_ptr<Line2D>((*_cellVector)[static_cast<size_t>(cur->index)], side),
                         Vector3{point.x, cur->center().y, point.z});
        if (len != -1) {
            const float dx = point.x - st.x, dz = point.z - st.z;
            if (dx * dx + dz * dz > len * len) return std::nullopt;
        }
        const int32_t link = cur->getLink(k);
        if (link < 0 || link >= cellCount()) return out;
        cur = getCell(link);
    }
    return out;
}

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

bool NavMesh::walkReaches(const Vector3& st, const Vector3& ep) {
    // The same steps as rayPointList(st, ep), keeping only the entry that would come last;
    // cells are found by position and compared by index as there.
    Vector3 sHit, eHit;
    const int32_t s = closestCellIndex(above(st), Direction2D::Y_AXIS, -1, &sHit);
    if (s < 0) return false;
    const int32_t e = closestCellIndex(above(ep), Direction2D::Y_AXIS, -1, &eHit);
    if (e < 0) return false;
    // The entry's crossing point: its position dropped onto its cell's plane.
    const auto endsAtEp = [&](int32_t cell, const Vector3& pos) {
        Cell& c = *getCell(cell);
        Vector3 p = pos;
        MathUtil::getLineCrossPlane(pos, Direction2D::Y_AXIS, c.noremal3D(), c.pointA, p, true);
        return MathUtil::equalsVector2(p.x, p.z, ep.x, ep.z, 1e-6f);
    };
    const int32_t endIndex = _walkCells[static_cast<size_t>(e)].index;
    if (_walkCells[static_cast<size_t>(s)].index == endIndex) return endsAtEp(e, eHit);
    int32_t lastCell = s;
    Vector3 lastPos = sHit;
    Crossed crossed;
    const int32_t count = cellCount();
    int32_t cur = s;
    for (int32_t step = 0; step < count; ++step) {
        const WalkCell& w = _walkCells[static_cast<size_t>(cur)];
        Vector3 point;
        const int32_t k = crossedSide(w.a, w.b, w.c, st, ep, crossed, point);
        if (k < 0) break;
        lastCell = w.index;
        lastPos = {point.x, 0, point.z};
        const int32_t link = w.links[static_cast<size_t>(k)];
        if (link < 0 || link >= count) break;
        cur = link;
        if (_walkCells[static_cast<size_t>(cur)].index == endIndex) return endsAtEp(e, ep);
    }
    return endsAtEp(lastCell, lastPos);
}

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
