#pragma once
// The action an actor carries out on arriving somewhere.
class ArriveActionVo {
public:
    virtual ~ArriveActionVo() = default;
    /// Releases what the action holds.
    virtual void clean() { cleaned = true; }
    bool cleaned = false;
};
