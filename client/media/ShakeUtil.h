#pragma once
// The screen shake. The shakes themselves arrive with the media work; stopping is recorded.
class ShakeUtil {
public:
    static ShakeUtil* instance();
    /// Ends a running shake and puts the cameras back.
    void stopShake() { ++stops; }
    int stops = 0;
};
