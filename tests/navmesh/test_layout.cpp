// The side-by-side layout that the walk test, the point lookups and the path search read
// (NavMesh.h): beside each of them runs the plain path over the cell objects, the code
// before the layout, on random pairs of every test mesh. Both must answer alike and leave
// the mesh alike: the cells' search fields, the close list and the open list.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <stdexcept>

#include "NavFixture.h"
#include "core/Heap.h"
#include "core/MathUtil.h"
#include "scene/navmesh/Direction2D.h"

namespace {

using engine::Vector3;

/// One mesh loaded twice: the one reads the layout, the other takes the plain paths.
struct Twin {
    std::string name;
    NavMesh* fast = nullptr;
    NavMesh* plain = nullptr;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

/// What a search leaves behind, by cell index: every cell's search fields, the close list,
/// and the open list as it would be popped.
std::vector<int64_t> searchTrace(NavMesh& nav) {
    std::vector<int64_t> out;
    for (int32_t i = 0; i < nav.cellCount(); ++i) {
        const Cell& c = *nav.getCell(i);
        out.insert(out.end(), {c.sessionId, c.f, c.h, c.isOpen ? 1 : 0, c.parent ? c.parent->index : -1,
                               c.m_ArrivalWall});
    }
    out.push_back(-2);
    for (const Cell* c : nav.closeList) out.push_back(c->index);
    out.push_back(-3);
    Heap open = *nav.openList;
    out.push_back(open.size());
    try {
        const Cell* top = open.peek();
        out.push_back(top ? top->index : -1);
    } catch (const std::logic_error&) {
        out.push_back(-4);
    }
    while (Cell* c = open.pop()) out.push_back(c->index);
    return out;
}

std::vector<int64_t> walkTrace(const std::optional<std::vector<std::shared_ptr<CrossPlaneData>>>& walk) {
    std::vector<int64_t> out;
    if (!walk) return {-1};
    for (const auto& d : *walk) {
        out.push_back(d->cell ? d->cell->index : -1);
        out.push_back(std::bit_cast<int32_t>(d->setpos().x));
        out.push_back(std::bit_cast<int32_t>(d->setpos().z));
    }
    return out;
}

class LayoutTest : public NavFixture {
protected:
    Twin twin(const std::string& name, const std::vector<uint8_t>& bytes) {
        Twin t;
        t.name = name;
        t.fast = registerMesh("fast_" + name, bytes);
        t.plain = registerMesh("plain_" + name, bytes);
        if (!t.fast || !t.plain) return t;
        t.plain->usePlainPaths(true);
        const auto& verts = dataOf("fast_" + name)->verList();
        t.minX = t.maxX = verts.front().x;
        t.minZ = t.maxZ = verts.front().z;
        for (const Vector3& v : verts) {
            t.minX = std::min(t.minX, v.x);
            t.maxX = std::max(t.maxX, v.x);
            t.minZ = std::min(t.minZ, v.z);
            t.maxZ = std::max(t.maxZ, v.z);
        }
        return t;
    }

