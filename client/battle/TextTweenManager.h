#pragma once
// The floating combat texts; they arrive with the battle work. Calls from the camera are
// counted.
class TextTweenManager {
public:
    static TextTweenManager* instance();
    /// Turns every floating text that belongs to no fight to face the camera.
    void updateFaceCam() { ++faceCamUpdates; }
    int faceCamUpdates = 0;
};
