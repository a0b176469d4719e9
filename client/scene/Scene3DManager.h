#pragma once
// The registry of opened 3D scenes. No scene opens yet: the per-frame tick has nothing
// to do and no image backdrop scene is ever shown.
class Scene3DManager {
public:
    static Scene3DManager* instance();
    /// Destroys scenes due for destruction and ticks the others; called every frame.
    void onFrame();
    /// Whether the shown scene is an image backdrop scene.
    bool checkShowImageScene() const { return showImageScene; }

    bool showImageScene = false;
    int frames = 0;
};
