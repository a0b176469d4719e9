#pragma once
// The bar widget: a background sprite with a bar inside whose width (or fill amount) shows a
// value between a minimum and a maximum, a progress text, and on demand a second bar, an
// animation bar behind the main bar, a draggable knob that turns it into a slider and a
// model view that follows the bar's end.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Image.h"
#include "engine/Mask.h"
#include "engine/SafeMath.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UIComponent.h"

class ModelEffImage;

class ProgressBar : public UIComponent {
public:
    static constexpr const char* kPoolType = "ProgressBar";
    using ProcessSliderDelegate = engine::Delegate<void(float)>;
    using LuaRefPtr = SimpleComponent::LuaRefPtr;

    explicit ProgressBar(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    void setAlpha(float a) override;
    void SetDimensions(int32_t w, int32_t h) override;
    void setGray(bool bGray) override;
    void setColorValue(const engine::Color& c) override;
    int32_t addAlphaTween(float time, float delay, float alphaChangeValue, bool bChangeStart, float offect) override;

    void setBarOffset(int32_t w, int32_t h);
    void setBarPosOffset(float x, float y);
    void setBarBgAtlas(const std::string& atlas, const std::string& sprite) { barBg->setAltas(atlas, sprite); }
    void setBarAtlas(const std::string& atlas, const std::string& sprite) { bar->setAltas(atlas, sprite); }
    int32_t type() const { return _type; }
    void setType(int32_t t);
    void setTypeValue(int32_t t);
    int32_t fillMethod() const { return _fillMethod; }
    int32_t fillOrigin() const { return _fillOrigin; }
    void setFillMethod(int32_t m);
    void setFillMethodValue(int32_t m);
    void setFillOrigin(int32_t o);
    void setMinValue(int64_t v) { _minValue = v < 0 ? 0 : v; }
    void setMaxValue(int64_t v) { _maxValue = v < 2 ? 1 : v; }
    int64_t minValue() const { return _minValue; }
    int64_t maxValue() const { return _maxValue; }
    int64_t value() const { return _value; }
    void setValue(int64_t v);
    /// As setValue with the ratio p in place of value / maximum; the value stays.
    void setPercent(float p);
    void setSecondMaxValue(int64_t v) { _secondMaxValue = v; }
    void setSecondValue(int64_t v);
    void setAnimationValue(int64_t v);
    void createSecondBar(const std::string& atlas, const std::string& sprite);
    void createAnimationBar(const std::string& atlas, const std::string& sprite);
    void createSlider(const std::string& atlas, const std::string& sprite, float ox, float oy);
    void setSliderRot(float x, float y, float z);
    /// The model view that follows the bar's end: a new model in the one held, else a new
    /// one (not pooled) with that rotation, scale and offset from the bar's end.
    void createFollowEffect(const std::string& url, const std::string& modelName, float rx, float ry, float rz,
                            float sx, float sy, float sz, float ox, float oy);
    void setMouseEnable(bool on);
    void setText(const std::optional<std::string>& t);
    void setLangValue(int32_t id);
    void setScheduleText(const std::optional<std::string>& tpl) { _scheduleText = tpl; }
    void setScheduleText(int32_t id);
    void setTxtOffset(float x, float y) { barTxt->setLocation(x, y, 0); }
    void setTxtSize(int32_t w, int32_t h) { barTxt->SetDimensions(w, h); }
    TextField* txt() const { return barTxt.get(); }
    void addMask();
    void addRectMask2D();
    void addSlidingFun(const ProcessSliderDelegate& f) { addNative(slidingCFuns, f); }
    void addSlidingFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void addSlideEndFun(const ProcessSliderDelegate& f) { addNative(slideEndCFuns, f); }
    void addSlideEndFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void removeSlidingFun(const ProcessSliderDelegate& f) { removeNative(slidingCFuns, f); }
    void removeSlidingFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void removeSlideEndFun(const ProcessSliderDelegate& f) { removeNative(slideEndCFuns, f); }
    void removeSlideEndFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void clearListener();

    AtlasImage* background() const { return barBg.get(); }
    AtlasImage* mainBar() const { return bar.get(); }
    AtlasImage* secondBar() const { return secBar.get(); }
    AtlasImage* animationBar() const { return aniBar.get(); }
    AtlasImage* knob() const { return slider.get(); }
    const std::shared_ptr<ModelEffImage>& followEffect() const { return followEffect_; }
    bool sliding() const { return isSliding; }

private:
    /// Held at int's ends: a size and an offset near them do not wrap.
    int32_t innerWidth() const { return engine::safe::subSaturated(_w, _barOffsetWidth); }
    int32_t innerHeight() const { return engine::safe::subSaturated(_h, _barOffsetHeight); }
    int32_t halfInner() const { return innerWidth() / 2; }
    /// v x inner width / maximum in floats, truncated and clamped to 0..inner width; an
    /// undefined quotient counts as 0.
    int32_t barWidth(int64_t v, int64_t max) const;
    /// A float width truncated and clamped to 0..inner width; not finite counts as 0.
    int32_t clampedWidth(float w) const;
    void drawRatio(float ratio, int32_t width);
    void drawExtra(AtlasImage* b, int64_t v, int64_t max);
    std::shared_ptr<AtlasImage> makeExtra(const char* name);
    void placeExtra(AtlasImage& b);
    void initTextField();
    /// The progress text from the template, "{1}" standing for ratio x 100 (in floats); no
    /// template, or an empty one, leaves the text as it is.
    void showSchedule(float ratio);
    float pointerLocalX() const;
    void onSliderDown(engine::PointerEventData* e);
    void onSliderUp(engine::PointerEventData* e);
    void onSlideStep(float);
    void report(const std::vector<ProcessSliderDelegate>& natives, const SimpleComponent::ScriptList& scripts);
    void destroyMasks();
    void disposePart(std::shared_ptr<AtlasImage>& p);
    void disposeFollowEffect();
    static void addNative(std::vector<ProcessSliderDelegate>& l, const ProcessSliderDelegate& f);
    static void removeNative(std::vector<ProcessSliderDelegate>& l, const ProcessSliderDelegate& f);

    std::shared_ptr<AtlasImage> barBg, bar, secBar, aniBar, slider;
    std::shared_ptr<TextField> barTxt;
    std::shared_ptr<engine::Image> _maskImg;
    std::shared_ptr<engine::Mask> _mask;
    std::shared_ptr<engine::RectMask2D> _rectMask2D;
    int32_t _type = 1;
    int32_t _fillMethod = 0;
    int32_t _fillOrigin = 0;
    int32_t _barOffsetWidth = 0, _barOffsetHeight = 0;
    float _barOffsetPosX = 0, _barOffsetPosY = 0;
    float _sliderOffsetPosX = 0, _sliderOffsetPosY = 0;
    float _modelOffsetPosX = 0, _modelOffsetPosY = 0;
    std::shared_ptr<ModelEffImage> followEffect_;
    int64_t _minValue = 0, _maxValue = 100, _value = 0, _secondMaxValue = 100;
    std::optional<std::string> _scheduleText;
    bool _mouseEnable = true;
    bool isSliding = false;
    float startSliderPos = 0, startMousePos = 0;
    std::vector<ProcessSliderDelegate> slidingCFuns, slideEndCFuns;
    SimpleComponent::ScriptList slidingLuaFuns, slideEndLuaFuns;
};
