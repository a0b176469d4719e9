#pragma once
// A node of the mesh's 2D binary space partition: the splitting line is a side of a cell;
// a node with a leaf list answers its cells without testing its line.
//
// File form, in pre-order: cell id (int16), side index (byte), leaf count n (byte), n cell
// ids (int16), has-left (byte) and the left subtree, has-right (byte) and the right subtree.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Vector.h"

class ByteArray;
class Line2D;
class MptReader;
class NavMesh;

class Bsp2dTreeNode {
public:
    /// The deepest tree a file may hold (the root is depth 1).
    static constexpr int32_t MAX_DEPTH = 256;

    Bsp2dTreeNode() = default;
    /// Reads this node and its subtrees. Checks every field against the mesh's cells and
    /// the bytes left; throws std::runtime_error naming the field and its byte offset.
    void decode(ByteArray& reader, NavMesh& mesh);
    void decode(MptReader& reader, NavMesh& mesh) { decode(reader, mesh, 1); }
    /// Appends the candidate cells of p to out; false when the point falls on a missing
    /// child (no candidates).
    bool findPoints(const engine::Vector3& p, std::vector<int32_t>& out) const;
    /// Drops the line and both children and clears the leaf list.
    void dispose();

    int32_t cellid = 0;
    int32_t lineid = 0;
    std::unique_ptr<Bsp2dTreeNode> leftNode;
    std::unique_ptr<Bsp2dTreeNode> rightNode;
    std::optional<std::vector<int32_t>> containCell;
    /// Side lineid of cell cellid, owned by that cell.
    Line2D* line2d = nullptr;

private:
    void decode(MptReader& reader, NavMesh& mesh, int32_t depth);
};
