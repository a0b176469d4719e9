#pragma once
// The process-wide runtime state: cameras and named scene roots, the render camera stack,
// the server clock, the measured round trip of the game connection, the screenshot and
// planar-shadow registries and the flags shared with the scripts.
//
// The fields live in one record held by the singleton registry (`v()`); the properties
// and operations are static functions over it. Cameras and roots are cached once found
// and looked up again only while the cached one is missing or destroyed.
//
// Render camera stack: a new base camera pushes the old one to the front of the saved
// list and taking the base off restores the back entry, so after nested changes the
// earliest saved base returns, not the latest.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/SceneObject.h"

class AudioItem;
class HC_DATA;
class CameraViewHandle;
namespace engine {
class RectTransform;
}

class GlobalVar {
public:
    /// A local date-time (wall time of the device's zone, no zone attached).
    using DateTime = std::chrono::local_seconds;

    struct Fields {
        Fields();

        int32_t isInGame = 0;
        bool bWriteMsg = false;
        bool bMsgTrace = false;
        bool bFightDebug = false;
        /// Real seconds since start-up at the start of the current fixed step.
        float frameStartTime = 0;
        /// Notch offsets in pixels.
        int32_t screenOffsetTopH = 0;
        int32_t screenOffsetBottomH = 0;
        float scaleRatio = 1.0f;
        bool canReconnect = false;
        bool isAppQuit = false;
        bool bConfigLoaded = false;
        bool bHandleServerMsg = true;
        bool bShowLoadingWinBg = true;
        bool bShowLoadingScreenWin = true;
        bool no_tips = false;
        bool isActing = false;
        bool mustShowLog = false;
        bool bShowFPS = false;
        std::shared_ptr<HC_DATA> cameraHcData;
        std::shared_ptr<CameraViewHandle> cameraViewHandle;
        std::shared_ptr<AudioItem> loginAudio;
        std::shared_ptr<engine::SceneObject> uiHeadContainer;
        std::shared_ptr<engine::RectTransform> uiHeadRectTransform;
        bool canDragMap = true;
        int64_t selectRoleId = 0;
        int64_t roleId = 0;
        bool isMovingCam = false;
        bool isCurrMoveBack = false;

        bool _bDevelopDebugGM = false;
        std::shared_ptr<engine::Camera> _curBaseCamera;
        std::vector<std::shared_ptr<engine::Camera>> _baseCamList;
        std::shared_ptr<engine::Camera> _uiCamera;
        std::shared_ptr<engine::Camera> _uiSceneCam;
        std::shared_ptr<engine::Camera> _mainCamera;
        std::shared_ptr<engine::Camera> _viewCamera;
        std::shared_ptr<engine::SceneObject> _uiSceneRoot;
        std::shared_ptr<engine::SceneObject> _uiSceneContainer;
        std::shared_ptr<engine::SceneObject> _extraRoot;
        std::shared_ptr<engine::SceneObject> _extraRoot2;
        /// Last measured round trip in seconds; -1 until one is measured.
        float socket_time = -1;
        /// Real time of the send being measured; -1 when none.
        float socket_send_time = -1;
        /// Server clock in seconds since the Unix epoch when last set.
        int64_t _cutTick = 0;
        /// Real seconds since start-up when _cutTick was set.
        float _setTime = 0;
        /// The Unix epoch in the device's local time, taken when the record is made.
        DateTime time1970;
    };
    static Fields& v();

    /// The camera of "Main Camera"; when found anew its culling mask becomes -6433
    /// (every layer but 5, 8, 11 and 12). Null when there is none.
    static std::shared_ptr<engine::Camera> mainCamera();
    /// The camera of "UICamera".
    static std::shared_ptr<engine::Camera> uiCamera();
    /// The camera of "UISceneCamera".
    static std::shared_ptr<engine::Camera> uiSceneCam();
    /// The camera of "viewCamRoot".
    static std::shared_ptr<engine::Camera> viewCamera();
    /// "UISceneRoot".
    static std::shared_ptr<engine::SceneObject> uiSceneRoot();
    /// "UISceneContainer".
    static std::shared_ptr<engine::SceneObject> uiSceneContainer();
    /// "ExtraRoot", or "extraRoot" when there is none of that name.
    static std::shared_ptr<engine::SceneObject> extraRoot();
    /// "ExtraRoot2".
    static std::shared_ptr<engine::SceneObject> extraRoot2();

