// Reading mesh files: the fields of good files of both versions, and damaged files (every
// prefix, each bad field, seeded byte flips) failing cleanly with what and where.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "NavFixture.h"
#include "net/ByteArray.h"
#include "scene/navmesh/Bsp2dTreeNode.h"

namespace {

using engine::Vector3;

// lshape.mpt (version 2): 11 vertices of 13 bytes, 7 cells of 37 bytes, then the tree.
constexpr size_t kCellCountAt = 1 + 4 + 11 * 13;
constexpr size_t kCellsAt = kCellCountAt + 4;
constexpr size_t kCellSize = 37;
// 1 + 4 + 143 + 4 puts the first cell at byte 152, and seven cells of 37 bytes put the tree at
// byte 411. The counts 11 and 7 belong to the lshape fixture: if it changes, these offsets must
// follow, or the damage tests hit the wrong field.
constexpr size_t kTreeAt = kCellsAt + 7 * kCellSize;

// Writes the low 16 bits of v, low byte first, over two bytes that must already exist. Negative
// values come out in two's complement: -2 is stored as fe ff, which the reader has to take as
// signed to report -2.
void put16(std::vector<uint8_t>& b, size_t at, int32_t v) {
    b[at] = static_cast<uint8_t>(v & 0xff);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
}
void put32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    // Shifting an unsigned copy keeps the sign out of the shift, so -1 gives four ff bytes and
    // 40000 gives 40 9c 00 00.
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
}

TEST(MptReadTest, VersionTwoFileGivesVerticesFlagsCellsAndTree) {
    SceneMptData data;
    ASSERT_TRUE(data.read(fixtureBytes("lshape"))) << data.error();
    EXPECT_EQ(data.version, 2);
    ASSERT_EQ(data.verList().size(), 11u);
    EXPECT_EQ(data.verList()[4], (Vector3{100, 0, 100}));
    ASSERT_EQ(data.allInAreaList().size(), 11u);
    EXPECT_EQ(data.allInAreaList()[4], 1);
    EXPECT_EQ(data.allInAreaList()[3], 0);
    ASSERT_EQ(data.cellList().size(), 7u);
    const Cell& first = *data.cellList()[0];
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.areaId, 1);
    EXPECT_EQ(first.areaValue, 3);
    EXPECT_EQ(data.cellList()[6]->areaId, 7);
    // Links are mutual and the closed-off cell has none.
    for (const auto& c : data.cellList())
        for (int32_t k = 0; k < 3; ++k)
            if (int32_t l = c->getLink(k); l >= 0) {
                // getArrivalWall() answers with the side of the neighbour that links back to this
                // cell. A negative answer would mean a one-way link, which the path search cannot
                // cross.
                EXPECT_GE(data.cellList()[static_cast<size_t>(l)]->getArrivalWall(c->index), 0);
                EXPECT_GT(c->getWalkDistance(k), 0);
            }
    EXPECT_EQ(data.cellList()[6]->links(), (std::vector<int32_t>{-1, -1, -1}));
    ASSERT_TRUE(data.nav);
    // The mesh must share the very lists of the file data, not hold equal copies, so the pointers
    // are compared instead of the contents.
    EXPECT_EQ(data.nav->_cellVector.get(), data._cellList.get());
    EXPECT_EQ(data.nav->_allInAreaList.get(), data._allInAreaList.get());
    EXPECT_EQ(data.nav->findType, 2);
    EXPECT_EQ(data.nav->openList->capacity(), 7);
    EXPECT_EQ(data.size(), fixtureBytes("lshape").size());
    data.setSceneResId("r9");
    EXPECT_EQ(data.nav->sceneResId(), "r9");
}

TEST(MptReadTest, VersionOneFileHasNoFlagsAndNoAreaValues) {
    SceneMptData data;
    ASSERT_TRUE(data.read(fixtureBytes("lshape_v1"))) << data.error();
    EXPECT_EQ(data.version, 1);
    EXPECT_TRUE(data.allInAreaList().empty());
    for (const auto& c : data.cellList()) EXPECT_EQ(c->areaValue, 0);
    EXPECT_EQ(data.cellList()[6]->areaId, 7);
}

