/*
 * Builds widgets ready for use by taking them through the pool or constructing them, then applying
 * placement and content. Most functions share two helpers: take picks a usable idle widget or
 * makes a new one, and place sets scale, size, position and rotation. What a widget shows is set
 * before or after placing, depending on its type. The rest are small services: style registration
 * passed on to the shared Style object, a starting value for bounds, and Chinese numerals for
 * small numbers.
 */
#include "ui/widgets/UICreate.h"

#include <cerrno>
#include <cstdlib>

#include "battle/FlyNumSprite.h"
#include "media/ModelEffImage.h"
#include "media/UIEffect.h"
#include "media/VideoImage.h"
#include "ui/guide/MaskObj.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/EmjioImage.h"
#include "ui/widgets/MaskContainer.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/ScrollContainer.h"
#include "ui/widgets/Style.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextureImage.h"

std::shared_ptr<engine::SceneObject> UICreate::createGameObject(engine::SceneObject* parent, float x, float y,
                                                                float z) {
    // The object is created under its parent first, so the values set below are local to that
    // parent.
    auto obj = engine::SceneObject::create("gameObject", parent);
    auto& t = obj->transform();
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale({1, 1, 1});
    t.setLocalPosition({x, y, z});
    return obj;
}

namespace {
// The common steps after the pool protocol: scale, size, place, no rotation.
template <class W>
void place(W& w, float x, float y, int32_t width, int32_t height) {
    // Size is set before position. Pooled and new widgets go through the same steps, so both end
    // with unit scale and no rotation whatever they had before.
    w.setScale(1, 1, 1);
    w.SetDimensions(width, height);
    w.setLocation(x, y);
    w.setRot(0, 0, 0);
}
}  // namespace

// This short form does not go through the pool or the placing steps: the image keeps the size and
// position its constructor gave it. An empty url starts no load.
std::shared_ptr<TextureImage> UICreate::createImage(engine::SceneObject* parent, const std::string& url) {
    auto img = std::make_shared<TextureImage>(parent);
    if (!url.empty()) img->setUrl(url);
    return img;
}


// The body lives in this file, so a call from another file depends on an instantiation made here.
template <class T>
std::shared_ptr<T> UICreate::take(engine::SceneObject* p, bool recordParent) {
    // The cast gives null both when the pool has nothing to offer and when the object is not a T;
    // either way a new widget is made below.
    auto pooled = std::dynamic_pointer_cast<T>(PoolManager::getPoolObject(T::kPoolType));
    // An idle widget can outlive its content object, for example when the scene object was
    // destroyed while it waited. Such a widget is passed over and a fresh one is built under p.
    if (!pooled || !pooled->mainContent() || pooled->mainContent()->isDestroyed()) return UIComponent::make<T>(p);
    // setParent also stores the parent in the widget, while setTfParent is given only the
    // transform. Effects and labels ask for the stored parent; the other types taken here do not.
    // A null p detaches the transform in the second case.
    if (recordParent)
        pooled->setParent(p);
    else
        pooled->setTfParent(p ? &p->transform() : nullptr);
    return pooled;
}

// Only position and rotation are set here; scale and size are left as the pool or the constructor
// gave them.
std::shared_ptr<UIEffect> UICreate::createUIEffect(engine::SceneObject* parent, const std::string& url,
                                                   const std::string& modelName, float x, float y) {
    auto eff = take<UIEffect>(parent, true);
    eff->setLocation(x, y);
    eff->setRot(0, 0, 0);
    eff->setUrl(url, modelName);
    return eff;
}

std::shared_ptr<VideoImage> UICreate::createVideoImg(engine::SceneObject* p, const std::string& videoUrl,
                                                     const std::string& imgUrl, float x, float y, int32_t w,
                                                     int32_t h) {
    // The size goes to the constructor and again through place, so both must be given the same
    // values.
    auto v = UIComponent::make<VideoImage>(p, w, h);
    place(*v, x, y, w, h);
    v->setImgUrl(imgUrl);
    v->setVideoUrl(videoUrl);
    return v;
}

std::shared_ptr<TextField> UICreate::createLabel(engine::SceneObject* p, const std::string& lab, float x, float y,
                                                 int32_t w, int32_t h, int32_t fontSize) {
    auto t = take<TextField>(p, true);
    // The text is set before the size and the font size last, so both of those calls act on a
    // label that already has its text.
    t->setText(lab);
    place(*t, x, y, w, h);
    t->setFontSize(fontSize);
    return t;
}

