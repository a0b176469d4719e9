#pragma once
// The factory of interface widgets and plain engine objects. Each widget function takes an
// idle widget of its type from the pool, or constructs one when none is usable, then
// places, sizes and fills it in a fixed order.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/SceneObject.h"

class AtlasImage;
class FlyNumSprite;
class Button;
class CheckBox;
class EmjioImage;
class ProgressBar;
class TextField;
class TextureImage;
class UIEffect;
class VideoImage;

/// A bounds record of two corners.
struct UIBounds {
    engine::Vector3 min;
    engine::Vector3 max;
};

class MaskContainer;
class MaskObj;
class ModelEffImage;
class UIModeEffGroupImage;
class ScrollContainer;
class TextInput;
class ScreenShotBlurImg;
class TextureImage;

class UICreate {
public:
    /// An object named "gameObject" under the parent (on its layer, world placement not
    /// kept), with identity rotation, unit scale and the local position given.
    static std::shared_ptr<engine::SceneObject> createGameObject(engine::SceneObject* parent, float x = 0,
                                                                 float y = 0, float z = 0);
    /// A texture image under the parent loading `url` (none when empty).
    static std::shared_ptr<TextureImage> createImage(engine::SceneObject* parent, const std::string& url);
    /// An interface effect under the parent from a model bundle, at (x, y).
    static std::shared_ptr<UIEffect> createUIEffect(engine::SceneObject* parent, const std::string& url,
                                                    const std::string& modelName, float x, float y);

    /// A new video widget of that size, placed, with its cover url set and then its video url.
    static std::shared_ptr<VideoImage> createVideoImg(engine::SceneObject* p, const std::string& videoUrl,
                                                      const std::string& imgUrl, float x, float y, int32_t w,
                                                      int32_t h);

    static std::shared_ptr<TextField> createLabel(engine::SceneObject* p, const std::string& lab, float x, float y,
                                                  int32_t w, int32_t h, int32_t fontSize);

    /// The floating-number sprite: from the pool (re-parented) or new; atlas and sprite, scale
    /// 1, size, place, no rotation.
    static std::shared_ptr<FlyNumSprite> createFlyNumSp(engine::SceneObject* p, const std::string& atlas,
                                                        const std::string& spiteName, float x, float y, int32_t w,
                                                        int32_t h);
    static std::shared_ptr<AtlasImage> createUIAtlasImage(engine::SceneObject* p, const std::string& atlas,
                                                          const std::string& spiteName, float x, float y, int32_t w,
                                                          int32_t h);

    /// A texture image from the pool or new, placed, loading the path.
    static std::shared_ptr<TextureImage> createImage(engine::SceneObject* p, const std::string& url, float x, float y,
                                                     int32_t w, int32_t h);
    /// A new blurred screen image (0 sizes give the background size), placed.
    static std::shared_ptr<ScreenShotBlurImg> createScreenShotBlurImg(engine::SceneObject* p, float x, float y,
                                                                      int32_t w, int32_t h);
    /// A new clipping container (the type is not pooled), placed, with its background set.
    static std::shared_ptr<MaskContainer> createUIMaskContainer(engine::SceneObject* p, const std::string& atlas,
                                                                const std::string& sprite, float x, float y,
                                                                int32_t w, int32_t h);
    /// A new guide mask under the parent, placed at (x, y) and sized (sizes below 1 take the
    /// design background's).
    static std::shared_ptr<MaskObj> createMask(engine::SceneObject* parent, float x, float y, int32_t w, int32_t h);
    /// A text input from the pool or new, with the text as its text and placeholder, placed.
    static std::shared_ptr<TextInput> createInput(engine::SceneObject* p, const std::string& lab, float x, float y,
                                                  int32_t w, int32_t h, int32_t fontSize);
    /// A new scroll view (the type is not pooled), placed.
    static std::shared_ptr<ScrollContainer> createScrollContainer(engine::SceneObject* p, float x, float y, int32_t w,
                                                                  int32_t h);
    static std::shared_ptr<CheckBox> createCheckBox(engine::SceneObject* p, const std::string& label, float x,
                                                    float y, int32_t w, int32_t h);
    static std::shared_ptr<Button> createButton(engine::SceneObject* p, const std::string& label, float x, float y,
                                                int32_t w, int32_t h);

    static std::shared_ptr<ProgressBar> createProgressBar(engine::SceneObject* p, const std::string& bgAtals,
                                                          const std::string& bgSpriteName, const std::string& barAtals,
                                                          const std::string& barSpriteName, float x, float y,
                                                          int32_t w, int32_t h);

    /// A model view image from the pool or new, placed and bound to the configuration id.
    static std::shared_ptr<ModelEffImage> createModelEffImg(engine::SceneObject* p, const std::string& cfgId, float x,
                                                            float y, int32_t w, int32_t h);
    /// A model view image, placed, sharing views by `bShaderCam`, showing the model of the url.
    static std::shared_ptr<ModelEffImage> createModelEffImg(engine::SceneObject* p, const std::string& url,
                                                            const std::string& modelName, bool bShaderCam, float x,
                                                            float y, int32_t w, int32_t h);
    static std::shared_ptr<ModelEffImage> createModelEffImg(engine::SceneObject* p, const std::string& url,
                                                            const std::string& modelName, float x, float y, int32_t w,
                                                            int32_t h);
    /// Always a new group model image (the type is not pooled), placed.
    static std::shared_ptr<UIModeEffGroupImage> createModeEffGroupImage(engine::SceneObject* p, float x, float y,
                                                                        int32_t w, int32_t h);
    /// Never pooled: always a new emoji image.
    static std::shared_ptr<EmjioImage> createEmjioImage(engine::SceneObject* p, const std::string& url,
                                                        const std::string& matName, float x, float y, int32_t w,
                                                        int32_t h);

    static void setStyleUIAtlas(int32_t t, const std::string& s1);
    static void addStyle(int32_t t, const std::string& colorStr, const std::string& s1);
    static void addStyle(int32_t t, const std::string& colorStr, const std::string& s1, const std::string& s2);
    static void addStyle(int32_t t, const std::string& colorStr, const std::string& s1, const std::string& s2,
                         const std::string& s3);
    static void addStyle(int32_t t, const std::string& colorStr, const std::string& s1, const std::string& s2,
                         const std::string& s3, const std::string& s4);
    /// The starting record of a bounds search, whatever the transform.
    static UIBounds caculateBounds(engine::Transform* transform);
    /// The Chinese numeral of 1..20; other values give their decimal text (a text that is no
    /// integer gives itself).
    static std::string createLabelnumBig(const std::string& str);

    /// Takes an idle widget of type T from the pool (placed under p) or makes a new one.
    template <class T>
    static std::shared_ptr<T> take(engine::SceneObject* p, bool recordParent);
};