TEST(MptReadTest, VersionThreeReadsAsTwo) {
    auto bytes = fixtureBytes("lshape");
    // Byte 0 is the version. Only the layout is treated as that of version 2; the stored number
    // stays 3.
    bytes[0] = 3;
    SceneMptData data;
    ASSERT_TRUE(data.read(bytes)) << data.error();
    EXPECT_EQ(data.version, 3);
    EXPECT_EQ(data.allInAreaList().size(), 11u);
    EXPECT_EQ(data.cellList()[0]->areaValue, 3);
}

// Read as a signed byte, 200 would be -56. The ids repeat 0 to 6, so getting 200 answers also
// shows that a leaf hands out its list as stored, without dropping duplicates.
TEST(MptReadTest, LeafCountIsUnsignedAndALeafAnswersWithoutTestingItsLine) {
    auto bytes = fixtureBytes("lshape");
    bytes.resize(kTreeAt);
    // The root: cell 6, side 0, a leaf of 200 cells (byte 200), no children.
    const uint8_t head[] = {6, 0, 0, 200};
    bytes.insert(bytes.end(), head, head + 4);
    for (int i = 0; i < 200; ++i) bytes.insert(bytes.end(), {static_cast<uint8_t>(i % 7), 0});
    bytes.insert(bytes.end(), {0, 0});
    SceneMptData data;
    ASSERT_TRUE(data.read(bytes)) << data.error();
    ASSERT_TRUE(data.nav->rootNode->containCell);
    EXPECT_EQ(data.nav->rootNode->containCell->size(), 200u);
    std::vector<int32_t> found;
    // The point lies far outside the mesh and the answer is still true: a leaf does no geometry,
    // so its ids are only candidates and the cells themselves still have to be tested.
    EXPECT_TRUE(data.nav->rootNode->findPoints({-5000, 0, 9000}, found));
    EXPECT_EQ(found.size(), 200u);
}

TEST(MptReadTest, APointWithinAHundredthOfASplitGetsBothSubtrees) {
    SceneMptData data;
    ASSERT_TRUE(data.read(builtBytes("v 0 0 0\nv 100 0 0\nv 100 0 100\nv 0 0 100\nt 0 1 2\nt 0 2 3\n", 1)));
    const Bsp2dTreeNode& root = *data.nav->rootNode;
    ASSERT_FALSE(root.containCell);  // split on the shared diagonal
    std::vector<int32_t> found;
    // The diagonal is x = z, so this point lies 0.005 / sqrt(2), about 0.0035, from it and goes
    // down both sides. The next one, at z = 52, is about 1.41 away and gets one triangle.
    root.findPoints({50, 0, 50.005f}, found);
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    root.findPoints({50, 0, 52}, found);
    EXPECT_EQ(found.size(), 1u);
}

TEST(MptReadTest, ATreeDecodesFromAByteArrayPositionedAtIt) {
    SceneMptData data;
    const auto bytes = fixtureBytes("lshape");
    ASSERT_TRUE(data.read(bytes));
    ByteArray reader(bytes);
    reader.pos = static_cast<int32_t>(kTreeAt);
    Bsp2dTreeNode root;
    root.decode(reader, *data.nav);
    EXPECT_EQ(reader.pos, static_cast<int32_t>(bytes.size()));
    std::vector<int32_t> a, b;
    root.findPoints({150, 0, 150}, a);
    data.nav->rootNode->findPoints({150, 0, 150}, b);
    EXPECT_EQ(a, b);
    root.dispose();
    EXPECT_EQ(root.line2d, nullptr);
    EXPECT_FALSE(root.leftNode || root.rightNode);
    // One byte is left, too little for the 2-byte cell id. decode() reports that by throwing,
    // while SceneMptData::read() returns false and keeps the text in error().
    reader.pos = static_cast<int32_t>(bytes.size()) - 1;
    Bsp2dTreeNode cut;
    EXPECT_THROW(cut.decode(reader, *data.nav), std::runtime_error);
}