std::shared_ptr<AtlasImage> UICreate::createUIAtlasImage(engine::SceneObject* p, const std::string& atlas,
                                                         const std::string& spiteName, float x, float y, int32_t w,
                                                         int32_t h) {
    auto a = take<AtlasImage>(p, false);
    place(*a, x, y, w, h);
    // The fill method is set to 0 for pooled and new images alike, before the sprite is chosen.
    a->setFillMethod(0);
    a->setAltas(atlas, spiteName);
    return a;
}

std::shared_ptr<FlyNumSprite> UICreate::createFlyNumSp(engine::SceneObject* p, const std::string& atlas,
                                                       const std::string& spiteName, float x, float y, int32_t w,
                                                       int32_t h) {
    auto f = take<FlyNumSprite>(p, false);
    // Unlike the atlas image above, the sprite is set before placing, so the size given by the
    // caller is applied last.
    f->setAltas(atlas, spiteName);
    place(*f, x, y, w, h);
    return f;
}

std::shared_ptr<TextureImage> UICreate::createImage(engine::SceneObject* p, const std::string& url, float x, float y,
                                                    int32_t w, int32_t h) {
    // The load starts after placing, so the image already has its size when the url is set.
    auto t = take<TextureImage>(p, false);
    place(*t, x, y, w, h);
    t->setUrl(url);
    return t;
}

std::shared_ptr<ModelEffImage> UICreate::createModelEffImg(engine::SceneObject* p, const std::string& cfgId, float x,
                                                           float y, int32_t w, int32_t h) {
    auto m = take<ModelEffImage>(p, false);
    place(*m, x, y, w, h);
    m->setModelEffId(cfgId);
    return m;
}

std::shared_ptr<ModelEffImage> UICreate::createModelEffImg(engine::SceneObject* p, const std::string& url,
                                                           const std::string& modelName, bool bShaderCam, float x,
                                                           float y, int32_t w, int32_t h) {
    auto m = take<ModelEffImage>(p, false);
    place(*m, x, y, w, h);
    // The sharing flag is set before the url, so setUrl already runs with the caller's choice.
    m->isShareEffCam = bShaderCam;
    m->setUrl(url, modelName);
    return m;
}

std::shared_ptr<ModelEffImage> UICreate::createModelEffImg(engine::SceneObject* p, const std::string& url,
                                                           const std::string& modelName, float x, float y, int32_t w,
                                                           int32_t h) {
    // Callers that do not choose get view sharing switched on.
    return createModelEffImg(p, url, modelName, true, x, y, w, h);
}

std::shared_ptr<UIModeEffGroupImage> UICreate::createModeEffGroupImage(engine::SceneObject* p, float x, float y,
                                                                       int32_t w, int32_t h) {
    auto g = UIComponent::make<UIModeEffGroupImage>(p);
    place(*g, x, y, w, h);
    return g;
}

std::shared_ptr<ScreenShotBlurImg> UICreate::createScreenShotBlurImg(engine::SceneObject* p, float x, float y,
                                                                    int32_t w, int32_t h) {
    // A new widget is made on each call, and the size passes through its own SetDimensions
    // override.
    auto s = UIComponent::make<ScreenShotBlurImg>(p);
    place(*s, x, y, w, h);
    return s;
}

std::shared_ptr<MaskContainer> UICreate::createUIMaskContainer(engine::SceneObject* p, const std::string& atlas,
                                                               const std::string& sprite, float x, float y, int32_t w,
                                                               int32_t h) {
    auto m = UIComponent::make<MaskContainer>(p);
    place(*m, x, y, w, h);
    m->setAltas(atlas, sprite);
    return m;
}

std::shared_ptr<TextInput> UICreate::createInput(engine::SceneObject* p, const std::string& lab, float x, float y,
                                                 int32_t w, int32_t h, int32_t fontSize) {
    auto t = take<TextInput>(p, false);
    t->setText(lab);
    // The same text serves as content and as placeholder, so clearing the input brings the label
    // back as its hint.
    t->setDefaultText(lab);
    place(*t, x, y, w, h);
    t->setFontSize(fontSize);
    return t;
}

std::shared_ptr<MaskObj> UICreate::createMask(engine::SceneObject* parent, float x, float y, int32_t w, int32_t h) {
    auto m = UIComponent::make<MaskObj>(parent);
    // Only position and size are set, in this order; scale and rotation keep their constructed
    // values.
    m->setLocation(x, y);
    m->SetDimensions(w, h);
    return m;
}

