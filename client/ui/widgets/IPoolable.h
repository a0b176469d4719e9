#pragma once
// The interface of pooled widgets: how the widget pool hands an object out, resets and parks
// it, stamps its return time and disposes it.
#include <string>

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void doWhenGetOutPool() = 0;
    virtual void doWhenReturnPool() = 0;
    virtual void dispose() = 0;
    /// The type the pool files the object under; empty for none.
    virtual std::string getPoolType() = 0;
    virtual bool isPoolDispose() const = 0;
    virtual bool isReturnToPool() const = 0;
    virtual bool isTweenState() const = 0;
    virtual void setTweenState(bool on) = 0;
    virtual void setReturnTime() = 0;
    /// True when more than 0.5 s of real time passed since the stamp.
    virtual bool checkGetInternval() const = 0;
    virtual void setAlpha(float val) = 0;
};
