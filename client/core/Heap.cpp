#include "core/Heap.h"

#include <algorithm>
#include <stdexcept>

Heap::Heap(int32_t size, HeapCompareFun compare)
    : _compare(compare), _heap(1, nullptr), _size(static_cast<int64_t>(std::max(size, 0)) + 1) {
    if (!_compare) throw std::invalid_argument("Heap: no compare function");
}

bool Heap::put(Cell* obj) {
    if (static_cast<int64_t>(_count) + 1 >= _size) return false;
    size_t index = static_cast<size_t>(++_count);
    if (index == _heap.size()) _heap.push_back(nullptr);
    // The array and the callback are read once: the callback only compares.
    Cell** heap = _heap.data();
    const HeapCompareFun compare = _compare;
    while (index > 1) {
        const size_t parent = index / 2;
        Cell* up = heap[parent];
        if (compare(obj, up) <= 0) break;
        heap[index] = up;
        index = parent;
    }
    heap[index] = obj;
    return true;
}

Cell* Heap::pop() {
    if (_count == 0) return nullptr;
    const size_t last = static_cast<size_t>(_count) - 1;  // the sift runs over indices 1..last
    Cell* top = _heap[1];
    if (last == 0) {
        _heap[1] = nullptr;
    } else {
        Cell* moved = _heap.back();
        _heap.pop_back();
        Cell** heap = _heap.data();
        const HeapCompareFun compare = _compare;
        size_t index = 1;
        for (size_t child = 2; child <= last; child = index * 2) {
            // The right child only when strictly greater: an unpredictable choice, made without a branch.
            if (child < last) child += static_cast<size_t>(compare(heap[child], heap[child + 1]) < 0);
            Cell* c = heap[child];
            if (compare(moved, c) >= 0) break;
            heap[index] = c;
            index = child;
        }
        heap[index] = moved;
    }
    --_count;
    return top;
}

Cell* Heap::peek() const {
    if (_heap.size() < 2) throw std::logic_error("Heap.peek: the heap holds no cell and never held one since it was cleared");
    return _heap[1];
}

void Heap::clear() {
    _heap.resize(1);
    _count = 0;
}

void Heap::assign(Cell* const* items, int32_t count) {
    count = static_cast<int32_t>(std::clamp<int64_t>(count, 0, _size - 1));
    _heap.resize(1);
    for (int32_t i = 0; i < count; ++i) _heap.push_back(items[i]);
    // After its last cell was popped a heap keeps index 1, holding null.
    if (_heap.size() < 2) _heap.push_back(nullptr);
    _count = count;
}
