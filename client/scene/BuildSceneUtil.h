#pragma once
// Builds, once at start-up, the fixed objects the client finds by name: the cameras and
// their stack, the interface root with its canvas and event system, the camera rig, the
// pool and actor roots, the root and camera of 3D scenes shown in the interface, the extra
// roots, the global post-processing volume, the timeline holder and the login backdrop
// (removed when the login background window is first disposed).
class TextureImage;

class BuildSceneUtil {
public:
    /// Needs the first scene's "Main Camera"; nothing else must exist.
    static void buildScene();
    /// The login backdrop while it is shown, else null.
    static TextureImage* loginBackdrop();
};
