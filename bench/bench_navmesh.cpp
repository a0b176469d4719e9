// The navigation mesh beside Detour on the same triangles: grids of about 2k, 8k and 32k
// cells with blocked squares, built by mkmpt. Detour gets one tile of 3-vertex polygons with
// the same links (cs = ch = 1 logic unit).
// - Paths: NavMesh::findPath through a registered scene loader (both lookups, A*, corners;
//   version 1, and version 2 with every vertex of a blocked square flagged) against
//   findNearestPoly x2 + findPath + findStraightPath, over 10,000 fixed pairs taken in the
//   same order by both sides. A pair without a path on either side ends that benchmark with
//   an error, and its ratio is not printed.
// - Straight walks: the walk test of the scene queries (the mesh's walk from the start
//   towards the end, then whether its last crossing is the end) against findNearestPoly +
//   raycast, same pairs.
// - Reading the 32k file with every check against a reader that trusts the file.
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "core/MathUtil.h"
#include "engine/Vector.h"
#include "resources/MptLoadParam.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/navmesh/MptReader.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/SceneMptData.h"
#include "tools/mkmpt/MptBuilder.h"

namespace {

using engine::Vector3;

constexpr int kPairs = 10000;
constexpr int kSize = 100;  // logic units a grid square

/// Grid sides for about 2k, 8k and 32k cells.
int colsFor(int64_t cells) { return cells <= 2048 ? 32 : cells <= 8192 ? 64 : 128; }
int rowsFor(int64_t cells) { return cells <= 2048 ? 32 : cells <= 8192 ? 64 : 127; }

struct Pair {
    Vector3 st, et;
};

/// One grid in both forms.
struct World {
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World() {
        dtFreeNavMeshQuery(dtQuery);
        dtFreeNavMesh(dtMesh);
    }

