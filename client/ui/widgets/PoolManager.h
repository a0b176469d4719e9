#pragma once
// The type-keyed pool of reusable widgets. No widget is pooled yet: the per-frame move
// of given-back objects has nothing to move.
class PoolManager {
public:
    static PoolManager* getInstance();
    /// Moves objects given back to their type's pool; called every frame.
    static void pushObjectToPoolStack();
    /// Disposes every pooled and waiting object.
    static void dispose();

    int frames = 0;
    bool disposed = false;
};