TEST(MptReadTest, EveryPrefixFailsWithWhatAndWhere) {
    const auto bytes = fixtureBytes("lshape");
    for (size_t n = 0; n < bytes.size(); ++n) {
        SceneMptData data;
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        ASSERT_FALSE(data.read(prefix)) << n;
        EXPECT_EQ(data.error().rfind("mpt: ", 0), 0u) << data.error();
        EXPECT_NE(data.error().find(", at byte "), std::string::npos) << data.error();
        EXPECT_FALSE(data.nav) << n;
        // Cells may already have been read when the cut is met, for instance with a prefix that
        // ends inside the tree, and a failed read must not leave them in the data.
        EXPECT_TRUE(data.cellList().empty()) << n;
    }
    SceneMptData empty;
    EXPECT_FALSE(empty.read({}));
    EXPECT_EQ(empty.error(), "mpt: truncated version, at byte 0");
}

TEST(MptReadTest, EachBadFieldNamesItselfAndItsByte) {
    // The expected text is compared whole, so a case also fixes the order of the checks: 40000
    // vertices would not fit in the file either, but the int16 limit has to be the one reported.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string error;
    };
    const size_t cell0 = kCellsAt;
    // The bad indexes sit just past the limits: with 11 vertices and 7 cells, vertex 11 and link 7
    // are the first invalid ones. Link 6 is in range, but cell 6 has no links, so it fails as not
    // mutual.
    const Case cases[] = {
        {"negative vertex count", [](auto& b) { put32(b, 1, -1); }, "mpt: vertex count -1 out of range, at byte 1"},
        {"vertex count over int16", [](auto& b) { put32(b, 1, 40000); }, "mpt: vertex count 40000 out of range, at byte 1"},
        {"vertex count past the end", [](auto& b) { put32(b, 1, 1000); }, "mpt: vertex count 1000 exceeds the file, at byte 1"},
        {"cell count past the end", [](auto& b) { put32(b, kCellCountAt, 30000); },
         "mpt: cell count 30000 exceeds the file, at byte " + std::to_string(kCellCountAt)},
        {"vertex index", [=](auto& b) { put16(b, cell0 + 2, 11); },
         "mpt: cell 0 vertex 11 out of range, at byte " + std::to_string(cell0 + 2)},
        {"negative vertex index", [=](auto& b) { put16(b, cell0 + 6, -2); },
         "mpt: cell 0 vertex -2 out of range, at byte " + std::to_string(cell0 + 6)},
        {"link past the cells", [=](auto& b) { put16(b, cell0 + 8, 7); },
         "mpt: cell 0 link 7 out of range, at byte " + std::to_string(cell0 + 8)},
        {"link to itself", [=](auto& b) { put16(b, cell0 + 8, 0); },
         "mpt: cell 0 link 0 out of range, at byte " + std::to_string(cell0 + 8)},
        {"link not linked back", [=](auto& b) { put16(b, cell0 + 8, 6); },
         "mpt: cell 0 link 6 not mutual, at byte " + std::to_string(cell0 + 8)},
        {"negative wall distance", [=](auto& b) { put16(b, cell0 + 31, -5); },
         "mpt: cell 0 wall distance -5 negative, at byte " + std::to_string(cell0 + 31)},
        {"tree cell id", [](auto& b) { put16(b, kTreeAt, 7); },
         "mpt: BSP cell id 7 out of range, at byte " + std::to_string(kTreeAt)},
        {"tree side", [](auto& b) { b[kTreeAt + 2] = 3; },
         "mpt: BSP side 3 out of range, at byte " + std::to_string(kTreeAt + 2)},
    };
    for (const auto& c : cases) {
        auto bytes = fixtureBytes("lshape");
        c.damage(bytes);
        SceneMptData data;
        EXPECT_FALSE(data.read(bytes)) << c.name;
        EXPECT_EQ(data.error(), c.error) << c.name;
        EXPECT_FALSE(data.nav) << c.name;
    }
}

