/*
 * Turns the saved fields of a timeline clip into the behaviour object that runs it. registerAll
 * ties each clip type name to its factory, through which the director gets a behaviour for a clip.
 * The text, image, atlas, mask and effect factories first let SimpleClip copy the shared fields
 * and then read their own; the tween and data factories read only their own. A field missing from
 * the clip takes the default written beside its key.
 */
#include "media/TimelineClipTypes.h"

#include "engine/PlayableDirector.h"
#include "media/AtlasBehaviour.h"
#include "media/DataBehaviour.h"
#include "media/EffectBehaviour.h"
#include "media/ImageBehaviour.h"
#include "media/MaskObjBehaviour.h"
#include "media/SimpleClip.h"
#include "media/TextBehaviour.h"
#include "media/TweenBehaviour.h"

// The strings have to match the type names in the authored timelines, so a renamed clip kind must
// change in both places.
void TimelineClipTypes::registerAll() {
    engine::PlayableDirector::registerClipType("TextClip", makeText);
    engine::PlayableDirector::registerClipType("ImageClip", makeImage);
    engine::PlayableDirector::registerClipType("AtlasClip", makeAtlas);
    engine::PlayableDirector::registerClipType("MaskClip", makeMask);
    engine::PlayableDirector::registerClipType("EffectClip", makeEffect);
    engine::PlayableDirector::registerClipType("TweenClip", makeTween);
    engine::PlayableDirector::registerClipType("DataClip", makeData);
}

// The keys are the saved field names. Renaming one here makes existing clips fall back to the
// default without an error, for example to font size 24.
std::shared_ptr<engine::PlayableBehaviour> TimelineClipTypes::makeText(const engine::TimelineClip& c) {
    const auto& f = c.fields;
    auto b = std::make_shared<TextBehaviour>();
    SimpleClip(f).copyTo(*b);
    b->showContent = f.text("showContent", "");
    b->fontSize = f.integer("fontSize", 24);
    b->fontType = f.integer("fontType", 0);
    b->color = f.text("color", "ffffff");
    b->lineSpacing = f.real("lineSpacing", 1.0f);
    b->textType = f.integer("textType", 1);
    b->bTween = f.flag("bTween", true);
    b->speed = f.real("speed", 50.0f);
    b->bRole = f.flag("bRole", false);
    return b;
}

std::shared_ptr<engine::PlayableBehaviour> TimelineClipTypes::makeImage(const engine::TimelineClip& c) {
    auto b = std::make_shared<ImageBehaviour>();
    SimpleClip(c.fields).copyTo(*b);
    // The default ends in a slash and so names a folder. Nothing is prepended to a saved value,
    // which therefore has to hold the whole path.
    b->imageName = c.fields.text("imageName", "/images/guide/");
    return b;
}

std::shared_ptr<engine::PlayableBehaviour> TimelineClipTypes::makeAtlas(const engine::TimelineClip& c) {
    auto b = std::make_shared<AtlasBehaviour>();
    SimpleClip(c.fields).copyTo(*b);
    b->atlasName = c.fields.text("atlasName", "guide_altas");
    b->spriteName = c.fields.text("spriteName", "");
    return b;
}

std::shared_ptr<engine::PlayableBehaviour> TimelineClipTypes::makeMask(const engine::TimelineClip& c) {
    auto b = std::make_shared<MaskObjBehaviour>();
    SimpleClip(c.fields).copyTo(*b);
    b->maskType = c.fields.integer("maskType", 0);
    b->maskTime = c.fields.real("maskTime", 0.1f);
    b->maskAlpha = c.fields.real("maskAlpha", 0.7f);
    b->scope = SimpleClip::vec2(c.fields, "scope", {110, 110});
    return b;
}

std::shared_ptr<engine::PlayableBehaviour> TimelineClipTypes::makeEffect(const engine::TimelineClip& c) {
    auto b = std::make_shared<EffectBehaviour>();
    SimpleClip(c.fields).copyTo(*b);
    b->effectPath = c.fields.text("effectPath", "");
    b->effectName = c.fields.text("effectName", "");
    // The saved key is effectDir although the member is dir, so the two names are paired only
    // here.
    b->dir = c.fields.real("effectDir", 90.0f);
    b->canRot = c.fields.flag("canRot", false);
    return b;
}

// Skips the shared SimpleClip fields because a tween drives an existing object, found by objName,
// instead of a widget of its own. Position tweening is on by default with both ends at zero, so a
// clip that saves neither position holds its object at the local origin. No custom curve is read
// here: a tweenType outside 1 to 3 starts with the straight line set by the behaviour's
// constructor.
std::shared_ptr<engine::PlayableBehaviour> TimelineClipTypes::makeTween(const engine::TimelineClip& c) {
    const auto& f = c.fields;
    auto b = std::make_shared<TweenBehaviour>();
    b->tweenType = f.integer("tweenType", 1);
    b->objName = f.text("objName", "");
    b->isTweenPos = f.flag("isTweenPos", true);
    b->startPos = SimpleClip::vec3(f, "startPos", {0, 0, 0});
    b->endPos = SimpleClip::vec3(f, "endPos", {0, 0, 0});
    b->isTweenScale = f.flag("isTweenScale", false);
    b->startScale = SimpleClip::vec3(f, "startScale", {1, 1, 1});
    b->endScale = SimpleClip::vec3(f, "endScale", {1, 1, 1});
    b->isTweenAlpha = f.flag("isTweenAlpha", false);
    b->startAlpha = f.real("startAlpha", 0.0f);
    b->endAlpha = f.real("endAlpha", 0.0f);
    b->isPrint = f.flag("isPrint", false);
    return b;
}

std::shared_ptr<engine::PlayableBehaviour> TimelineClipTypes::makeData(const engine::TimelineClip& c) {
    const auto& f = c.fields;
    auto b = std::make_shared<DataBehaviour>();
    b->bPause = f.flag("bPause", true);
    b->step = f.integer("step", 0);
    b->gameMode = f.integer("gameMode", 0);
    b->operateType = f.integer("operateType", 0);
    b->funcPathId = f.integer("funcPathId", 0);
    b->clickObj = f.text("clickObj", "");
    b->checkObj = f.text("checkObj", "");
    b->checkTime = f.real("checkTime", 5.0f);
    b->gotoStep = f.integer("gotoStep", 0);
    // The value is saved as an integer and widened to float, so jump targets are whole numbers: a
    // saved 3 becomes 3.0.
    b->gotoTime = static_cast<float>(f.integer("gotoTime", 0));
    b->conditionId = f.integer("conditionId", 0);
    return b;
}