std::shared_ptr<ScrollContainer> UICreate::createScrollContainer(engine::SceneObject* p, float x, float y, int32_t w,
                                                                 int32_t h) {
    auto s = take<ScrollContainer>(p, false);
    place(*s, x, y, w, h);
    return s;
}

namespace {
// A captioned widget (button or check box) from the pool or new, placed, then captioned.
template <class W>
std::shared_ptr<W> captioned(std::shared_ptr<W> w, const std::string& label, float x, float y, int32_t width,
                             int32_t height) {
    // The caption is set after the size, so setLabel works on a widget that already has its final
    // dimensions.
    place(*w, x, y, width, height);
    w->setLabel(label);
    return w;
}
}  // namespace

std::shared_ptr<CheckBox> UICreate::createCheckBox(engine::SceneObject* p, const std::string& label, float x, float y,
                                                   int32_t w, int32_t h) {
    return captioned(take<CheckBox>(p, false), label, x, y, w, h);
}

std::shared_ptr<Button> UICreate::createButton(engine::SceneObject* p, const std::string& label, float x, float y,
                                               int32_t w, int32_t h) {
    return captioned(take<Button>(p, false), label, x, y, w, h);
}

std::shared_ptr<ProgressBar> UICreate::createProgressBar(engine::SceneObject* p, const std::string& bgAtals,
                                                         const std::string& bgSpriteName, const std::string& barAtals,
                                                         const std::string& barSpriteName, float x, float y, int32_t w,
                                                         int32_t h) {
    auto b = take<ProgressBar>(p, false);
    // These are the steps of place, with the rotation left until both atlases are set. The
    // background comes before the bar.
    b->setScale(1, 1, 1);
    b->SetDimensions(w, h);
    b->setLocation(x, y);
    b->setBarBgAtlas(bgAtals, bgSpriteName);
    b->setBarAtlas(barAtals, barSpriteName);
    b->setRot(0, 0, 0);
    return b;
}

std::shared_ptr<EmjioImage> UICreate::createEmjioImage(engine::SceneObject* p, const std::string& url,
                                                       const std::string& matName, float x, float y, int32_t w,
                                                       int32_t h) {
    auto e = take<EmjioImage>(p, false);
    place(*e, x, y, w, h);
    e->setUrl(url, matName);
    return e;
}

void UICreate::setStyleUIAtlas(int32_t t, const std::string& s1) { Style::getInstance()->setStyleUIAtlas(t, s1); }

// The four forms differ only in how many texts they pack, in order, into the one list that Style
// takes.
void UICreate::addStyle(int32_t t, const std::string& c, const std::string& s1) {
    Style::getInstance()->addStyle(t, c, {s1});
}
void UICreate::addStyle(int32_t t, const std::string& c, const std::string& s1, const std::string& s2) {
    Style::getInstance()->addStyle(t, c, {s1, s2});
}
void UICreate::addStyle(int32_t t, const std::string& c, const std::string& s1, const std::string& s2,
                        const std::string& s3) {
    Style::getInstance()->addStyle(t, c, {s1, s2, s3});
}
void UICreate::addStyle(int32_t t, const std::string& c, const std::string& s1, const std::string& s2,
                        const std::string& s3, const std::string& s4) {
    Style::getInstance()->addStyle(t, c, {s1, s2, s3, s4});
}

UIBounds UICreate::caculateBounds(engine::Transform*) {
    // The minimum starts at 2^31 and the maximum at -2^31, so the first point compared replaces
    // both: (3, 4) gives min (3, 4) and max (3, 4). With no point added, min stays above max. The
    // z values start at 0.
    return {{2147483648.0f, 2147483648.0f, 0}, {-2147483648.0f, -2147483648.0f, 0}};
}

std::string UICreate::createLabelnumBig(const std::string& str) {
    static const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // strtol sets errno on overflow but never clears it, so an old ERANGE would make a good number
    // look out of range.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(str.c_str(), &end, 10);
    // The whole text must be a number: "5a", an empty text and a value too large for long come
    // back unchanged. Leading spaces and zeros are accepted, so "07" gives 七.
    if (str.empty() || end == str.c_str() || *end != '\0' || errno == ERANGE) return str;
    if (n >= 1 && n <= 10) return kNumerals[n - 1];
    // Ten is followed by the unit: 15 takes index 4 and gives 十五.
    if (n >= 11 && n <= 19) return std::string(kNumerals[9]) + kNumerals[n - 11];
    if (n == 20) return std::string(kNumerals[1]) + kNumerals[9];
    // Zero, negatives and values above 20 are printed again from the number, so "025" becomes
    // "25".
    return std::to_string(n);
}