TEST(MptReadTest, TreeLeafIdsAndDepthAreChecked) {
    auto bytes = fixtureBytes("lshape");
    bytes.resize(kTreeAt);
    auto leafOf = bytes;
    leafOf.insert(leafOf.end(), {0, 0, 0, 2, 1, 0, 9, 0, 0, 0});  // leaf cells 1 and 9
    SceneMptData data;
    EXPECT_FALSE(data.read(leafOf));
    EXPECT_EQ(data.error(), "mpt: BSP leaf cell 9 out of range, at byte " + std::to_string(kTreeAt + 6));

    // A chain of left children one deeper than allowed.
    auto deep = bytes;
    // Each five-byte node has cell id 0, side 0, no leaf cells and a left flag of 1, so the next
    // node is its left child; a right flag would come after the whole left subtree. The bytes stop
    // after the chain, so the depth check has to act before the missing data is noticed.
    for (int i = 0; i < Bsp2dTreeNode::MAX_DEPTH + 1; ++i) deep.insert(deep.end(), {0, 0, 0, 0, 1});
    SceneMptData tooDeep;
    EXPECT_FALSE(tooDeep.read(deep));
    EXPECT_NE(tooDeep.error().find("BSP deeper than 256"), std::string::npos) << tooDeep.error();
}

TEST(MptReadTest, SeededByteFlipsReadOrFailButNeverMisbehave) {
    const auto good = fixtureBytes("lshape");
    // mt19937 gives the same sequence for a seed on every platform, and the draws use % rather
    // than a library distribution, so a failing trial can be repeated.
    std::mt19937 rng(20261229);
    int read = 0, failed = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        auto bytes = good;
        const int flips = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        SceneMptData data;
        if (!data.read(bytes)) {
            ++failed;
            EXPECT_EQ(data.error().rfind("mpt: ", 0), 0u);
            continue;
        }
        ++read;
        NavMesh& nav = *data.nav;
        for (const auto& c : data.cellList()) nav.findClosestCell(c->center() + Vector3{0, 500, 0}, -1);
        // findPath() advances this counter itself. buildPath() is called directly here, so the
        // test has to start the new search session.
        ++NavMesh::pathSessionId;
        const auto& cells = data.cellList();
        nav.buildPath(cells.front().get(), cells.front()->center(), cells[4].get(), cells[4]->center());
        nav.rayPointList({20, 0, 80}, {1, 0, 1}, -1);
        nav.rayPointList({20, 0, 80}, {150, 0, 150});
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(failed, 0);
}

TEST(MptReadTest, ADamagedFileIsAFailedLoadWithTheDecodeError) {
    auto bytes = fixtureBytes("lshape");
    put16(bytes, kTreeAt, 7);
    MptLoadParam param;
    param.initByBytes(bytes);
    EXPECT_EQ(param.mapData(), nullptr);
    EXPECT_FALSE(param.checkRes());
    EXPECT_EQ(param.decodeError(), "mpt: BSP cell id 7 out of range, at byte " + std::to_string(kTreeAt));
    MptLoadParam ok;
    ok.initByBytes(fixtureBytes("lshape"));
    ASSERT_TRUE(ok.mapData());
    EXPECT_TRUE(ok.decodeError().empty());
}

TEST(MptReadTest, DisposeDropsTheMeshCellsAndLists) {
    SceneMptData data;
    ASSERT_TRUE(data.read(fixtureBytes("lshape")));
    data.setSceneResId("r1");
    // The extra reference keeps the cell alive past dispose(), which shows that dispose() disposes
    // the cells themselves and does not merely let go of them.
    std::shared_ptr<Cell> kept = data.cellList()[2];
    data.dispose();
    EXPECT_TRUE(data.isDisposed());
    EXPECT_TRUE(data.sceneResId().empty());
    EXPECT_FALSE(data.nav);
    EXPECT_TRUE(data.cellList().empty());
    EXPECT_TRUE(data.verList().empty());
    EXPECT_TRUE(data.allInAreaList().empty());
    EXPECT_TRUE(kept->isDisposed());
    EXPECT_TRUE(kept->links().empty());
}

}  // namespace
