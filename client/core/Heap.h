#pragma once
// A bounded binary heap of navigation-mesh cells, ordered by a comparison callback; the
// path search keeps its open list in it.
//
// The array is 1-based: index 1 is the top, the children of index i are 2i and 2i + 1. The
// top is the greatest cell under the comparison. An item rises above its parent only when
// strictly greater; on the way down the right child is taken only when strictly greater
// than the left one, and the moved item stops at the first child that is not strictly
// greater. The path search depends on this exact order for its ties.
//
// The heap holds cells it does not own: the mesh that owns the cells owns the heap.
#include <cstdint>
#include <vector>

#include "scene/navmesh/Cell.h"

/// Compares two cells: positive when a ranks above b, 0 when equal, negative when below.
/// A plain function: it holds no owner that could die before the heap, and it is cheap to call.
using HeapCompareFun = int32_t (*)(const Cell* a, const Cell* b);

class Heap {
public:
    /// An empty heap holding at most `size` cells (none when `size` is 0 or less). Throws
    /// std::invalid_argument for a null `compare`.
    Heap(int32_t size, HeapCompareFun compare);

    /// Adds the cell; false (nothing added) when the heap already holds `size` cells.
    bool put(Cell* obj);
    /// Removes and returns the top cell; null when empty.
    Cell* pop();
    /// The top cell without removing it; null after the last cell was popped. Throws
    /// std::logic_error on a heap that never held a cell or was cleared since.
    Cell* peek() const;
    /// Removes every cell; the capacity stays.
    void clear();
    /// Holds exactly these cells, `items[0]` on top and the rest in heap array order, as a
    /// heap that held cells since it was last cleared (a caller that ran the same puts and
    /// pops on a copy of the order hands the result back this way). At most the capacity.
    void assign(Cell* const* items, int32_t count);
    /// The number of cells held (not the capacity).
    int32_t size() const { return _count; }
    /// The most cells the heap holds.
    int64_t capacity() const { return _size - 1; }

private:
    HeapCompareFun _compare;
    // _heap[0] is unused; index 1 stays present (holding null) after the last pop, as a
    // cleared heap has no index 1 at all.
    std::vector<Cell*> _heap;
    int32_t _count = 0;
    int64_t _size = 1;  // capacity + 1
};
