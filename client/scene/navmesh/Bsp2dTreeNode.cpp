/*
 * Loads the partition tree from bytes and answers which cells may contain a point. Decoding checks
 * each index before using it and links every node to a side owned by the mesh, so the mesh's cells
 * must be loaded first and must outlive the tree's use. A query then follows those sides down to a
 * node with a leaf list.
 */
#include "scene/navmesh/Bsp2dTreeNode.h"

#include <stdexcept>
#include <string>

#include "net/ByteArray.h"
#include "scene/navmesh/MptReader.h"
#include "scene/navmesh/Cell.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/PointClassification.h"

void Bsp2dTreeNode::decode(ByteArray& reader, NavMesh& mesh) {
    // A negative position is mapped to the end of the data, where no bytes remain, instead of
    // wrapping to a huge offset.
    MptReader r(reader.bytes.data(), reader.bytes.size(), reader.pos < 0 ? reader.bytes.size() : static_cast<size_t>(reader.pos));
    decode(r, mesh, 1);
    // Reached only on success; a failed decode throws and leaves the caller's position where it
    // was.
    reader.pos = r.at();
}

void Bsp2dTreeNode::decode(MptReader& reader, NavMesh& mesh, int32_t depth) {
    // Bounds the recursion, so a malformed file can't exhaust the stack.
    if (depth > MAX_DEPTH) MptReader::fail("BSP deeper than " + std::to_string(MAX_DEPTH), reader.at());
    const int32_t cellCount = mesh.cellCount();
    // Covers the cell id, the side and the leaf count, 2 + 1 + 1 bytes, which is why the count is
    // read without a check of its own.
    reader.need(4, "BSP node");
    // Taken before the read, so the error names where the field starts.
    int32_t at = reader.at();
    cellid = reader.i16();
    if (cellid < 0 || cellid >= cellCount) MptReader::fail("BSP cell id " + std::to_string(cellid) + " out of range", at);
    at = reader.at();
    lineid = reader.u8();
    if (lineid > 2) MptReader::fail("BSP side " + std::to_string(lineid) + " out of range", at);
    line2d = &mesh.getCell(cellid)->getSide(lineid);
    const int32_t n = reader.u8();
    if (n >= 1) {
        reader.need(static_cast<size_t>(n) * 2, "BSP leaf list");
        containCell.emplace();
        containCell->reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            at = reader.at();
            const int32_t id = reader.i16();
            if (id < 0 || id >= cellCount) MptReader::fail("BSP leaf cell " + std::to_string(id) + " out of range", at);
            containCell->push_back(id);
        }
    }
    reader.need(1, "BSP has-left flag");
    if (reader.u8() != 0) {
        leftNode = std::make_unique<Bsp2dTreeNode>();
        leftNode->decode(reader, mesh, depth + 1);
    }
    reader.need(1, "BSP has-right flag");
    if (reader.u8() != 0) {
        rightNode = std::make_unique<Bsp2dTreeNode>();
        rightNode->decode(reader, mesh, depth + 1);
    }
}

bool Bsp2dTreeNode::findPoints(const engine::Vector3& p, std::vector<int32_t>& out) const {
    if (containCell) {
        out.insert(out.end(), containCell->begin(), containCell->end());
        return true;
    }
    if (!line2d) return false;
    switch (line2d->classifyPoint(p, 1e-6f)) {
        case PointClassification::LEFT_SIDE:
            return leftNode && leftNode->findPoints(p, out);
        case PointClassification::RIGHT_SIDE:
            return rightNode && rightNode->findPoints(p, out);
        default: {
            // On the line: both subtrees' cells, each when it answers.
            if (leftNode) leftNode->findPoints(p, out);
            // A cell listed under both children is appended twice, and the result is true even if
            // neither child added anything.
            if (rightNode) rightNode->findPoints(p, out);
            return true;
        }
    }
}

void Bsp2dTreeNode::dispose() {
    line2d = nullptr;
    leftNode.reset();
    rightNode.reset();
    // The list is emptied but still present, so findPoints on such a node returns true and adds
    // nothing.
    if (containCell) containCell->clear();
}
