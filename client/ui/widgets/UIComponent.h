#pragma once
// The base of pooled widgets: a display object with a size, a pivot, a colour remembered
// for gray mode, a tween flag and the pooling interface, linked to its content object by a
// PoolConnect.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/EventSystem.h"
#include "ui/widgets/DisplayObject.h"
#include "ui/widgets/IPoolable.h"
#include "ui/widgets/PoolConnect.h"
#include "ui/widgets/UIUtils.h"

class SimpleComponent;

class UIComponent : public DisplayObject, public IPoolable {
public:
    explicit UIComponent(engine::SceneObject* parent);

    /// Makes a widget and lets its content object keep it (the pool link's holder).
    template <class T, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        auto w = std::make_shared<T>(std::forward<A>(args)...);
        if (w->pc) w->pc->holder = w;
        return w;
    }

    void buildShowItem() override;
    void setParent(engine::SceneObject* parent) override;
    void dispose() override;

    virtual void SetDimensions(int32_t w, int32_t h);
    virtual int32_t width() { return _w; }
    virtual int32_t height() { return _h; }
    std::string getPoolType() override { return {}; }
    void doWhenReturnPool() override;
    void doWhenGetOutPool() override;
    /// Ignores values that are no pivot code (0..8).
    virtual void setPivotValue(int32_t v);
    virtual UIUtils::Pivot pivot() const { return _pivot; }
    virtual void setPivot(UIUtils::Pivot p);
    virtual void clearTween();
    virtual void setGray(bool bGray);
    virtual bool gray() const { return isGray; }
    virtual engine::Color color() const { return _color; }
    virtual void setColorValue(const engine::Color& c);
    /// Channels in 0..255.
    virtual void setColor(float r, float g, float b, float a);
    void setAlpha(float) override {}
    virtual void callUIItemMouseDown(engine::PointerEventData*) {}
    virtual void callUIItemMouseUp(engine::PointerEventData*) {}
    virtual void callUIItemClick(engine::PointerEventData*) {}
    virtual int32_t addAlphaTween(float time, float delay, float alphaChangeValue, bool bChangeStart, float offect);

    void setReturnTime() final;
    bool checkGetInternval() const final;
    bool isPoolDispose() const final { return isDispose; }
    bool isReturnToPool() const final { return _isReturnToPool; }
    bool isTweenState() const final { return _isTweenState; }
    void setTweenState(bool on) final { _isTweenState = on; }
    bool checkTweenState() const { return _isTweenState; }
    void setIsPool(bool val);
    bool isPool() const { return _isPool; }
    engine::Color oldColorValue() const { return oldColor; }

    std::shared_ptr<PoolConnect> pc;

protected:
    /// Queues the alpha step on each part that exists; answers how many got one.
    static int32_t addAlphaTweens(std::initializer_list<SimpleComponent*> parts, float time, float delay,
                                  float alphaChangeValue, bool bChangeStart, float offect);

    UIUtils::Pivot _pivot = UIUtils::Center;
    engine::Color oldColor;
    engine::Color _color;
    int32_t _w = 0, _h = 0;
    bool _isPool = true;
    bool _isReturnToPool = false;
    bool _isTweenState = false;
    bool isGray = false;
    float returnTime = 0;
};