    std::vector<uint8_t> bytes;
    std::shared_ptr<MptLoadParam> param;
    NavMesh* nav = nullptr;
    SceneBaseCreater* creater = nullptr;
    dtNavMesh* dtMesh = nullptr;
    dtNavMeshQuery* dtQuery = nullptr;
    dtQueryFilter filter;
    std::vector<Pair> pairs;
    bool checked = false;
};

bool blocked(int c, int r) { return c % 7 == 3 && r % 5 != 0; }

void fail(const std::string& what) {
    std::fprintf(stderr, "bench_navmesh: %s\n", what.c_str());
    std::exit(1);
}

void buildDetour(World& w, const SceneMptData& data) {
    const auto& verts = data.verList();
    const auto& cells = data.cellList();
    std::vector<unsigned short> dv, polys;
    float bmax[3] = {0, 1, 0};
    for (const auto& v : verts) {
        dv.insert(dv.end(), {static_cast<unsigned short>(v.x), static_cast<unsigned short>(v.y),
                             static_cast<unsigned short>(v.z)});
        bmax[0] = std::max(bmax[0], v.x);
        bmax[2] = std::max(bmax[2], v.z);
    }
    for (const auto& c : cells) {
        polys.insert(polys.end(), {static_cast<unsigned short>(c->p1_index), static_cast<unsigned short>(c->p2_index),
                                   static_cast<unsigned short>(c->p3_index)});
        for (int k = 0; k < 3; ++k)
            polys.push_back(c->getLink(k) < 0 ? 0xffff : static_cast<unsigned short>(c->getLink(k)));
    }
    std::vector<unsigned short> flags(cells.size(), 1);
    std::vector<unsigned char> areas(cells.size(), 0);
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    p.verts = dv.data();
    p.vertCount = static_cast<int>(verts.size());
    p.polys = polys.data();
    p.polyFlags = flags.data();
    p.polyAreas = areas.data();
    p.polyCount = static_cast<int>(cells.size());
    p.nvp = 3;
    p.bmin[0] = p.bmin[1] = p.bmin[2] = 0;
    std::memcpy(p.bmax, bmax, sizeof bmax);
    p.walkableHeight = 2;
    p.walkableRadius = 0;
    p.walkableClimb = 1;
    p.cs = 1;
    p.ch = 1;
    p.buildBvTree = true;
    unsigned char* out = nullptr;
    int outSize = 0;
    if (!dtCreateNavMeshData(&p, &out, &outSize)) fail("Detour refused the mesh");
    w.dtMesh = dtAllocNavMesh();
    if (dtStatusFailed(w.dtMesh->init(out, outSize, DT_TILE_FREE_DATA))) fail("Detour mesh init failed");
    w.dtQuery = dtAllocNavMeshQuery();
    if (dtStatusFailed(w.dtQuery->init(w.dtMesh, 65535))) fail("Detour query init failed");
}

std::map<std::pair<int64_t, int>, std::unique_ptr<World>>& worlds() {
    static std::map<std::pair<int64_t, int>, std::unique_ptr<World>> m;
    return m;
}

World& world(int64_t cells, int version) {
    auto& slot = worlds()[{cells, version}];
    if (slot) return *slot;
    slot = std::make_unique<World>();
    World& w = *slot;
    const int cols = colsFor(cells), rows = rowsFor(cells);
    mkmpt::Source src;
    std::string error;
    if (!mkmpt::parseText(mkmpt::gridText(cols, rows, kSize, true, version), src, error) ||
        !mkmpt::build(src, w.bytes, error))
        fail(error);
    w.param = std::make_shared<MptLoadParam>();
    w.param->initByBytes(w.bytes);
    if (!w.param->mapData()) fail(w.param->decodeError());
    const std::string id = "bench" + std::to_string(cells) + "_" + std::to_string(version);
    w.param->mapData()->setSceneResId(id);
    auto creater = std::make_shared<SceneBaseCreater>(id);
    creater->mptRes = w.param;
    Scene3DManager::instance()->scenesDic[id] = creater;
    w.creater = creater.get();
    w.nav = w.param->mapData()->nav.get();
    buildDetour(w, *w.param->mapData());
    w.filter.setIncludeFlags(0xffff);
    // Fixed pairs of whole-unit points inside open squares.
    std::mt19937 rng(static_cast<uint32_t>(cells * 10 + version));
    auto point = [&] {
        while (true) {
            const int x = 1 + static_cast<int>(rng() % static_cast<uint32_t>(cols * kSize - 2));
            const int z = 1 + static_cast<int>(rng() % static_cast<uint32_t>(rows * kSize - 2));
            if (!blocked(x / kSize, z / kSize) && x % kSize != 0 && z % kSize != 0 && x % kSize != z % kSize)
                return Vector3{static_cast<float>(x), 0, static_cast<float>(z)};
        }
    };
    for (int i = 0; i < kPairs; ++i) w.pairs.push_back({point(), point()});
    return w;
}

const float kExtents[3] = {2, 600, 2};

/// Detour's path between the pair: the number of straight path points, 0 for none.
int detourPath(World& w, const Pair& pr) {
    dtPolyRef sRef = 0, eRef = 0;
    float sp[3] = {pr.st.x, pr.st.y, pr.st.z}, ep[3] = {pr.et.x, pr.et.y, pr.et.z};
    float sNear[3], eNear[3];
    w.dtQuery->findNearestPoly(sp, kExtents, &w.filter, &sRef, sNear);
    w.dtQuery->findNearestPoly(ep, kExtents, &w.filter, &eRef, eNear);
    if (!sRef || !eRef) return 0;
    static dtPolyRef path[65535];
    int n = 0;
    const dtStatus st = w.dtQuery->findPath(sRef, eRef, sNear, eNear, &w.filter, path, &n, 65535);
    if (dtStatusFailed(st) || (st & DT_PARTIAL_RESULT) || n == 0) return 0;
    static float straight[3 * 512];
    int count = 0;
    w.dtQuery->findStraightPath(sNear, eNear, path, n, straight, nullptr, nullptr, &count, 512);
    return count;
}

bool detourWalk(World& w, const Pair& pr) {
    dtPolyRef sRef = 0;
    float sp[3] = {pr.st.x, pr.st.y, pr.st.z}, ep[3] = {pr.et.x, pr.et.y, pr.et.z}, sNear[3];
    w.dtQuery->findNearestPoly(sp, kExtents, &w.filter, &sRef, sNear);
    if (!sRef) return false;
    float t = 0, normal[3];
    static dtPolyRef visited[4096];
    int n = 0;
    w.dtQuery->raycast(sRef, sNear, ep, &w.filter, &t, normal, visited, &n, 4096);
    return t == FLT_MAX;
}

/// The scene queries' walk test through the registered loader.
bool ourWalk(World& w, const Pair& pr) { return w.creater->CanWalkThePath(pr.st, pr.et); }

/// Release builds first check every pair on both sides (Debug and sanitizer builds, which
/// run each benchmark once as a check, only the pairs they time).
void checkBothFind([[maybe_unused]] World& w) {
#ifdef NDEBUG
    if (w.checked) return;
    w.checked = true;
    for (size_t i = 0; i < w.pairs.size(); ++i)
        if (!w.nav->findPath(w.pairs[i].st, w.pairs[i].et) || detourPath(w, w.pairs[i]) == 0)
            fail("the sides differ on pair " + std::to_string(i));
#endif
}

void pathOurs(benchmark::State& state, int version) {
    World& w = world(state.range(0), version);
    checkBothFind(w);
    size_t i = 0;
    for (auto _ : state) {
        auto path = w.nav->findPath(w.pairs[i].st, w.pairs[i].et);
        if (!path) state.SkipWithError(("no path for pair " + std::to_string(i)).c_str());
        benchmark::DoNotOptimize(path);
        i = (i + 1) % w.pairs.size();
    }
}
void pathPeer(benchmark::State& state, int version) {
    World& w = world(state.range(0), version);
    size_t i = 0;
    for (auto _ : state) {
        const int corners = detourPath(w, w.pairs[i]);
        if (corners == 0) state.SkipWithError(("Detour found no path for pair " + std::to_string(i)).c_str());
        benchmark::DoNotOptimize(corners);
        i = (i + 1) % w.pairs.size();
    }
}
void BM_NavMeshFindPathV1(benchmark::State& s) { pathOurs(s, 1); }
void BM_DetourFindPathV1(benchmark::State& s) { pathPeer(s, 1); }
void BM_NavMeshFindPathV2(benchmark::State& s) { pathOurs(s, 2); }
void BM_DetourFindPathV2(benchmark::State& s) { pathPeer(s, 2); }

void BM_NavMeshCanWalk(benchmark::State& state) {
    World& w = world(state.range(0), 1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ourWalk(w, w.pairs[i]));
        i = (i + 1) % w.pairs.size();
    }
}
void BM_DetourRaycast(benchmark::State& state) {
    World& w = world(state.range(0), 1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(detourWalk(w, w.pairs[i]));
        i = (i + 1) % w.pairs.size();
    }
}

