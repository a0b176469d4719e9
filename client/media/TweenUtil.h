#pragma once
// The framework's tween engine: moves, turns, scales and fades scene objects and widgets on
// real time. One record per driven transform, its steps timed from the record's creation;
// the whole engine advances once after every frame and runs completion callbacks after the
// pass (script callback before native callback, records in creation order).
//
// Widgets are reached through WidgetLink, which the widget layer installs: the pool link of
// an object, a widget's alpha, content object, tweening flag and its own alpha steps.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/SceneObject.h"
#include "media/TweenStateStruct.h"
#include "media/TweenStruct.h"

class SimpleComponent;
class UIComponent;
class DisplayObject;

class TweenUtil {
public:
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using V3 = std::optional<engine::Vector3>;
    using Q = std::optional<engine::Quaternion>;

    /// The widget layer's answers; every hook may be empty (no widgets then).
    struct WidgetLink {
        /// The object's pool link: the widget (null when none), the same widget as a
        /// SimpleComponent when it is one, and whether the pool manages it.
        struct Pool {
            UIComponent* target = nullptr;
            SimpleComponent* simple = nullptr;
            bool isPool = false;
        };
        std::function<Pool(engine::SceneObject&)> poolLink;
        std::function<UIComponent*(SimpleComponent&)> asComponent;
        std::function<engine::SceneObject*(SimpleComponent&)> content;
        std::function<engine::SceneObject*(DisplayObject&)> displayContent;
        std::function<float(SimpleComponent&)> alpha;
        std::function<void(UIComponent&, float)> setAlpha;
        std::function<void(UIComponent&, bool)> setTweenState;
        /// A composite widget's alpha steps of its parts; answers how many (the base 0).
        std::function<int(UIComponent&, float time, float delay, float change, bool changeStart, float offect)>
            addAlphaTween;
    };
    static WidgetLink& widgetLink();

    static TweenUtil* getInstance();

    // Position, rotation and scale steps (script forms: the object becomes the record's content).
    void addTween(engine::SceneObject* go, float time, float delay, V3 targetPos, Q targetRot, V3 targetScale,
                  Ref table, Ref fun, float offect = 0, bool delayShow = false, float callParam = 0);
    void addTween(engine::SceneObject* go, engine::Transform* tf, float time, float delay, V3 targetPos,
                  Q targetRot, V3 targetScale, Ref table, Ref fun, float offect, bool delayShow, float callParam);
    void addTfTween(engine::Transform* tf, float time, float delay, V3 targetPos, Q targetRot, V3 targetScale,
                    Ref table, Ref fun, float offect = 0, bool delayShow = false, float callParam = 0);
    // Native forms.
    void addTween(engine::SceneObject* go, float time, float delay, V3 targetPos, Q targetRot, V3 targetScale,
                  const TweenCallback& callFun, float offect = 0, bool delayShow = false);
    void addTfTween(engine::Transform* tf, float time, float delay, V3 targetPos, Q targetRot, V3 targetScale,
                    const TweenCallback& callFun, float offect = 0, bool delayShow = false);
    void addTfTween(engine::Transform* tf, float time, float delay, V3 startPos, V3 targetPos, Q targetRot,
                    V3 startScale, V3 targetScale, const TweenCallback& callFun, float offect, bool delayShow);

    // Alpha steps.
    void addTweenTargetAlpha(engine::SceneObject* go, float time, float delay, float alphaChangeValue,
                             bool bChangeStart, Ref table = nullptr, Ref fun = nullptr, float offect = 0,
                             bool delayShow = false, float callParam = 0);
    void addTweenTargetAlpha(engine::Transform* tf, float time, float delay, float alphaChangeValue,
                             bool bChangeStart, Ref table, Ref fun, float offect, bool delayShow, float callParam);
    void addTweenTargetAlpha(SimpleComponent* component, float time, float delay, float alphaChangeValue,
                             bool bChangeStart, float offect = 0);
    /// Alpha steps for the widgets under the transform; answers how many were given one.
    int addTfTweenAlpha(engine::Transform* tf, float time, float delay, float alphaChangeValue, bool bChangeStart,
                        float offect);

    void stop(engine::Transform* tf, bool bResetAlpha = false);
    void stop(engine::SceneObject* go, bool bResetAlpha = false);
    void stop(DisplayObject* obj, bool bResetAlpha = false);
    void stopAlphaTween(engine::Transform* tf, bool bResetAlpha);
    void dispose();

    /// The pass after every frame (the argument is not used).
    static void onEnterFrame(float deltaTime);
    /// Passes run since start-up.
    static int& frames();

    // Internals, readable by tests and by the widget layer.
    int getTweenStruct(engine::Transform* tf);
    int getTweenStruct(engine::SceneObject* go);
    const std::vector<TweenStruct*>& list() const { return list_; }
    size_t idleRecords() const { return idleTweenStructList_.size(); }
    size_t idleSteps() const { return idleTweenStateStructList_.size(); }
    bool tweening() const { return _bTweening; }

    ~TweenUtil();

    /// k(b) = u^2 ((o + 1) u + o) + 1 with u = b - 1.
    static float backOut(float b, float offect);

private:
    void enterFrame();
    TweenStruct* getIdleTweenStruct();
    TweenStateStruct* getIdleTweenStateStruct();
    void returnTweenStruct(TweenStruct* ttd, bool bResetAlpha);
    void returnTweenStateStruct(TweenStateStruct* s);
    /// The record of the transform, made (and appended) when there is none.
    TweenStruct* recordFor(engine::Transform* tf, const std::shared_ptr<engine::SceneObject>& content,
                           bool raiseFlag);
    void queue(engine::Transform* tf, const std::shared_ptr<engine::SceneObject>& content, float time, float delay,
               V3 startPos, V3 targetPos, Q targetRot, V3 startScale, V3 targetScale, Ref table, Ref fun,
               const TweenCallback& callFun, float offect, bool delayShow, float callParam);
    void alphaOnTransform(engine::Transform* tf, const std::shared_ptr<engine::SceneObject>& content, float time,
                          float delay, float alphaChangeValue, bool bChangeStart, Ref table, Ref fun, float offect,
                          bool delayShow, float callParam);
    void removeRecord(int index, bool bResetAlpha);
    static void callScript(const Ref& table, const Ref& fun, float callParam);

    bool _bTweening = false;
    std::vector<TweenStateStruct*> completeTweenStateList_;
    // Storage in blocks of kBlock, so the steps a pass walks sit close together.
    static constexpr size_t kBlock = 64;
    std::vector<std::unique_ptr<TweenStateStruct[]>> stepBlocks_;
    std::vector<std::unique_ptr<TweenStruct[]>> recordBlocks_;
    size_t stepsMade_ = 0, recordsMade_ = 0;
    std::vector<TweenStateStruct*> idleTweenStateStructList_;
    std::vector<TweenStruct*> idleTweenStructList_;
    std::vector<TweenStruct*> list_;
};
