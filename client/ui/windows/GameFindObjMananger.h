#pragma once
// The guide's pending object searches; searches arrive with the guide work.
class GameFindObjMananger {
public:
    static GameFindObjMananger* getInstance();
    /// Advances the pending searches; called after every frame.
    static void onFindTimer();
    int ticks = 0;
};
