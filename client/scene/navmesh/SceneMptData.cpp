/*
 * Turns the bytes of a navigation-mesh file into vertices, cells and a mesh, and takes them apart
 * again on disposal. read() resets the status and runs parse(), which moves one reader forward
 * through version, vertices, cells and tree, so the order of the reads is the file format itself.
 * A bad value raises an exception, which read() turns into an error text and a false result. The
 * cell and flag lists are handed to the mesh as shared pointers, and dispose() shuts the mesh down
 * before it empties them.
 */
#include "scene/navmesh/SceneMptData.h"

#include <array>
#include <stdexcept>

#include "scene/navmesh/MptReader.h"

using engine::Vector3;

namespace {
using F = MptReader;

/// A count that must be 0..MAX_COUNT and whose records must fit the bytes left.
int32_t readCount(MptReader& r, const char* what, size_t recordSize) {
    // Taken before the read, so that an error names the byte where the count begins.
    const int32_t at = r.at();
    r.need(4, (std::string(what) + " count").c_str());
    const int32_t n = r.i32();
    if (n < 0 || n > SceneMptData::MAX_COUNT)
        F::fail(std::string(what) + " count " + std::to_string(n) + " out of range", at);
    // The sign was checked above, as a negative count would turn into a huge size_t here. With
    // 37-byte records, a count of 1000 needs 37000 bytes left, or it fails before the caller
    // reserves memory.
    if (static_cast<size_t>(n) * recordSize > r.remaining())
        F::fail(std::string(what) + " count " + std::to_string(n) + " exceeds the file", at);
    return n;
}

const std::vector<std::shared_ptr<Cell>> kNoCells;
const std::vector<int32_t> kNoFlags;
}  // namespace

// Without dispose() the lists just go: cells a script still holds keep their links.
SceneMptData::~SceneMptData() = default;

// The reference holds only until dispose() or the next read(), both of which let go of the list.
const std::vector<std::shared_ptr<Cell>>& SceneMptData::cellList() const { return _cellList ? *_cellList : kNoCells; }

const std::vector<int32_t>& SceneMptData::allInAreaList() const {
    return _allInAreaList ? *_allInAreaList : kNoFlags;
}

// The id may be set before the file is read: it waits in _sceneResId until parse() passes it to
// the new mesh.
void SceneMptData::setSceneResId(const std::string& id) {
    _sceneResId = id;
    if (nav) nav->setSceneResId(id);
}

bool SceneMptData::read(const std::vector<uint8_t>& bytes) {
    _size = bytes.size();
    _error.clear();
    _disposed = false;
    try {
        parse(bytes);
        return true;
    } catch (const std::exception& e) {
        _error = e.what();
    }
    // Nothing of a damaged file is kept.
    dispose();
    // dispose() also marks the object as disposed, and only that mark is undone. The object can
    // read another file, but the resource id was cleared and has to be set again.
    _disposed = false;
    return false;
}

