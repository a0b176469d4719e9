#pragma once
// Native utilities over scene objects and local files: component walks, key-value text
// parsing, digit filters and the file operations of the hot update (which also calls
// createDirectory and the savers from its worker thread; none of them keeps state).
//
// Saving never truncates the old file first: the content goes to a temporary file in the
// same folder, which is then renamed over the target, so a failed write leaves the old
// file as it was.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"

namespace engine {
class Animation;
class Animator;
class Camera;
class Shader;
class Texture;
struct LightmapData;
}  // namespace engine
namespace luabind {
class LuaValueRef;
}

class Utils {
public:
    /// A shader, or the name of one in the shader registry, or nothing (petrification lists).
    using ShaderEntry = std::variant<std::monostate, std::string, std::shared_ptr<engine::Shader>>;

    /// The components of type T on `parent` and all its descendants, depth-first: an
    /// object's own component (its first of that type) before its children's, children in
    /// order. Empty for a missing or destroyed parent.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetComponentsInChildren(const std::shared_ptr<engine::SceneObject>& parent) {
        std::vector<std::shared_ptr<T>> out;
        collect<T>(parent, out);
        return out;
    }

    // ---- Text ---------------------------------------------------------------------------

    /// Key-value pairs of `str`: pieces split at `split1`, each split at `split2`; a piece
    /// with two or more parts adds part 1 -> part 2 unless the key is already there (the
    /// first occurrence wins; further parts ignored). Carriage returns are removed, and with
    /// `isTrim` white space at both ends of the whole text. Empty for a null or empty text.
    static std::map<std::string, std::string> getDic(const std::optional<std::string>& str, char split1, char split2,
                                                     bool isTrim = false);
    /// `key` without its decimal digits (any Unicode decimal digit, per UTF-16 code unit).
    static std::string RemoveNumber(const std::string& key);
    /// Only the decimal digits of `key`.
    static std::string RemoveNotNumber(const std::string& key);

    // ---- Files (full paths) -------------------------------------------------------------

    /// Creates the folder holding `filepath` (with missing parents); throws
    /// std::filesystem::filesystem_error on failure.
    static void createDirectory(const std::string& filepath);
    /// Writes the bytes exactly (nothing for null bytes), replacing an existing file and
    /// creating the folder; a failure is a warning "saveFileToLocale error:" and false.
    static bool saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes);
    /// Writes the text as UTF-8 with a byte-order mark (nothing for a null text); an
    /// existing file is kept untouched when `checkCreate`, else replaced. A failure is a
    /// warning "saveToFile error:" and false.
    static bool saveFileToLocale(const std::string& path, const std::optional<std::string>& str, bool checkCreate);
    /// Writes the texts as UTF-8 lines after a byte-order mark, each followed by a line
    /// feed (nothing for a null array), replacing an existing file.
    static bool saveFileToLocale(const std::string& path, const std::vector<std::string>* lines);
    /// Deletes the file when it exists; a failure is an error line "delete file error :".
    static void deleteFile(const std::string& path);
    /// The whole file as text, a leading byte-order mark dropped; null when it does not
    /// exist; throws std::runtime_error when it cannot be read.
    static std::optional<std::string> ReadLocalFile(const std::string& localFilePath);
    /// Moves `src` onto `dest` (replacing it, creating its folder): null on success, else
    /// the failure's message after an error line.
    static std::optional<std::string> MoveFile(const std::string& src, const std::string& dest);
    /// The size in mebibytes (a 32-bit float) with two decimals: 1572864 -> "1.50".
    static std::string toSizeM(int64_t size);

    // ---- Ground queries (engine units; one physics ray each) ------------------------------

    /// The ray from the main camera through the screen point, against `layer` (a mask).
    static bool GetGroundByScreenPoint(const engine::Vector3& screenPos, engine::Vector3& groundPos, float len,
                                       int32_t layer);
    /// Straight down from `position` raised by `offsetHeight`, against layer 8 (mask 256): the
    /// hit height + offsetY; the point's own height on a miss.
    static float GetGroundY(const engine::Vector3& position, float offsetY, float len, int32_t offsetHeight);
    /// As GetGroundY: true with `rs` = hit height + offsetY; false with `rs` unchanged.
    static bool GetGroundY2(const engine::Vector3& position, float& rs, float offsetY, float len, float offsetHeight);
    /// As GetGroundY, -9999999 on a miss.
    static float GetGroundY3(const engine::Vector3& position, float offsetY, float len, int32_t offsetHeight);
    /// The point with its height put on the ground (raised by 5 for the ray).
    static engine::Vector3 GetGround(const engine::Vector3& position, float offsetY, float len);
    /// Moves the object onto the ground (0.03 above it, a ray of 10000).
    static void SetGroundPostion(engine::SceneObject* go);

    // ---- Scene objects ----------------------------------------------------------------

    /// The animator on `obj` or else the first in its active descendants, root motion off.
    static std::shared_ptr<engine::Animator> getAnimator(engine::SceneObject* obj);
    static std::shared_ptr<engine::Animation> getAnimation(engine::SceneObject* obj);
    /// Unloads both textures of every current lightmap, then empties the lightmap list.
    static void DestoryAllLightmapData();
    /// Unloads both textures of one lightmap; the list stays.
    static void DestoryLightMapData(const std::shared_ptr<engine::LightmapData>& data);
    /// The world points at `distance` in front of the camera at the viewport corners: top
    /// left, top right, bottom left, bottom right.
    static void CalcCameraCornersByDistance(const engine::Camera* camera, float distance, engine::Vector3 (&corners)[4]);
    /// Edges included.
    static bool RectIntersectPoint(float rx, float ry, float rw, float rh, float tx, float ty);
    /// True whatever the lookup finds.
    static bool IsOpenScene(const std::string& sceneName);
    /// "/" root "/" ... "/" object; null for a missing object.
    static std::optional<std::string> GetGameObjectPath(const engine::SceneObject* go);
    /// Destroys the first component of the type (its engine type name) on `go`.
    static void DestroyComponent(engine::SceneObject* go, const std::string& typeName);
    /// Whether the point lies within the box collider's x-y extent in its local space (z not tested).
    static bool inBox(engine::SceneObject* go, float x, float y, float z, bool isCheckChildBox);
    static bool inBox2(engine::SceneObject* go, float x, float y, float z, float centerX, float centerY, float sizeX,
                       float sizeY);
    /// Sets the named layer on the object and every descendant; an unknown name changes
    /// nothing (logged).
    static void ChangeLayer(engine::SceneObject* pGo, const std::string& pLayer);
    static void ChangeRendererLayer(engine::SceneObject* p_temp_go, int32_t p_temp_level, bool inSelf,
                                    bool inChildrens, bool includeInactive);

    // ---- Materials: the renderers' own material instances, selected by shader name ------

    static void setMaterialColor(engine::SceneObject* go, const std::string& shaderName,
                                 const std::string& propertyName, const engine::Color& pColorValue, bool isSkinned);
    /// Opaque white when no material is selected.
    static engine::Color getMaterialColor(engine::SceneObject* go, const std::string& shaderName,
                                          const std::string& propertyName, bool isSkinned);
    static void setMaterialFloat(engine::SceneObject* go, const std::string& shaderName,
                                 const std::string& propertyName, float value, bool isSkinned);
    /// 1 when no material is selected.
    static float getMaterialFloat(engine::SceneObject* go, const std::string& shaderName,
                                  const std::string& propertyName, bool isSkinned);
    /// Every visited material that has the property, whatever its shader.
    static void setMaterialFloatAll(engine::SceneObject* go, const std::string& propertyName, float value,
                                    bool isSkinned);
    static void setMaterialTexture(engine::SceneObject* go, const std::string& shaderName,
                                   const std::string& propertyName, const std::shared_ptr<engine::Texture>& textVal,
                                   bool isSkinned);
    /// Property k gets texture k (paired by index).
    static void setMaterialTexture(engine::SceneObject* go, const std::string& shaderName,
                                   const std::vector<std::string>& propertys,
                                   const std::vector<std::shared_ptr<engine::Texture>>& texts, bool isSkinned);
    /// Lua tables: the text of element k of `propertyTable` names the property that gets
    /// element k of `textTable` when that is a texture, no texture otherwise.
    static void setMaterialTextureTable(engine::SceneObject* go, const std::string& shaderName,
                                        const luabind::LuaValueRef& propertyTable, const luabind::LuaValueRef& textTable,
                                        bool isSkinned);
    /// Null when no material is selected.
    static std::shared_ptr<engine::Texture> getMaterialTexture(engine::SceneObject* go, const std::string& shaderName,
                                                               const std::string& propertyName, bool isSkinned);
    static bool isMaterialHasProperty(engine::SceneObject* go, const std::string& shaderName,
                                      const std::string& propertyName, bool isSkinned);

    // ---- Shaders --------------------------------------------------------------------------

    static void setShader(engine::SceneObject* go, const std::string& shaderName, bool InChildren);
    /// As setShader; each material that gets the shader also gets `color` as its main colour.
    static void setShaderAndColor(engine::SceneObject* go, const std::string& shaderName, bool InChildren,
                                  const engine::Color& color);
    /// Gives the matching materials the "Petrifaction" shader with the "rock" texture and
    /// `xiaoRong`; the replaced shaders (their names with `isStringList`) in visiting order.
    static std::vector<ShaderEntry> setPetrifactionShader(engine::SceneObject* go,
                                                          const std::optional<std::string>& seekShaderName,
                                                          bool InChildren, float xiaoRong, bool isStringList);
    /// Undoes a petrification with the list it returned.
    static void setShaderList(engine::SceneObject* go, const std::optional<std::string>& seekShaderName,
                              bool InChildren, const std::vector<ShaderEntry>& shaderList);
    /// Sets (or, for a null or empty new name, removes) a row of the clipping-variant table.
    static void setClipShader(const std::string& temp_oldShader, const std::optional<std::string>& temp_newShader);
    /// Particle shader name -> its clipping variant.
    static std::map<std::string, std::string>& clipShaderDic();

private:
    template <class T>
    static void collect(const std::shared_ptr<engine::SceneObject>& obj, std::vector<std::shared_ptr<T>>& out) {
        if (!engine::alive(obj)) return;
        if (auto c = obj->getComponent<T>()) out.push_back(std::move(c));
        for (const auto& child : obj->children()) collect<T>(child, out);
    }
};
