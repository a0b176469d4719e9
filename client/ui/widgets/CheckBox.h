#pragma once
// The two-state toggle: a box sprite (the style's first sprite when clear, its second when
// selected) and a label beside, left of or below it. A click on the box or the label toggles
// the state and reports it to one native and one script callback.
#include <memory>
#include <string>

#include "engine/Delegate.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UIComponent.h"

class CheckBox : public UIComponent {
public:
    static constexpr const char* kPoolType = "CheckBox";
    using CheckBoxChange = engine::Delegate<void(bool)>;
    using LuaRefPtr = SimpleComponent::LuaRefPtr;

    explicit CheckBox(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    void setAlpha(float a) override;
    void SetDimensions(int32_t w, int32_t h) override;
    void setGray(bool bGray) override;
    void setColorValue(const engine::Color& c) override;
    void callUIItemClick(engine::PointerEventData* e) override;
    int32_t addAlphaTween(float time, float delay, float alphaChangeValue, bool bChangeStart, float offect) override;

    bool selected() const { return _selected; }
    void setSelected(bool on);
    bool canSelected() const { return _canSelected; }
    void setCanSelected(bool on) { _canSelected = on; }
    void setStyle(int32_t style);
    int32_t style() const { return _style; }
    const std::string& label() const { return _label; }
    void setLabel(const std::string& l);
    void setText(const std::string& l) { setLabel(l); }
    void setLangValue(int32_t id);
    TextField* txt() const { return textField.get(); }
    AtlasImage* boxImage() const { return box.get(); }
    void setTextField(bool show);
    void setDir(int32_t dir);
    void setBoxEnable(bool on);
    void addBoxChange(const CheckBoxChange& fn) { _changeFun = fn; }
    void addBoxChange(const LuaRefPtr& table, const LuaRefPtr& fun);
    void clearListener();

private:
    void initTextField();
    void initShow();
    void onBoxClick(engine::PointerEventData* e);

    std::shared_ptr<TextField> textField;
    std::shared_ptr<AtlasImage> box;
    int32_t _style = 2;
    std::string _label;
    bool _selected = false;
    bool _canSelected = true;
    CheckBoxChange _changeFun;
    LuaRefPtr _changeTable, _changeLuaFun;
};
