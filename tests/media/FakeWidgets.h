/*
 * Lets tween code run on plain structs instead of real widgets. The constructor fills TweenUtil's
 * shared widget link with callbacks, and these cast the opaque UIComponent, SimpleComponent and
 * DisplayObject references back to FakeWidget. Such pointers are only handles: calling a real
 * widget method on one would be invalid.
 */
#pragma once
// Stand-in widgets for the tween engine's widget link: a widget per content object with an
// alpha, a tweening flag, a pool flag and, for composites, a number of parts it fades itself.
#include <map>
#include <memory>
#include <string>

#include "engine/SceneObject.h"
#include "media/TweenUtil.h"

struct FakeWidget {
    std::shared_ptr<engine::SceneObject> content;
    float alpha = 1;
    bool tweenState = false;
    bool isPool = true;
    bool simple = true;
    // What addAlphaTween returns for this widget; partTweens counts how often it was called.
    int parts = 0;
    int partTweens = 0;
};

class FakeWidgets {
public:
    FakeWidgets() {
        auto& l = TweenUtil::widgetLink();
        // Captures this, so the link must not be used after this object is gone; the destructor
        // resets it for that reason.
        l.poolLink = [this](engine::SceneObject& o) {
            TweenUtil::WidgetLink::Pool p;
            auto it = byObject_.find(&o);
            if (it == byObject_.end()) return p;
            FakeWidget* w = it->second.get();
            p.target = reinterpret_cast<UIComponent*>(w);
            p.simple = w->simple ? reinterpret_cast<SimpleComponent*>(w) : nullptr;
            p.isPool = w->isPool;
            return p;
        };
        l.asComponent = [](SimpleComponent& c) { return reinterpret_cast<UIComponent*>(&c); };
        l.content = [](SimpleComponent& c) { return of(c).content.get(); };
        l.displayContent = [](DisplayObject& d) { return reinterpret_cast<FakeWidget*>(&d)->content.get(); };
        l.alpha = [](SimpleComponent& c) { return of(c).alpha; };
        l.setAlpha = [](UIComponent& c, float a) { reinterpret_cast<FakeWidget*>(&c)->alpha = a; };
        l.setTweenState = [](UIComponent& c, bool on) { reinterpret_cast<FakeWidget*>(&c)->tweenState = on; };
        l.addAlphaTween = [](UIComponent& c, float, float, float, bool, float) {
            auto* w = reinterpret_cast<FakeWidget*>(&c);
            ++w->partTweens;
            return w->parts;
        };
    }
    ~FakeWidgets() { TweenUtil::widgetLink() = {}; }

    // The returned reference stays valid while this object lives: the map owns each widget through
    // a pointer, so growth doesn't move it. The widget's own share of its content keeps the map
    // key from dangling.
    FakeWidget& make(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto w = std::make_unique<FakeWidget>();
        w->content = engine::SceneObject::create(name, parent);
        auto* raw = w.get();
        byObject_[w->content.get()] = std::move(w);
        return *raw;
    }
    static SimpleComponent* simple(FakeWidget& w) { return reinterpret_cast<SimpleComponent*>(&w); }
    static DisplayObject* display(FakeWidget& w) { return reinterpret_cast<DisplayObject*>(&w); }

private:
    static FakeWidget& of(SimpleComponent& c) { return *reinterpret_cast<FakeWidget*>(&c); }
    std::map<engine::SceneObject*, std::unique_ptr<FakeWidget>> byObject_;
};
