#pragma once
// A widget with one graphic and pointer input: click, press-down and release handlers, each
// as native handlers and script (table, function) pairs, a press scale, a click sound, an
// alpha and a colour text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "script/LuaCallBack.h"
#include "ui/widgets/UIComponent.h"
#include "ui/widgets/UIEventListener.h"

class SimpleComponent : public UIComponent {
public:
    using VoidDelegatData = UIEventListener::VoidDelegatData;
    using LuaRefPtr = std::shared_ptr<luabind::LuaRef>;
    using ScriptList = std::vector<std::shared_ptr<LuaCallBack>>;

    explicit SimpleComponent(engine::SceneObject* parent);

    void dispose() override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    void setAlpha(float a) override { setAlphaValue(a); }
    void SetDimensions(int32_t w, int32_t h) override;
    int32_t width() override;
    int32_t height() override;
    void setGray(bool bGray) override;
    engine::Color color() const override { return _color; }
    void setColorValue(const engine::Color& c) override;
    void callUIItemMouseDown(engine::PointerEventData* e) override;
    void callUIItemMouseUp(engine::PointerEventData* e) override;
    void callUIItemClick(engine::PointerEventData* e) override;

    virtual float alpha() const { return _alpha; }
    virtual void setAlphaValue(float a);
    virtual void checkListener(bool bForce);
    virtual void onMouseClickFun(engine::PointerEventData* e);
    virtual void onMouseDownFun(engine::PointerEventData* e);
    virtual void onMouseUpFun(engine::PointerEventData* e);
    virtual void onPress(engine::PointerEventData* e, bool state);
    virtual void clearListener();
    virtual std::string colorStr();
    virtual void setColorStr(const std::string& s);

    void addClickFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void addMouseUpFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void addMousDownFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void addClickFuntion(const VoidDelegatData& handler);
    void addMouseUpFuntion(const VoidDelegatData& handler);
    void addMouseDownFuntion(const VoidDelegatData& handler);
    void removeClickFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeMouseUpFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeMouseDownFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeClickFuntion(const VoidDelegatData& handler);
    void removeMouseUpFuntion(const VoidDelegatData& handler);
    void removeMouseDownFuntion(const VoidDelegatData& handler);

    engine::Graphic* component() const { return _component.get(); }
    UIEventListener* eventListener() const { return listener.get(); }
    bool mouseEnable() const { return _mouseEnable; }
    void setMouseEnable(bool on);
    const std::string& clickSound() const { return _clickSound; }
    void setClickSound(const std::string& s) { _clickSound = s; }
    bool maskable() const { return _maskable; }
    void setMaskable(bool on);
    float scaX() const;
    float scaY() const;
    /// Handlers listed (native and script) of the click, release and press-down lists.
    size_t clickHandlerCount() const { return list.size() + luaList.size(); }
    size_t mouseUpHandlerCount() const { return mouseUpList.size() + mouseUpLuaList.size(); }
    size_t mouseDownHandlerCount() const { return mouseDownList.size() + mouseDownLuaList.size(); }

    bool clickScale = true;
    float clickScaleVal = 0.1f;

    /// Adds a script pair unless both are listed already; the record comes from its pool.
    static bool addScript(ScriptList& l, const LuaRefPtr& table, const LuaRefPtr& fun);
    /// Removes the first equal pair and gives its record back to the pool.
    static bool removeScript(ScriptList& l, const LuaRefPtr& table, const LuaRefPtr& fun);

protected:
    static bool addNative(std::vector<VoidDelegatData>& l, const VoidDelegatData& h);
    static bool removeNative(std::vector<VoidDelegatData>& l, const VoidDelegatData& h);
    /// Native handlers with the event, then script handlers as fun(table, arg).
    static void callAll(std::string_view place, const std::vector<VoidDelegatData>& natives,
                        const ScriptList& scripts, engine::PointerEventData* e, const std::any& arg);
    /// Gets or adds the relay with its press callback on this widget, and enables it.
    void attachRelay();

    std::shared_ptr<engine::Graphic> _component;
    std::shared_ptr<UIEventListener> listener;
    std::vector<VoidDelegatData> list, mouseDownList, mouseUpList;
    ScriptList luaList, mouseDownLuaList, mouseUpLuaList;
    std::string _colorStr;
    bool _hasColorStr = false;
    float _alpha = 1;
    bool _mouseEnable = true;
    std::string _clickSound = "ui_click_01";
    bool _maskable = true;
};
