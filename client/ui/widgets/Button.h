/*
 * Declares a widget that owns its two parts and gives callers one surface over both. Click, down
 * and up listeners are not stored in the button: they are added to and removed from the background
 * directly, so whatever clears the background's listeners clears the button's. These inline calls
 * use bg unchecked and so need a button whose content was built. After dispose the parts are still
 * there, and the calls still reach them.
 */
#pragma once
// The push button: an atlas-image background that takes all pointer input, a centred caption,
// a style (background sprites and caption colour), a timed disable that counts down in the
// caption, and the background's pressed sprite while held.
#include <memory>
#include <string>

#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UIComponent.h"

class Button : public UIComponent {
public:
    static constexpr const char* kPoolType = "Button";
    using VoidDelegatData = UIEventListener::VoidDelegatData;
    using LuaRefPtr = SimpleComponent::LuaRefPtr;

    explicit Button(engine::SceneObject* parent);

    void buildShowItem() override;
    std::string name() const override;
    void setName(const std::string& n) override;
    void dispose() override;
    void setEnable(bool value) override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    void setAlpha(float a) override;
    void SetDimensions(int32_t w, int32_t h) override;
    int32_t width() override;
    int32_t height() override;
    void setGray(bool bGray) override;
    void setColorValue(const engine::Color& c) override;
    void callUIItemMouseDown(engine::PointerEventData* e) override;
    void callUIItemMouseUp(engine::PointerEventData* e) override;
    void callUIItemClick(engine::PointerEventData* e) override;
    int32_t addAlphaTween(float time, float delay, float alphaChangeValue, bool bChangeStart, float offect) override;

    void setStyle(int32_t style);
    int32_t style() const { return _style; }
    const std::string& label() const { return _label; }
    void setLabel(const std::string& l);
    void setText(const std::string& l) { setLabel(l); }
    void setLangValue(int32_t id);
    // Both pointers stay owned by the button. initTextField can replace the text field when the
    // button leaves the pool, so a caller should not keep this one across a return.
    TextField* txt() const { return textField.get(); }
    AtlasImage* background() const { return bg.get(); }
    int32_t fontSize() const { return _fontSize; }
    void setFontSize(int32_t s);
    // Switches the pointer input only; setBtnEnable also greys the button to match.
    void setMouseEnable(bool on);
    bool btnEnable() const { return _btnEnable; }
    void setBtnEnable(bool on);
    /// Disables the button for `t` seconds, counting down in the caption.
    void setDisableTime(float t);
    void setClickScale(bool on);
    void setClickSound(const std::string& s);
    void setBgScale(float x, float y, float z);
    void addClickFuntion(const VoidDelegatData& h) { bg->addClickFuntion(h); }
    void addClickFuntion(const LuaRefPtr& t, const LuaRefPtr& f) { bg->addClickFuntion(t, f); }
    void removeClickFuntion(const VoidDelegatData& h) { bg->removeClickFuntion(h); }
    void removeClickFuntion(const LuaRefPtr& t, const LuaRefPtr& f) { bg->removeClickFuntion(t, f); }
    void addMousDownFuntion(const LuaRefPtr& t, const LuaRefPtr& f) { bg->addMousDownFuntion(t, f); }
    void removeMouseDownFuntion(const LuaRefPtr& t, const LuaRefPtr& f) { bg->removeMouseDownFuntion(t, f); }
    void addMouseUpFuntion(const LuaRefPtr& t, const LuaRefPtr& f) { bg->addMouseUpFuntion(t, f); }
    void removeMouseUpFuntion(const LuaRefPtr& t, const LuaRefPtr& f) { bg->removeMouseUpFuntion(t, f); }
    void clearListener();
    bool counting() const { return startDisTime >= 0; }

private:
    void initTextField();
    void updateBackground();
    void tick(float);
    void stopCountdown();
    void restBackground();

    std::shared_ptr<AtlasImage> bg;
    std::shared_ptr<TextField> textField;
    int32_t _style = 1;
    // The last value given to setMouseEnable, which skips equal values. It starts as true to match
    // the background, whose input buildShowItem turns on.
    bool _btnEnable = true;
    std::string _label;
    int32_t _fontSize = 34;
    // The start of the countdown on the realtime clock. Below zero means that none is running,
    // which both counting() and setDisableTime rely on, so stopCountdown sets it back to -1.
    float startDisTime = -1;
    float disLen = 0;
    // The scale restBackground gives the background, kept here so that it can be put back after
    // the background's own scale has changed.
    engine::Vector3 _bgScale{1, 1, 1};
};
