#pragma once
// The static interface that scripts call: scene-data extension values, the registry of
// script handlers for network messages and the hexagon map's cube coordinates.
//
// Handler registry: per message id an ordered list of records, created at the first
// registration and never dropped. Registration by function replaces the records whose
// table has the same class (the table's "classname" field) and ignores a function already
// listed; registration by name ignores a name already listed. The dispatcher walks the
// registry's own list (not a copy) by index, so records added during a delivery are called.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "luabind/LuaRef.h"
#include "script/LuaMsgStruct.h"

class MsgPacket;
class SimpleComponent;
class TextField;
namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

class LuaUtil {
public:
    using LuaMsgList = std::vector<std::shared_ptr<LuaMsgStruct>>;

    /// Lua operations the native side needs: by default the real binding (a table's field
    /// read with its metatable, the globals of LuaManager); tests may put their own in.
    struct ScriptLinks {
        ScriptLinks();
        /// The field `key` of a table as a script reads it (inherited fields count): a
        /// function as std::shared_ptr<luabind::LuaRef>, a text as std::string; empty when absent.
        std::function<std::any(const luabind::LuaRef& table, const std::string& key)> tableField;
        /// The global function exists (null lookups mean the scripts are not ready).
        std::function<bool(const std::string& name)> hasGlobalFunction;
        /// Calls a global with one argument and reads a boolean; null when it cannot be called.
        std::function<std::optional<bool>(const std::string& name, const std::any& arg)> callGlobalBool;
    };
    static ScriptLinks& scriptLinks();

    /// The extension value stored under `key`, or an empty value.
    static std::any getSceneDataExtendVal(const std::string& key);
    /// Stores the value (an empty one too) under the key; nothing for an empty key.
    static void setSceneDataExtendVal(const std::string& key, std::any value);

    /// Registers `luaFun` of `table` for the message id (registration by function).
    static void addLuaMsg(int32_t msgid, std::shared_ptr<luabind::LuaRef> table,
                          std::shared_ptr<luabind::LuaRef> luaFun, bool disHs = false);
    /// Registers the function named `funName` of `table` (registration by name); ignored
    /// when the table or the name is missing.
    static void addLuaMsg(int32_t msgid, std::shared_ptr<luabind::LuaRef> table, const std::string& funName,
                          bool disHs = false);
    /// The id's list of records (the registry's own), or null when the id never had one.
    static LuaMsgList* getLusMsgOperate(int32_t msgid);
    /// The configuration manager's refreshConfigs, then empties the view caches that follow
    /// the scripts' tables: skills, skill effects, effects, camp positions and stands, and
    /// the floating-number styles only when the path contains "tb_number_fly".
    static void refreshConfigs(const std::string& path);
    /// The text of the table's "classname" field; null when the table or the field is missing.
    static std::optional<std::string> tableClassName(const std::shared_ptr<luabind::LuaRef>& table);

    /// The cube coordinates (q, r, s) of the flat-topped hexagon cell of size `cellSize` under
    /// the world point (px, pz) of the x-z plane; the three add up to 0.
    /// The decimal text of A x 16777216 + R x 65536 + G x 256 + B, each channel times 255
    /// truncated toward zero (kept within 0..255 first).
    static std::string transColorStr(const engine::Color& color);
    /// The colour of a decimal unsigned 32-bit 0xAARRGGBB text; throws std::invalid_argument
    /// for a text that is no such number.
    static engine::Color transColor(const std::string& str);

    static engine::Vector3 ConvertWorldPositionToCube(float px, float pz, float cellSize);
    /// That cell's key: q x 10000 + r x 100 + s + 505050, the coordinates truncated to
    /// integers (each -50..49 reads as two digits plus 50); `radius` is not used.
    static int32_t ConvertWorldPositionToCubeKey(float px, float pz, float cellSize, int32_t radius);

    // ---- Values, files and message replay ------------------------------------------------