void SceneMptData::parse(const std::vector<uint8_t>& bytes) {
    _verList.clear();
    // New lists are made instead of clearing the old ones, because a mesh from an earlier read may
    // still share those.
    _cellList = std::make_shared<NavMesh::CellList>();
    _allInAreaList = std::make_shared<std::vector<int32_t>>();
    MptReader r(bytes.data(), bytes.size());
    r.need(1, "version");
    version = r.u8();
    const bool v2 = version >= 2;

    // A vertex takes three int32 values, 12 bytes, plus the flag byte from version 2 on.
    const int32_t vertexCount = readCount(r, "vertex", v2 ? 13 : 12);
    _verList.reserve(static_cast<size_t>(vertexCount));
    if (v2) _allInAreaList->reserve(static_cast<size_t>(vertexCount));
    for (int32_t i = 0; i < vertexCount; ++i) {
        const int32_t x = r.i32();
        const int32_t y = r.i32();
        const int32_t z = r.i32();
        if (v2) _allInAreaList->push_back(r.u8());
        _verList.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }

    // A cell takes 2 bytes of area id, 6 of vertex indices, 6 of links, 16 of float terms and 6 of
    // wall distances, 36 in all, plus the area value byte from version 2 on.
    const int32_t cellCount = readCount(r, "cell", v2 ? 37 : 36);
    NavMesh::CellList& cells = *_cellList;
    cells.reserve(static_cast<size_t>(cellCount));
    std::vector<std::array<int32_t, 3>> links(static_cast<size_t>(cellCount));
    for (int32_t i = 0; i < cellCount; ++i) {
        const int32_t areaId = r.i16();
        int32_t p[3];
        for (int32_t& v : p) {
            const int32_t at = r.at();
            v = r.i16();
            // Must come before the cell is built, which indexes _verList with these numbers
            // unchecked.
            if (v < 0 || v >= vertexCount) F::fail("cell " + std::to_string(i) + " vertex " + std::to_string(v) + " out of range", at);
        }
        auto cell = std::make_shared<Cell>(_verList[static_cast<size_t>(p[0])], _verList[static_cast<size_t>(p[1])],
                                           _verList[static_cast<size_t>(p[2])]);
        cell->p1_index = p[0];
        cell->p2_index = p[1];
        cell->p3_index = p[2];
        cell->areaId = areaId;
        cell->index = i;
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t at = r.at();
            const int32_t link = r.i16();
            // -1 is the one negative value allowed and means no neighbour; a cell may not link to
            // itself.
            if (link != -1 && (link < 0 || link >= cellCount || link == i))
                F::fail("cell " + std::to_string(i) + " link " + std::to_string(link) + " out of range", at);
            cell->_links[static_cast<size_t>(k)] = link;
            links[static_cast<size_t>(i)][static_cast<size_t>(k)] = link;
        }
        cell->dot00 = r.f32();
        cell->dot01 = r.f32();
        cell->dot11 = r.f32();
        cell->inverDeno = r.f32();
        if (v2) cell->areaValue = r.u8();
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t at = r.at();
            const int32_t d = r.i16();
            if (d < 0) F::fail("cell " + std::to_string(i) + " wall distance " + std::to_string(d) + " negative", at);
            cell->m_WallDistance[static_cast<size_t>(k)] = d;
        }
        cells.push_back(std::move(cell));
    }
    // Links are mutual: the search enters a neighbour through the side that links back.
    // Checked on a compact copy of the links: the cells themselves are far apart in memory.
    const int32_t cellsStart = r.at() - cellCount * (v2 ? 37 : 36);
    for (int32_t i = 0; i < cellCount; ++i)
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t link = links[static_cast<size_t>(i)][static_cast<size_t>(k)];
            if (link < 0) continue;
            // If cell 4 links to cell 7, one of the three links of cell 7 must be 4.
            const auto& back = links[static_cast<size_t>(link)];
            if (back[0] != i && back[1] != i && back[2] != i)
                F::fail("cell " + std::to_string(i) + " link " + std::to_string(link) + " not mutual",
                        cellsStart + i * (v2 ? 37 : 36) + 8 + 2 * k);
        }

    // The mesh is stored in the member before the tree is decoded, so that a damaged tree leaves
    // it where dispose() finds it. It gets its cells first, since decode() is given the mesh.
    nav = std::make_shared<NavMesh>();
    nav->setData(_cellList, _allInAreaList, _sceneResId);
    nav->rootNode = std::make_unique<Bsp2dTreeNode>();
    nav->rootNode->decode(r, *nav);
}

// Can be called again or on a half-parsed object, as each step accepts a missing or empty list.
void SceneMptData::dispose() {
    _sceneResId.clear();
    if (nav) nav->dispose();
    nav.reset();
    if (_cellList) {
        while (!_cellList->empty()) {
            // Each cell is disposed explicitly because dropping the list's pointer does not end a
            // cell that is still held elsewhere.
            _cellList->back()->dispose();
            _cellList->pop_back();
        }
    }
    _cellList.reset();
    _verList.clear();
    _verList.shrink_to_fit();
    if (_allInAreaList) _allInAreaList->clear();
    _allInAreaList.reset();
    _disposed = true;
}
