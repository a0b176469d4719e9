#include "scene/navmesh/Bsp2dTreeNode.h"

#include <stdexcept>
#include <string>

#include "net/ByteArray.h"
#include "scene/navmesh/Cell.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/PointClassification.h"

namespace {
[[noreturn]] void fail(const std::string& what, int32_t at) {
    throw std::runtime_error("mpt: " + what + ", at byte " + std::to_string(at));
}

/// Reads n bytes' worth of a field, failing with its name when the file ends first.
void need(const ByteArray& r, size_t n, const char* what) {
    if (r.remaining() < n) fail(std::string("truncated ") + what, r.pos);
}
}  // namespace

void Bsp2dTreeNode::decode(ByteArray& reader, NavMesh& mesh, int32_t depth) {
    if (depth > MAX_DEPTH) fail("BSP deeper than " + std::to_string(MAX_DEPTH), reader.pos);
    const int32_t cellCount = mesh.cellCount();
    need(reader, 4, "BSP node");
    int32_t at = reader.pos;
    cellid = reader.readInt16();
    if (cellid < 0 || cellid >= cellCount) fail("BSP cell id " + std::to_string(cellid) + " out of range", at);
    at = reader.pos;
    lineid = reader.readByte();
    if (lineid > 2) fail("BSP side " + std::to_string(lineid) + " out of range", at);
    line2d = &mesh.getCell(cellid)->getSide(lineid);
    const int32_t n = reader.readByte();
    if (n >= 1) {
        need(reader, static_cast<size_t>(n) * 2, "BSP leaf list");
        containCell.emplace();
        containCell->reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            at = reader.pos;
            const int32_t id = reader.readInt16();
            if (id < 0 || id >= cellCount) fail("BSP leaf cell " + std::to_string(id) + " out of range", at);
            containCell->push_back(id);
        }
    }
    need(reader, 1, "BSP has-left flag");
    if (reader.readByte() != 0) {
        leftNode = std::make_unique<Bsp2dTreeNode>();
        leftNode->decode(reader, mesh, depth + 1);
    }
    need(reader, 1, "BSP has-right flag");
    if (reader.readByte() != 0) {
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
            if (rightNode) rightNode->findPoints(p, out);
            return true;
        }
    }
}

void Bsp2dTreeNode::dispose() {
    line2d = nullptr;
    leftNode.reset();
    rightNode.reset();
    if (containCell) containCell->clear();
}