    /// Shows the UI scene root while an image scene is shown, unless the bound scripts'
    /// global "checkUISceneRootActive" decides.
    static void checkUISceneRootActive();
    /// Shows the extra root while the model camera has an animation controller, else as
    /// the bound scripts' global "checkExtraRootActive" decides; hidden otherwise.
    static void checkExtraRootActive();

    /// Starts measuring a round trip at the real time now.
    static void setSendTime();
    /// Ends the measurement begun by setSendTime; nothing without one.
    static void setReciveTime();
    /// The last round trip in seconds, 0.5 before the first measurement.
    static float getSocketTime();

    /// The server clock in whole seconds: the value last set plus the whole real seconds since.
    static int64_t cur_tick();
    /// Sets the server clock (seconds since the Unix epoch) at the real time now.
    static void set_cur_tick(int64_t seconds);
    /// time1970 plus cur_tick seconds.
    static DateTime serverTime();
    /// serverTime in the long-time form "HH:mm:ss".
    static std::string serverTimeStr();
    /// Always 1.
    static int32_t platformVal();
    /// The packaging flag SceneData::isConfigUnPack.
    static bool unpack();
    /// 2 when SceneData::isLuaUnPack is set, else 1.
    static int32_t luaDecodeType();

    static bool bDevelopDebugGM();
    /// A changed value adds or enables (true) or disables (false) DevelopDebugGMMono on
    /// the main camera's object.
    static void setBDevelopDebugGM(bool on);

    /// Render textures and raw-image objects shown in screenshots.
    static void addScreenShotComponent(const std::shared_ptr<void>& rt);
    static void removeScreenShotComponent(const std::shared_ptr<void>& rt);
    /// Adds an object carrying a "RawImage" component; other objects are not added.
    static void addScreenShotComponent(const std::shared_ptr<engine::SceneObject>& obj);
    static void removeScreenShotComponent(const std::shared_ptr<engine::SceneObject>& obj);
    /// Registers the avatar under the role id; ignored for ids below 1 or a missing
    /// object; an id already registered keeps its first object.
    static void addPlanarShadowObj(int64_t rid, const std::shared_ptr<engine::SceneObject>& avatar);
    /// Removes the id's entry; ignored for ids below 1.
    static void removePlanarShadowObj(int64_t rid);
    /// Empties and drops the three registries.
    static void dispose();

    /// Makes `cam` the base camera (bAdd) or takes it off; rendererIdx below 0 leaves
    /// the renderer unchanged.
    static void updateCameraStack(const std::shared_ptr<engine::Camera>& cam, bool bAdd, int32_t rendererIdx = -1);
    /// The same for the camera of the object found by ContainerUtil::getContainer(camRootName,
    /// bSaveFind); nothing when there is none.
    static void updateCameraStack(const std::string& camRootName, bool bAdd, int32_t rendererIdx = -1,
                                  bool bSaveFind = false);
    /// Puts `cam` into the base camera's overlay list at idx (-1 appends; otherwise 0 to
    /// the list's length); an index out of range changes nothing and logs an error.
    static void addCamToStack(const std::shared_ptr<engine::Camera>& cam, int32_t idx = -1, int32_t rendererIdx = -1);
    static void addCamToStack(const std::string& camRootName, int32_t idx = -1, int32_t rendererIdx = -1,
                              bool bSaveFind = false);

    /// The device's local date-time now.
    static DateTime localNow();
    /// The general date-and-time form "yyyy-MM-dd HH:mm:ss".
    static std::string dateTimeText(DateTime t);
    /// The long-time form "HH:mm:ss".
    static std::string longTimeText(DateTime t);
};