    /// The colour of the first six characters read as hexadecimal red, green, blue pairs
    /// (alpha 1); white for a null text or one that does not parse so.
    static engine::Color colorHx16toRGB(const std::optional<std::string>& strHxColor);
    /// An integer in [min, max) from the engine's shared generator, first re-seeded with `seed`
    /// (below 1: the seconds since start-up, rounded) when `bRefreshSeed`.
    static int32_t randomIntRange(int32_t min, int32_t max, int32_t seed, bool bRefreshSeed);
    /// A float in [min, max], seeded as randomIntRange.
    static float randomFloatRange(float min, float max, int32_t seed, bool bRefreshSeed);
    /// A value of the triangular distribution on [min, max] peaking at `mode` ((min + max) / 2
    /// when not given), from the class's own generator.
    static double randomTriangle(float min, float max, float mode);
    static double randomTriangle(float min, float max);
    /// Whether the script class named `className` offers a property `propertyName`.
    static bool containProperty(const std::string& className, const std::string& propertyName);
    /// Script file operations, held to the persistent data folder (reads also the app
    /// package); a refused path is logged and fails the call. createDirectory, deleteFile
    /// and readLocalFile throw on a file-system failure (and on a refusal); the savers log.
    static void createDirectory(const std::string& filepath);
    static void saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes);
    static void saveFileToLocale(const std::string& path, const std::optional<std::string>& str, bool checkCreate);
    static void saveFileToLocale(const std::string& path, const std::vector<std::string>* lines);
    static void deleteFile(const std::string& path);
    /// The whole file as UTF-8 (a UTF-8 or UTF-16 byte-order mark picks the encoding), or
    /// null when the file does not exist.
    static std::optional<std::string> readLocalFile(const std::string& localFilePath);
    /// The bytes of the number texts between separators (CR, LF, tab, space, "-", ","), each
    /// in base 2, 8, 10 or 16 (16 also with 0x); null for a null text; throws
    /// std::invalid_argument naming the first piece that fails and its position.
    static std::optional<std::vector<uint8_t>> toBytes(const std::optional<std::string>& text, int32_t numericBase);
    /// A new packet whose data is the body of a traced packet's hexadecimal text (12 bytes of
    /// frame and head first); null for an empty or odd text, 12 bytes or fewer, exactly 20
    /// bytes for request ids (up to 49,999,999) and texts over twice the packet size limit.
    static std::shared_ptr<MsgPacket> parseMsgString(int32_t msgId, const std::optional<std::string>& msgStr);

    // ---- Windows, loading screens and diagnostics ----------------------------------------

    static void winShowHide(const std::string& winName, int32_t act);
    static void winShowHide(const std::string& winName, int32_t act, std::any obj);
    /// Opens "LoadingScreenWindow" with the shared loading record (both numbers rounded, halves
    /// to even; throws std::out_of_range outside the 32-bit range) and type LOADING_NOR.
    static void showProgressWindow(float maxValue, float curValue, const std::string& str);
    /// Opens "VideoLoadingScreenWindow" with the shared video loading record.
    static void showVideoLoadingScreenWin(const std::string& sign, const std::string& imgUrl,
                                          const std::string& videoUrl, int32_t imgW = -1, int32_t imgH = -1,
                                          int32_t videoW = -1, int32_t videoH = -1, int32_t ratioVal = 2,
                                          int32_t loopTimes = -1, int32_t skipBtnShowFrame = -1,
                                          bool isPlayEndClose = false, bool needNotifyClose = false,
                                          int32_t showSkipBtnTime = -1, int64_t showFrame = 11);
    /// A random tip of the "loadingTips" configuration; null when it is not loaded.
    static std::optional<std::string> getRandomLoadingTips();
    /// The text of the code in the "error" configuration; null when missing.
    static std::optional<std::string> getErrCodeStr(int32_t errCode);
    static void checkUpdate();
    static bool checkServerUpdate();
    /// Deletes the local update list and resource version so the next start compares every
    /// file with the package again, then shows toast 123728.
    static void repairUpdateData();
    static void RefreshLuaFile(const std::optional<std::string>& luaFile);
    /// While GlobalVar's no_tips is set: the line, three spaces and the seconds since start-up
    /// go to the error log.
    static void log(const std::string& str);
    static void pause() {}
    static void showFps(bool bShow);
    /// Finds or adds the render statistics component on the main camera's object and
    /// switches its drawing.
    static void showRenderStats(bool bShow);
    /// The statistics text; null without a main camera.
    static std::optional<std::string> renderStatsStr();
    /// Bytes; 0 without a main camera.
    static int64_t totalUsedMemory();
    static void showAndroidPower(bool bShow);
    /// Windows players only: a windowed w x h (below 1: 450 wide, 900 high).
    static void setScreenResolution(int32_t w, int32_t h);
    static std::optional<std::string> selectPath() { return std::nullopt; }
    static void selectFile(const std::string& /*fileType*/) {}

    // ---- Placement and screen geometry ---------------------------------------------------
    // Missing or destroyed objects make every operation do nothing or give its neutral value.

    /// A UI rectangle gets the anchored 3D position, any other transform the local position.
    static void setTfPos(engine::Transform* tf, float x, float y, float z);
    static void setObjPos(engine::SceneObject* obj, float x, float y, float z);
    static void setTfScale(engine::Transform* tf, float x, float y, float z);
    static void setObjScale(engine::SceneObject* obj, float x, float y, float z);
    /// Local rotation from Euler angles in degrees.
    static void setTFRot(engine::Transform* tf, float x, float y, float z);
    static void setObjRot(engine::SceneObject* obj, float x, float y, float z);
    static void setRectPos(engine::RectTransform* rect, float x, float y, float z);
    static void setRectSize(engine::RectTransform* rect, float width, float height);
    static void setRectSize(engine::SceneObject* obj, float width, float height);
    static void setRectAnchorMin(engine::RectTransform* rect, float x, float y);
    static void setRectAnchorMax(engine::RectTransform* rect, float x, float y);
    static void setRectAnchor(engine::RectTransform* rect, float minX, float minY, float maxX, float maxY);
    /// Anchors by the nine-point code (9: stretched both ways); codes outside 0..9 change nothing.
    static void setObjAnchor(engine::SceneObject* obj, int32_t code);
    /// The pivot by the nine-point code; codes outside 0..8 change nothing.
    static void setObjPivor(engine::SceneObject* obj, int32_t code);

    /// Places `obj` at the point of the head-board container that the main camera shows at
    /// the world point.
    static void setUIHeadObjPos(engine::SceneObject* obj, float worldx, float worldy, float worldz);
    static void setUIObjPos(engine::SceneObject* parent, engine::SceneObject* obj, float worldx, float worldy,
                            float worldz, float offsetX = 0, float offsetY = 0, float offsetZ = 0);
    /// The world point of the object named `hangPath` below "ExtraRoot2", seen by the view camera.
    static void setUIObjPos(engine::SceneObject* parent, engine::SceneObject* obj, const std::string& hangPath,
                            float offsetX, float offsetY, float offsetZ);

    /// The pointer position taken into the world by the UI camera, in `tf`'s local space;
    /// none without a UI camera.
    static std::optional<engine::Vector3> getTouchPosInverseTf(engine::Transform* tf);
    static std::optional<engine::Vector3> getTouchPosInverseObj(engine::SceneObject* obj);
    /// x or y of the screen point in `tf`'s local space through the UI camera; 0 when missing.
    static float getScreenPosXInverseTf(engine::Transform* tf, float sx, float sy, float sz);
    static float getScreenPosXInverseObj(engine::SceneObject* obj, float sx, float sy, float sz);
    static float getScreenPosYInverseTf(engine::Transform* tf, float sx, float sy, float sz);
    static float getScreenPosYInverseObj(engine::SceneObject* obj, float sx, float sy, float sz);
    /// The temporary vector becomes the world point in `tf`'s local space ((0, 0, 0) when missing).
    static void calInverseTransformPoint(engine::Transform* tf, float px, float py, float pz);
    /// The temporary vector becomes the Euler angles of the rotation looking along the direction.
    static void quaternionLookRot(float rx, float ry, float rz);
    static void setTemporaryVecVal(float vx, float vy, float vz);
    /// The shared result vector of the operations above (read back one component at a time).
    static engine::Vector3& temporaryVecVal();

    /// The object named `str` below the container "uiContainer", or null.
    static std::shared_ptr<engine::SceneObject> getUIItem(const std::string& str);
    /// Posts "SHOW_CAM_DRAG_AREA" with (width, height).
    static void updateMapDragArea(float width, float height);
    /// Posts "CAM_DRAG_AREA_UPDATE" with the drag area around the camera controller's current
    /// look-at point; nothing without a camera controller.
    static void updateMapDragInfo(float dragCenterPx, float dragCenterPy, float dragCenterPz, float dragW, float dragH,
                                  float dragRate);
    /// The same with the look-at point given.
    static void updateMapDragInfo(float dragCenterPx, float dragCenterPy, float dragCenterPz, float dragW, float dragH,
                                  float dragRate, float lookAtPx, float lookAtPy, float lookAtPz);
    /// The world point of the object named `hangPath` in the opened scene of `sceneId`.
    static void setUIObjPos(engine::SceneObject* parent, engine::SceneObject* obj, int32_t sceneId,
                            const std::string& hangPath, float offsetX, float offsetY, float offsetZ);
    /// Alpha clamped into 0..1 for the pooled widget of the object, or else for those below
    /// it (children in order, depth first; a pooled widget's children are not visited).
    static void setObjAlpha(engine::SceneObject* obj, float alpha);
    static void setObjAlpha(engine::Transform* tf, float alpha);
    /// From the widget's pivot to its centre: half its integer width and height by pivot.
    static engine::Vector2 getPivotOffset(SimpleComponent* widget);
    /// Runs the click of the pooled widget of the item named `str` below "uiContainer".
    static void callUIItemClick(const std::string& str);
    /// Puts a random loading tip into the label; false for no label or no tip.
    static bool setRandomLoadingTipsShow(TextField* txt);
    /// The walking path from st to et (logic units) on the navigation mesh of the scene id's
    /// resource, or null (Scene3DManager::findPath).
    static std::optional<std::vector<engine::Vector3>> findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                                int32_t sceneId);
    /// The same on the mesh loaded for a scene resource id.
    static std::optional<std::vector<engine::Vector3>> findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                                const std::string& sceneResId);
};
