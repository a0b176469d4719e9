// The widget factory for the scripts, with its bounds record.
#include "battle/FlyNumSprite.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"
#include "media/UIEffect.h"
#include "media/VideoImage.h"
#include "media/ModelEffImage.h"
#include "ui/guide/MaskObj.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/EmjioImage.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/MaskContainer.h"
#include "ui/widgets/ScrollContainer.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextureImage.h"
#include "battle/FlyNumSprite.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/WidgetBindings.h"

// Registers the UIBounds class first, then fills one script module named UICreate. Each entry is a
// lambda without captures that passes its arguments in the same order to the UICreate function of
// the same name. A lambda has one fixed parameter list, so a factory function that scripts may
// call with fewer arguments is registered once per accepted list. The string is what scripts look
// up, so renaming the C++ function does not rename the script function, and a changed string
// breaks its callers.
void WidgetBindings::bindUICreate(luabind::LuaState& st) {
    luabind::ClassBinder<UIBounds>(st, "UIBounds").property("min", &UIBounds::min).property("max", &UIBounds::max).end();
    using C = UICreate;
    using engine::SceneObject;
    using S = const std::string&;
    luabind::ModuleBinder m(st, "UICreate");
    // The four forms take one to four arguments and leave any missing coordinate to the C++ side.
    // No two entries sharing a name in this module have the same argument count, so the count
    // alone tells them apart; keep that when adding one.
    m.function("createGameObject", [](SceneObject* p) { return C::createGameObject(p); });
    m.function("createGameObject", [](SceneObject* p, float x) { return C::createGameObject(p, x); });
    m.function("createGameObject", [](SceneObject* p, float x, float y) { return C::createGameObject(p, x, y); });
    m.function("createGameObject",
               [](SceneObject* p, float x, float y, float z) { return C::createGameObject(p, x, y, z); });
    // Positions are floats, while width, height and the trailing size are 32-bit integers.
    // createInput below takes the same list.
    m.function("createLabel", [](SceneObject* p, S lab, float x, float y, int32_t w, int32_t h, int32_t size) {
        return C::createLabel(p, lab, x, y, w, h, size);
    });
    m.function("createUIAtlasImage", [](SceneObject* p, S atlas, S sprite, float x, float y, int32_t w, int32_t h) {
        return C::createUIAtlasImage(p, atlas, sprite, x, y, w, h);
    });
    m.function("createFlyNumSp", [](SceneObject* p, S atlas, S sprite, float x, float y, int32_t w, int32_t h) {
        return C::createFlyNumSp(p, atlas, sprite, x, y, w, h);
    });
    m.function("createImage", [](SceneObject* p, S url, float x, float y, int32_t w, int32_t h) {
        return C::createImage(p, url, x, y, w, h);
    });
    // Either string may be absent. value_or turns an absent one into an empty string, so the
    // factory receives two strings in every case. These are temporaries that live until the call
    // returns.
    m.function("createUIEffect", [](SceneObject* p, std::optional<std::string> url, std::optional<std::string> model,
                                    float x, float y) {
        return C::createUIEffect(p, url.value_or(""), model.value_or(""), x, y);
    });
    // Both addresses are plain strings, video first and image second, so swapping them still
    // compiles.
    m.function("createVideoImg", [](SceneObject* p, S videoUrl, S imgUrl, float x, float y, int32_t w, int32_t h) {
        return C::createVideoImg(p, videoUrl, imgUrl, x, y, w, h);
    });
    m.function("createScreenShotBlurImg",
               [](SceneObject* p, float x, float y, int32_t w, int32_t h) { return C::createScreenShotBlurImg(p, x, y, w, h); });
    m.function("createUIMaskContainer", [](SceneObject* p, S atlas, S sprite, float x, float y, int32_t w, int32_t h) {
        return C::createUIMaskContainer(p, atlas, sprite, x, y, w, h);
    });
    m.function("createInput", [](SceneObject* p, S lab, float x, float y, int32_t w, int32_t h, int32_t size) {
        return C::createInput(p, lab, x, y, w, h, size);
    });
    m.function("createMask",
               [](SceneObject* p, float x, float y, int32_t w, int32_t h) { return C::createMask(p, x, y, w, h); });
    m.function("createScrollContainer", [](SceneObject* p, float x, float y, int32_t w, int32_t h) {
        return C::createScrollContainer(p, x, y, w, h);
    });
    m.function("createCheckBox", [](SceneObject* p, S label, float x, float y, int32_t w, int32_t h) {
        return C::createCheckBox(p, label, x, y, w, h);
    });
    m.function("createButton", [](SceneObject* p, S label, float x, float y, int32_t w, int32_t h) {
        return C::createButton(p, label, x, y, w, h);
    });
    // Takes two atlas and sprite pairs, background before bar. All four are strings, so the
    // compiler cannot catch a wrong order.
    m.function("createProgressBar",
               [](SceneObject* p, S bgA, S bgS, S barA, S barS, float x, float y, int32_t w, int32_t h) {
                   return C::createProgressBar(p, bgA, bgS, barA, barS, x, y, w, h);
               });
    // The shortest of three forms: parent, configuration id, then the rectangle, six arguments in
    // all.
    m.function("createModelEffImg", [](SceneObject* p, S cfgId, float x, float y, int32_t w, int32_t h) {
        return C::createModelEffImg(p, cfgId, x, y, w, h);
    });
    // Seven arguments: an address and a model name stand in place of the single configuration id.
    m.function("createModelEffImg", [](SceneObject* p, S url, S model, float x, float y, int32_t w, int32_t h) {
        return C::createModelEffImg(p, url, model, x, y, w, h);
    });
    // Eight arguments: the share flag sits between the model name and x, not at the end, so the
    // position shifts by one compared with the form above.
    m.function("createModelEffImg",
               [](SceneObject* p, S url, S model, bool share, float x, float y, int32_t w, int32_t h) {
                   return C::createModelEffImg(p, url, model, share, x, y, w, h);
               });
    m.function("createModeEffGroupImage", [](SceneObject* p, float x, float y, int32_t w, int32_t h) {
        return C::createModeEffGroupImage(p, x, y, w, h);
    });
    m.function("createEmjioImage", [](SceneObject* p, S url, S mat, float x, float y, int32_t w, int32_t h) {
        return C::createEmjioImage(p, url, mat, x, y, w, h);
    });
    // The style functions return nothing to the script; the braces without a return drop whatever
    // the call yields.
    m.function("setStyleUIAtlas", [](int32_t t, S a) { C::setStyleUIAtlas(t, a); });
    // One to four strings may follow the type and the string c. With three of them, as in
    // addStyle(2, c, a, b, d), the six-parameter-or-fewer choice falls on the five-argument entry.
    m.function("addStyle", [](int32_t t, S c, S s1) { C::addStyle(t, c, s1); });
    m.function("addStyle", [](int32_t t, S c, S s1, S s2) { C::addStyle(t, c, s1, s2); });
    m.function("addStyle", [](int32_t t, S c, S s1, S s2, S s3) { C::addStyle(t, c, s1, s2, s3); });
    m.function("addStyle", [](int32_t t, S c, S s1, S s2, S s3, S s4) { C::addStyle(t, c, s1, s2, s3, s4); });
    // Takes a Transform, unlike the create functions, which take the parent SceneObject.
    m.function("caculateBounds", [](engine::Transform* t) { return C::caculateBounds(t); });
    m.function("createLabelnumBig", [](S s) { return C::createLabelnumBig(s); });
}
