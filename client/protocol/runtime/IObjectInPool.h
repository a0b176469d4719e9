#pragma once
// What a pool calls on an object handed back to it.
class IObjectInPool {
public:
    virtual ~IObjectInPool() = default;
    virtual void reset() = 0;
};