    /// Every test mesh: the fixture files and the grids the other tests build.
    std::vector<Twin> everyMesh() {
        std::vector<Twin> out;
        for (const char* f : {"square", "lshape", "lshape_v1", "slope", "floors"})
            out.push_back(twin(f, fixtureBytes(f)));
        out.push_back(twin("holes_v1", builtBytes(mkmpt::gridText(24, 20, 100, true, 1))));
        out.push_back(twin("holes_v2", builtBytes(flagEveryVertex(mkmpt::gridText(24, 20, 100, true, 2)))));
        out.push_back(twin("open_v1", builtBytes(mkmpt::gridText(12, 12, 100, false, 1))));
        out.push_back(twin("open_v2", builtBytes(flagEveryVertex(mkmpt::gridText(12, 12, 100, false, 2)))));
        out.push_back(twin("wide_v2", builtBytes(flagEveryVertex(mkmpt::gridText(48, 40, 100, true, 2)))));
        out.push_back(twin("leaf2_v1", builtBytes(mkmpt::gridText(16, 16, 100, true, 1), 2)));
        return out;
    }
};

TEST_F(LayoutTest, EveryQueryAnswersAndLeavesTheMeshAsThePlainPath) {
    for (Twin& t : everyMesh()) {
        ASSERT_TRUE(t.fast && t.plain) << t.name;
        ASSERT_TRUE(t.fast->usesLayout()) << t.name;  // mesh files always fit it
        std::mt19937 rng(static_cast<uint32_t>(t.fast->cellCount()) * 31u + 5u);
        const float margin = 30;
        std::uniform_real_distribution<float> x(t.minX - margin, t.maxX + margin), z(t.minZ - margin, t.maxZ + margin);
        const int pairs = t.fast->cellCount() > 1000 ? 250 : 400;
        int paths = 0, reached = 0;
        for (int i = 0; i < pairs; ++i) {
            // Whole units, points on grid lines and corners (shared sides), and free points.
            auto point = [&] {
                Vector3 p{x(rng), 0, z(rng)};
                if (i % 2 == 0) p = {std::round(p.x), 0, std::round(p.z)};
                if (i % 3 == 0) p.x = std::round(p.x / 100) * 100;
                if (i % 6 == 0) p.z = std::round(p.z / 100) * 100;
                return p;
            };
            const Vector3 st = point(), et = point();
            const std::string at = t.name + " pair " + std::to_string(i);

            // Point lookups, any area and one area.
            for (int32_t area : {-1, 1 + i % 3}) {
                auto a = t.fast->findClosestCell(st + Vector3{0, Direction2D::OFFSET_HEIGHT, 0}, area);
                auto b = t.plain->findClosestCell(st + Vector3{0, Direction2D::OFFSET_HEIGHT, 0}, area);
                ASSERT_EQ(static_cast<bool>(a), static_cast<bool>(b)) << at;
                if (a) {
                    ASSERT_EQ(a->cell->index, b->cell->index) << at;
                    ASSERT_EQ(a->setpos(), b->setpos()) << at;
                }
            }

            // The walk test and the walk.
            const bool walks = t.fast->walkReaches(st, et);
            ASSERT_EQ(walks, t.plain->walkReaches(st, et)) << at;
            reached += walks;
            ASSERT_EQ(walkTrace(t.fast->rayPointList(st, et)), walkTrace(t.plain->rayPointList(st, et))) << at;

            // The path search, both with the same session number.
            const int32_t session = NavMesh::pathSessionId;
            const int64_t before = t.fast->layoutSearches();
            auto a = t.fast->findPath(st, et);
            NavMesh::pathSessionId = session;
            auto b = t.plain->findPath(st, et);
            ASSERT_EQ(a, b) << at;
            if (t.fast->layoutSearches() > before) ++paths;
            ASSERT_EQ(searchTrace(*t.fast), searchTrace(*t.plain)) << at;
            ASSERT_EQ(t.fast->getCellPath().size(), t.plain->getCellPath().size()) << at;
        }
        if (t.fast->cellCount() > 100) {
            EXPECT_GT(paths, pairs / 4) << t.name;  // the layout's search ran, not the plain one
            EXPECT_GT(reached, 10) << t.name;
        } else {
            EXPECT_GT(paths, 0) << t.name;
        }
    }
}

// An open list smaller than the mesh: the layout's search stops adding cells where the plain
// heap does, and makes no more room than it fills. Each capacity gets meshes of its own, so
// the search's room is first made at that capacity.
TEST_F(LayoutTest, AnOpenListSmallerThanTheMeshAnswersAsThePlainPath) {
    struct Grid {
        const char* name;
        std::string text;
    };
    const Grid grids[] = {{"grid_v1", mkmpt::gridText(40, 25, 100, true, 1)},
                          {"grid_v2", flagEveryVertex(mkmpt::gridText(20, 16, 100, false, 2))}};
    for (const Grid& g : grids) {
        const int32_t count = twin(std::string("count_") + g.name, builtBytes(g.text)).fast->cellCount();
        ASSERT_GT(count, 500) << g.name;
        for (int32_t capacity : {1, 2, 17, count - 1, count}) {
            const std::string tag = std::string(g.name) + " capacity " + std::to_string(capacity);
            Twin t = twin(tag, builtBytes(g.text));
            ASSERT_TRUE(t.fast && t.plain) << tag;
            ASSERT_TRUE(t.fast->usesLayout()) << tag;
            for (NavMesh* nav : {t.fast, t.plain}) nav->openList = std::make_unique<Heap>(capacity, &NavMesh::compare);
            std::mt19937 rng(static_cast<uint32_t>(capacity) * 7u + 3u);
            std::uniform_real_distribution<float> x(t.minX, t.maxX), z(t.minZ, t.maxZ);
            int found = 0;
            for (int i = 0; i < 60; ++i) {
                const Vector3 st{x(rng), 0, z(rng)}, et{x(rng), 0, z(rng)};
                const std::string at = tag + " pair " + std::to_string(i);
                const int32_t session = NavMesh::pathSessionId;
                auto a = t.fast->findPath(st, et);
                NavMesh::pathSessionId = session;
                auto b = t.plain->findPath(st, et);
                ASSERT_EQ(a, b) << at;
                found += a.has_value();
                ASSERT_EQ(searchTrace(*t.fast), searchTrace(*t.plain)) << at;
                ASSERT_EQ(t.fast->getCellPath().size(), t.plain->getCellPath().size()) << at;
            }
            EXPECT_GT(t.fast->layoutSearches(), 30) << tag;  // the layout's search ran
            if (capacity >= count - 1) {
                EXPECT_GT(found, 30) << tag;
            }
        }
    }
}

// A search with a session number that cells may already hold (a second search without a new
// session) counts those cells as touched: it runs the plain path, and the mesh is left as the
// plain path leaves it.
TEST_F(LayoutTest, ASessionNumberUsedBeforeRunsThePlainSearch) {
    Twin t = twin("again", builtBytes(mkmpt::gridText(12, 10, 100, true, 1)));
    ASSERT_TRUE(t.fast && t.plain);
    const Vector3 st{50, 0, 50}, et{1150, 0, 950}, et2{650, 0, 450};
    const int32_t session = NavMesh::pathSessionId + 1;
    for (NavMesh* nav : {t.fast, t.plain}) {
        NavMesh::pathSessionId = session;
        Cell* s = nav->findClosestCell(st + Vector3{0, 500, 0}, -1)->cell.get();
        Cell* e = nav->findClosestCell(et + Vector3{0, 500, 0}, -1)->cell.get();
        Cell* e2 = nav->findClosestCell(et2 + Vector3{0, 500, 0}, -1)->cell.get();
        ASSERT_TRUE(nav->buildPath(s, st, e, et));
        nav->buildPath(s, st, e2, et2);  // the same session again
    }
    EXPECT_EQ(t.fast->layoutSearches(), 1);
    EXPECT_EQ(searchTrace(*t.fast), searchTrace(*t.plain));
    EXPECT_EQ(t.fast->getCellPath().size(), t.plain->getCellPath().size());
}

// A mesh whose cells do not fit the layout (an index that is not the cell's position, cells
// of another list) runs the plain paths and answers as before.
TEST_F(LayoutTest, CellsThatDoNotFitRunThePlainPaths) {
    SceneMptData a, b;
    ASSERT_TRUE(a.read(fixtureBytes("lshape")));
    ASSERT_TRUE(b.read(fixtureBytes("lshape")));
    EXPECT_TRUE(a.nav->usesLayout());
    auto cells = std::make_shared<NavMesh::CellList>(b.cellList());
    cells->push_back(std::make_shared<Cell>(*cells->front()));  // a copy keeps index 0
    NavMesh odd;
    odd.setData(cells, std::make_shared<std::vector<int32_t>>(), "");
    EXPECT_FALSE(odd.usesLayout());
    // Cells of another mesh: the plain search, on this mesh's cells as before.
    SceneMptData c;
    ASSERT_TRUE(c.read(fixtureBytes("lshape")));
    c.nav->usePlainPaths(true);
    const int32_t session = ++NavMesh::pathSessionId;
    auto path = a.nav->buildPath(b.nav->getCell(5), {120, 0, 180}, b.nav->getCell(5), {121, 0, 181});
    EXPECT_EQ(a.nav->layoutSearches(), 0);
    NavMesh::pathSessionId = session;
    EXPECT_EQ(path, c.nav->buildPath(b.nav->getCell(5), {120, 0, 180}, b.nav->getCell(5), {121, 0, 181}));
    EXPECT_EQ(searchTrace(*a.nav), searchTrace(*c.nav));
}

// Heap::assign holds the cells it is handed in that order, as the layout's search hands its
// open list back.
TEST(OpenListAssignTest, AssignedCellsPopAsAHeapThatRanTheSameMoves) {
    std::vector<Cell> cells(6);
    const int32_t f[] = {5, 3, 8, 1, 9, 2};
    for (int i = 0; i < 6; ++i) {
        cells[static_cast<size_t>(i)].index = i;
        cells[static_cast<size_t>(i)].f = f[i];
    }
    Heap ran(6, &NavMesh::compare);
    for (auto& c : cells) ran.put(&c);
    ran.pop();
    std::vector<Cell*> order;
    Heap copy = ran;
    while (Cell* c = copy.pop()) order.push_back(c);
    // The heap's own array order is its pop order only at the top; assign takes the array.
    Heap same(6, &NavMesh::compare);
    same.put(&cells[0]);
    same.pop();
    EXPECT_EQ(same.peek(), nullptr);
    same.assign(order.data(), static_cast<int32_t>(order.size()));  // a sorted array is a heap
    EXPECT_EQ(same.size(), 5);
    for (Cell* c : order) EXPECT_EQ(same.pop(), c);
    EXPECT_EQ(same.peek(), nullptr);
    Heap empty(3, &NavMesh::compare);
    empty.assign(nullptr, 0);
    EXPECT_EQ(empty.peek(), nullptr);  // held cells since it was cleared: no error
    Heap small(2, &NavMesh::compare);
    small.assign(order.data(), 5);
    EXPECT_EQ(small.size(), 2);  // never past the capacity
}

}  // namespace
