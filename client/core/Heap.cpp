#include "core/Heap.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

Heap::Heap(int32_t size, HeapCompareFun compare)
    : _compare(std::move(compare)), _heap(1, nullptr), _size(static_cast<int64_t>(std::max(size, 0)) + 1) {}

bool Heap::put(Cell* obj) {
    if (static_cast<int64_t>(_count) + 1 >= _size) return false;
    int32_t index = ++_count;
    if (static_cast<size_t>(index) >= _heap.size()) _heap.resize(static_cast<size_t>(index) + 1);
    while (index > 1) {
        const int32_t parent = index / 2;
        Cell* up = _heap[static_cast<size_t>(parent)];
        if (_compare(obj, up) <= 0) break;
        _heap[static_cast<size_t>(index)] = up;
        index = parent;
    }
    _heap[static_cast<size_t>(index)] = obj;
    return true;
}

Cell* Heap::pop() {
    if (_count == 0) return nullptr;
    Cell* top = _heap[1];
    Cell* moved = _heap[static_cast<size_t>(_count)];
    const int32_t last = _count - 1;  // the sift runs over indices 1..last
    if (last == 0) {
        _heap[1] = nullptr;
    } else {
        _heap.resize(static_cast<size_t>(_count));
        int32_t index = 1;
        for (;;) {
            int32_t child = index * 2;
            if (child > last) break;
            if (child + 1 <= last && _compare(_heap[static_cast<size_t>(child)], _heap[static_cast<size_t>(child) + 1]) < 0)
                ++child;
            Cell* c = _heap[static_cast<size_t>(child)];
            if (_compare(moved, c) >= 0) break;
            _heap[static_cast<size_t>(index)] = c;
            index = child;
        }
        _heap[static_cast<size_t>(index)] = moved;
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
