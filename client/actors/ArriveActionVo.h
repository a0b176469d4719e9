#pragma once
// What an actor does when it arrives where it was sent: run once (the actor then cleans and
// drops it) or on every arrival. The base does nothing; kinds of action override the runs.
class AnimalPlayer;
class RolePlayer;

class ArriveActionVo {
public:
    virtual ~ArriveActionVo() = default;
    bool bCallSingle() const { return _bCallSingle; }
    /// Releases what the action holds (nothing in the base).
    virtual void clean() {}
    /// Run without an actor (the actor to move is missing).
    virtual void exce() {}
    /// Run by the local role actor on arrival.
    virtual void exce(RolePlayer* role) { (void)role; }
    /// Run by a fighting actor on arrival.
    virtual void exce(AnimalPlayer* actor) { (void)actor; }

    /// Distance in logic units from the path's end within which the local role has arrived.
    float range = 0;
    bool _bCallSingle = true;
};
