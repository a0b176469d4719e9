#pragma once
// A pool of one class that keeps nothing: pop makes a new object, push only resets the one
// handed back (null is ignored). Callers own what pop gives them.
#include <memory>

template <class T>
class ObjectPool {
public:
    std::unique_ptr<T> pop() { return std::make_unique<T>(); }
    void push(T* obj) {
        if (obj) obj->reset();
    }
};