// A reader that trusts the file: the same objects, no checks (MptReader reads without
// need() take the bytes as they come).
void readNode(MptReader& r, Bsp2dTreeNode& n, NavMesh& mesh) {
    n.cellid = r.i16();
    n.lineid = r.u8();
    n.line2d = &mesh.getCell(n.cellid)->getSide(n.lineid);
    const int32_t count = r.u8();
    if (count > 0) {
        n.containCell.emplace();
        for (int32_t i = 0; i < count; ++i) n.containCell->push_back(r.i16());
    }
    if (r.u8()) readNode(r, *(n.leftNode = std::make_unique<Bsp2dTreeNode>()), mesh);
    if (r.u8()) readNode(r, *(n.rightNode = std::make_unique<Bsp2dTreeNode>()), mesh);
}

std::shared_ptr<NavMesh> readUnchecked(const std::vector<uint8_t>& bytes) {
    MptReader r(bytes.data(), bytes.size());
    const bool v2 = r.u8() >= 2;
    std::vector<Vector3> verts(static_cast<size_t>(r.i32()));
    auto flags = std::make_shared<std::vector<int32_t>>();
    for (auto& v : verts) {
        v.x = static_cast<float>(r.i32());
        v.y = static_cast<float>(r.i32());
        v.z = static_cast<float>(r.i32());
        if (v2) flags->push_back(r.u8());
    }
    auto cells = std::make_shared<NavMesh::CellList>(static_cast<size_t>(r.i32()));
    for (size_t i = 0; i < cells->size(); ++i) {
        const int32_t area = r.i16(), a = r.i16(), b = r.i16(), c = r.i16();
        auto cell = std::make_shared<Cell>(verts[static_cast<size_t>(a)], verts[static_cast<size_t>(b)],
                                           verts[static_cast<size_t>(c)]);
        cell->p1_index = a;
        cell->p2_index = b;
        cell->p3_index = c;
        cell->areaId = area;
        cell->index = static_cast<int32_t>(i);
        for (auto& l : cell->_links) l = r.i16();
        cell->dot00 = r.f32();
        cell->dot01 = r.f32();
        cell->dot11 = r.f32();
        cell->inverDeno = r.f32();
        if (v2) cell->areaValue = r.u8();
        for (auto& d : cell->m_WallDistance) d = r.i16();
        (*cells)[i] = std::move(cell);
    }
    auto nav = std::make_shared<NavMesh>();
    nav->setData(cells, flags, "");
    nav->rootNode = std::make_unique<Bsp2dTreeNode>();
    readNode(r, *nav->rootNode, *nav);
    return nav;
}

void BM_ReadChecked(benchmark::State& state) {
    World& w = world(state.range(0), 2);
    for (auto _ : state) {
        SceneMptData data;
        if (!data.read(w.bytes)) fail(data.error());
        benchmark::DoNotOptimize(data.nav);
    }
}
void BM_ReadUnchecked(benchmark::State& state) {
    World& w = world(state.range(0), 2);
    for (auto _ : state) benchmark::DoNotOptimize(readUnchecked(w.bytes));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int64_t> sizes = {2048, 8192, 32512};
    return runSideBySide(argc, argv,
                         {{"findPath v1 vs Detour, cells", "BM_NavMeshFindPathV1", BM_NavMeshFindPathV1,
                           "BM_DetourFindPathV1", BM_DetourFindPathV1, sizes},
                          {"findPath v2 flags vs Detour, cells", "BM_NavMeshFindPathV2", BM_NavMeshFindPathV2,
                           "BM_DetourFindPathV2", BM_DetourFindPathV2, sizes},
                          {"walk test vs Detour raycast, cells", "BM_NavMeshCanWalk", BM_NavMeshCanWalk,
                           "BM_DetourRaycast", BM_DetourRaycast, sizes},
                          {"read checked vs unchecked, cells", "BM_ReadChecked", BM_ReadChecked, "BM_ReadUnchecked",
                           BM_ReadUnchecked, {32512}}});
}
