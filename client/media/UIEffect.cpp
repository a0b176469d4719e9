/*
 * Loads a model in two steps, first its bundle and then the instance, and drives the particles,
 * skeletal graphics and animators found in it. setFullUrl starts the load, onEffLoaded takes the
 * bundle under kHolder and asks for the model, and onAvatarLoadComplete places it, collects its
 * parts and calls the scripts. clearRes is the shared way out for a new url, a failed load,
 * dispose and the return to the pool. Because it also resets the animation name, track, loop and
 * window, scripts must choose those after the url, not before it.
 */
#include "media/UIEffect.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>

#include "core/LogManager.h"
#include "engine/Animator.h"
#include "engine/Graphic.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/UIParticle.h"
#include "luabind/Contained.h"
#include "luabind/LuaValueRef.h"
#include "resources/BundleAssetInfo.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResourceInfo.h"
#include "resources/ResourcesManager.h"
#include "script/LuaCallBack.h"
#include "ui/windows/WindowMananger.h"
#include "update/UrlManager.h"

namespace {
using engine::SceneObject;
using engine::SkeletalGraphic;
using Handler = engine::Signal<const engine::SkeletalAnimationState::Entry&>::Handler;
using EventHandler =
    engine::Signal<const engine::SkeletalAnimationState::Entry&, const engine::SkeletalEvent&>::Handler;

// Every component of kind T in the subtree, inactive objects included, in tree order.
template <class T>
std::vector<std::shared_ptr<T>> collect(SceneObject* root) {
    std::vector<std::shared_ptr<T>> out;
    // A std::function, because the lambda has to call itself by name; it visits a parent before
    // its children.
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        for (auto& c : o->getComponents<T>()) out.push_back(c);
        auto& t = o->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (auto* ch = t.getChild(i); ch && ch->sceneObject()) walk(ch->sceneObject());
    };
    if (root) walk(root);
    return out;
}

// The first object named `name` in the subtree (the root included).
engine::Transform* findBone(engine::Transform* t, const std::string& name) {
    // Lets the recursion pass a null child straight in without checking it first.
    if (!t) return nullptr;
    if (t->sceneObject() && t->sceneObject()->name() == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* hit = findBone(t->getChild(i), name)) return hit;
    return nullptr;
}

// Table and function must both match, so one function registered with two tables counts as two
// callbacks.
bool registered(const SimpleComponent::ScriptList& l, const UIEffect::LuaRefPtr& t, const UIEffect::LuaRefPtr& f) {
    for (auto& r : l)
        if (luabind::refEquals(r->table, t) && luabind::refEquals(r->fun, f)) return true;
    return false;
}

bool live(const UIEffect::LuaRefPtr& r) { return r && !r->isReleased(); }
}  // namespace

// During construction the virtual call resolves to this class's buildShowItem, even when a derived
// class is being built.
UIEffect::UIEffect(engine::SceneObject* parent) : UIComponent(parent) { buildShowItem(); }

// Gives nothing back to the loader itself; that work is in clearRes, which dispose and
// doWhenReturnPool call.
UIEffect::~UIEffect() = default;

void UIEffect::buildShowItem() {
    UIComponent::buildShowItem();
    if (content) content->setName("UIEffect");
}

// Being enabled is not enough: content must exist and be active itself before particles or
// animations are started.
bool UIEffect::widgetActive() const { return _isActive && content && content->activeSelf(); }

// ---- Loading ------------------------------------------------------------------------------

void UIEffect::setUrl(const std::string& url, const std::string& modelName) {
    setFullUrl(UrlManager::fixFileSuffix(url), modelName);
}

void UIEffect::setFullUrl(const std::string& url, const std::string& modelName) {
    // Either part missing means "show nothing": the present model is released and no load starts.
    if (url.empty() || modelName.empty()) {
        clearRes();
        return;
    }
    // Asking again for the pair already shown or loading keeps the model and its animation
    // settings; past this line both are dropped.
    if (url == _url && modelName == _modelName) return;
    clearRes();
    _url = url;
    _modelName = modelName;
    if (content) content->setName(modelName);
    // Load may call back before it returns, and a callback may drop the last outside reference.
    // This one keeps the members below valid until the method ends.
    auto keep = weak_from_this().lock();
    // Must be cleared before Load, since a callback made inside Load sets it.
    _answered = false;
    const bool taken = LoadManager::getInstance()->Load(
        LoadFileType::NEXA3D, url, DownCompleteDelegate::bind<&UIEffect::onEffLoaded>(this), std::any(), 50,
        ErrorDelegate::bind<&UIEffect::onEffLoadErr>(this), nullptr,
        static_cast<float>(LoadFileType::KEEPTIME_BUNDLEDEFAULT()), false, false, 3);
    // A url the loader refuses gets no callback: it ends as a failed load.
    if (!taken && !_answered && _url == url) {
        // Reached only if no callback has answered and _url is still this url, so a failure is not
        // handled twice and a load started meanwhile is left alone.
        onEffLoadErr(nullptr, std::any());
        return;
    }
    // A callback inside Load may have released this url or chosen another; then there is nothing
    // to warm.
    if (_url == url) warmDependencies();
}

// Requests the bundles that the model's dependencies live in, without callbacks, so nothing here
// waits for them or learns of a failure. It needs the resource info of the model's own bundle and
// quietly does nothing when that is not known.
void UIEffect::warmDependencies() {
    auto* rm = ResourcesManager::getInstance();
    BundleAssetInfo* own = rm->getBundleByUrl(_url);
    if (!own) return;
    ResourceInfo* info = own->getResInfo(_modelName, nullptr);
    if (!info) return;
    const auto deps = info->dependResInfosList();
    for (ResourceInfo* dep : deps) {
        if (!dep) continue;
        BundleAssetInfo* b = rm->getBundleByName(dep->belongBundleName);
        // The model's own bundle was already requested by setFullUrl.
        if (!b || b == own) continue;
        LoadManager::getInstance()->Load(LoadFileType::NEXA3D, b->url(), nullptr, std::any(), 50, nullptr, nullptr, 10,
                                         false, false, 3);
    }
}

void UIEffect::onEffLoadErr(LoadRequest*, const std::any&) {
    _answered = true;
    auto keep = weak_from_this().lock();
    // Empties _url as well, so the same url and model can be requested again without being taken
    // for a repeat.
    clearRes();
}

void UIEffect::onEffLoaded(LoadRequest* request, const std::any&) {
    _answered = true;
    auto keep = weak_from_this().lock();
    if (isDispose) {
        clearRes();
        return;
    }
    auto* loader = LoadManager::getInstance();
    // The reference is taken under kHolder and has to be returned under the same name, as clearRes
    // does.
    auto lp = request ? loader->getResource(request, kHolder) : loader->getResource(_url, kHolder);
    _res = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    // A resource of another type goes back here, because clearRes returns only what _res holds.
    if (lp && !_res) {
        loader->returnResource(lp, kHolder, false);
        return;
    }
    if (_res)
        _res->getGameObject(_modelName, AssetLoadAsyncCallBack::bind<&UIEffect::onAvatarLoadComplete>(this),
                            std::any(), -1, true, nullptr, "");
}

void UIEffect::onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    // The scripts called at the end may let go of this widget.
    auto keep = weak_from_this().lock();
    auto go = std::dynamic_pointer_cast<SceneObject>(obj);
    if (!engine::alive(go) || !content || isDispose) {
        // A delivered instance goes back with the bundle reference.
        if (engine::alive(go) && _res) _model = go;
        clearRes();
        return;
    }
    _model = go;
    _isLoaded = true;
    auto& t = go->transform();
    // The model joins content without keeping its world placement, then its local transform is
    // reset, so it sits at content's origin at scale 1.
    t.setParent(&content->transform(), false);
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale({1, 1, 1});
    _particleList = collect<engine::UIParticle>(go.get());
    _tarnsList = collect<SkeletalGraphic>(go.get());
    // While the widget is inactive only the handlers are attached; setEnable(true) starts the
    // particles and animations later.
    if (widgetActive()) {
        for (auto& p : _particleList) p->play();
        for (auto& g : _tarnsList) {
            g->Initialize(true);
            applyAnimation(*g);
            g->animationState().timeScale = _tarnAniTimeScale;
            // Attached after applyAnimation, so events raised while the first animation is being
            // set do not reach the scripts.
            addHandlers(*g);
            // The window is written into the track's current entry, so an animation must have been
            // set first.
            if (_tarnAniStartTime > 0 || _tarnAniEndTime > 0) applyWindow(*g);
        }
    } else {
        for (auto& g : _tarnsList) addHandlers(*g);
    }
    // The effect is decoration: its maskable graphics stop being raycast targets and so do not
    // catch pointer input.
    for (auto& g : collect<engine::Graphic>(go.get()))
        if (g->maskable()) g->raycastTarget = false;
    // Comes last so that scripts find isLoaded true and the part lists filled, and may even choose
    // a new url from the callback.
    runLoadComplete();
}

void UIEffect::clearRes() {
    _tarnAniLoop = -1;
    _tarnAniName.clear();
    _tarnAniTrackIdx = 0;
    _tarnAniStartTime = 0;
    _tarnAniEndTime = 0;
    // Hung objects belong to others and go back to their pool before the model whose bones carry
    // them is handed over.
    removeAllWidgets();
    // The pointer may be null, so each loader call below is guarded while the widget's own state
    // is cleared regardless.
    auto* loader = engine::Singletons::peek<LoadManager>();
    if (_res) {
        // The cached animators belong to the model being released; the next call to animators()
        // collects them anew.
        _animatorList.reset();
        for (auto it = _particleList.rbegin(); it != _particleList.rend(); ++it)
            if (*it && !(*it)->isDestroyed()) (*it)->stop();
        _particleList.clear();
        for (auto& g : _tarnsList) {
            if (!g || g->isDestroyed()) continue;
            // The instance goes back to the loader, so this widget's speed and handlers must not
            // stay on it. The stored _tarnAniTimeScale is kept for the next model.
            g->animationState().timeScale = 1;
            removeHandlers(*g);
        }
        _tarnsList.clear();
        // Moved into locals first, so a nested clearRes finds _res empty and cannot return the
        // bundle twice.
        auto res = std::move(_res);
        _res.reset();
        auto model = std::move(_model);
        _model.reset();
        if (loader) {
            if (_modelName.empty()) {
                loader->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, false);
            } else {
                // Withdraws a model request that may still be pending, so it cannot deliver to a
                // widget that has moved on.
                res->removeLoadAssetCallFun(_modelName, AssetLoadAsyncCallBack::bind<&UIEffect::onAvatarLoadComplete>(this));
                loader->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, _modelName, model, false);
            }
        }
        // Cleared only now, since the calls above need the name to identify the instance.
        _modelName.clear();
    }
    _isLoaded = false;
    if (!_url.empty()) {
        // Cancels a bundle load still under way; it needs _url, which is therefore emptied
        // afterwards.
        if (loader) loader->removeLoad(_url, DownCompleteDelegate::bind<&UIEffect::onEffLoaded>(this));
        _url.clear();
    }
}

// ---- Particles, animators and hung objects ------------------------------------------------

void UIEffect::Play() {
    if (!widgetActive()) return;
    for (auto& p : _particleList) p->play();
}

void UIEffect::Pause() {
    for (auto& p : _particleList) p->pause();
}

void UIEffect::Stop() {
    for (auto& p : _particleList) p->stop();
}

void UIEffect::setParticleSca(float s) {
    _particleSca = s;
    for (auto& p : _particleList) p->scale = s;
}

void UIEffect::setParticleSca3D(float x, float y, float z) {
    for (auto& p : _particleList) p->scale3D = {x, y, z};
}

void UIEffect::setEnable(bool value) {
    if (value == _isActive) return;
    UIComponent::setEnable(value);
    // Disabling only stops the particles here, while enabling goes on to restart the skeletal
    // animation from the stored settings.
    for (auto& p : _particleList) value ? p->play() : p->stop();
    if (!value) return;
    for (auto& g : _tarnsList) {
        g->Initialize(true);
        g->animationState().timeScale = _tarnAniTimeScale;
        applyAnimation(*g);
    }
}

const std::vector<std::shared_ptr<engine::Animator>>& UIEffect::animators() {
    // Collected on first use and then cached. setAct checks _model beforehand, otherwise an empty
    // list would be cached before the model arrives.
    if (!_animatorList)
        _animatorList = std::make_unique<std::vector<std::shared_ptr<engine::Animator>>>(
            collect<engine::Animator>(_model.get()));
    return *_animatorList;
}

void UIEffect::setAct(int32_t act) {
    if (!_model) return;
    for (auto& a : animators()) a->setInteger("action", act);
}

void UIEffect::hangeWidgets(const std::string& hangeBone, const std::shared_ptr<SceneObject>& obj) {
    if (!obj || !_model || !content) return;
    // An object already hung stays where it is, even if another bone is named; remove it first to
    // move it.
    if (std::find(_hangeWightsList.begin(), _hangeWightsList.end(), obj) != _hangeWightsList.end()) return;
    _hangeWightsList.push_back(obj);
    // No bone name means content itself. The search also starts at content, so it covers the whole
    // model below it.
    engine::Transform* target = hangeBone.empty() ? &content->transform() : findBone(&content->transform(), hangeBone);
    if (!target) return;
    const auto scale = obj->transform().localScale();
    obj->transform().setParent(target, false);
    obj->transform().setLocalScale(scale);
}

void UIEffect::removeWidgets(const std::shared_ptr<SceneObject>& obj) {
    auto it = std::find(_hangeWightsList.begin(), _hangeWightsList.end(), obj);
    // Objects not hung here are ignored, so a stray call cannot send someone else's object to the
    // pool.
    if (it == _hangeWightsList.end()) return;
    _hangeWightsList.erase(it);
    if (!engine::alive(obj)) return;
    obj->transform().setParent(nullptr, false);
    WindowMananger::returnToPool(&obj->transform());
}

void UIEffect::removeAllWidgets() {
    while (!_hangeWightsList.empty()) {
        auto obj = _hangeWightsList.back();
        // Taken off the list before it is returned, so a nested call does not meet it again.
        _hangeWightsList.pop_back();
        if (engine::alive(obj)) WindowMananger::returnToPool(&obj->transform());
    }
}

// ---- Skeletal animation -------------------------------------------------------------------

void UIEffect::applyAnimation(SkeletalGraphic& g) {
    const std::string& name = _tarnAniName.empty() ? g.startingAnimation : _tarnAniName;
    // -1 means no choice was made, 0 once, 1 looping. With an empty name and -1, a graphic
    // starting with a looping "idle" plays "idle" looped; with 0 it plays once.
    const bool loop = _tarnAniLoop == -1 ? g.startingLoop : _tarnAniLoop == 1;
    g.animationState().setAnimation(_tarnAniTrackIdx, name, loop);
}

void UIEffect::applyWindow(SkeletalGraphic& g) {
    auto e = g.animationState().getCurrent(_tarnAniTrackIdx);
    // The track may have nothing playing.
    if (!e) return;
    if (_tarnAniStartTime > 0) e->animationStart = _tarnAniStartTime;
    if (_tarnAniEndTime > 0) e->animationEnd = _tarnAniEndTime;
}

void UIEffect::addHandlers(SkeletalGraphic& g) {
    auto& s = g.animationState();
    s.start.add(Handler::bind<&UIEffect::onTarnStart>(this));
    s.interrupt.add(Handler::bind<&UIEffect::onTarnInterrupt>(this));
    s.end.add(Handler::bind<&UIEffect::onTarnEnd>(this));
    s.complete.add(Handler::bind<&UIEffect::onTarnComplete>(this));
    s.event.add(EventHandler::bind<&UIEffect::onTarnEvent>(this));
}

void UIEffect::removeHandlers(SkeletalGraphic& g) {
    // Has to mirror addHandlers signal for signal: a handler left behind would still point at this
    // widget after it is gone.
    auto& s = g.animationState();
    s.start.remove(Handler::bind<&UIEffect::onTarnStart>(this));
    s.interrupt.remove(Handler::bind<&UIEffect::onTarnInterrupt>(this));
    s.end.remove(Handler::bind<&UIEffect::onTarnEnd>(this));
    s.complete.remove(Handler::bind<&UIEffect::onTarnComplete>(this));
    s.event.remove(EventHandler::bind<&UIEffect::onTarnEvent>(this));
}

float UIEffect::timeScaleOf(float timeScale) const {
    // Not below 0 (frozen); NaN is no speed and leaves the present one.
    return engine::safe::clampOr(timeScale, 0.0f, std::numeric_limits<float>::max(), _tarnAniTimeScale);
}

void UIEffect::setTarnAniSpd(float timeScale) {
    _tarnAniTimeScale = timeScaleOf(timeScale);
    for (auto& g : _tarnsList) g->animationState().timeScale = _tarnAniTimeScale;
}

void UIEffect::setTarnAniState(int32_t trackIdx, const std::string& aniName) {
    _tarnAniTrackIdx = trackIdx;
    _tarnAniName = aniName;
    // This short form returns looping to the graphic's own setting and leaves the speed alone,
    // unlike the longer overload.
    _tarnAniLoop = -1;
    for (auto& g : _tarnsList) applyAnimation(*g);
}

void UIEffect::setTarnAniState(int32_t trackIdx, const std::string& aniName, bool loop, float timeScale) {
    _tarnAniTrackIdx = trackIdx;
    _tarnAniName = aniName;
    _tarnAniLoop = loop ? 1 : 0;
    _tarnAniTimeScale = timeScaleOf(timeScale);
    for (auto& g : _tarnsList) {
        g->Initialize(true);
        applyAnimation(*g);
        g->animationState().timeScale = _tarnAniTimeScale;
    }
}

void UIEffect::setTarnAniTime(float startTime, float endTime) {
    // Negative and NaN times become 0, which means "leave that bound alone". For example (-1, 2)
    // is stored as 0 and 2, and applyWindow then changes only the end.
    _tarnAniStartTime = startTime > 0 ? startTime : 0;
    _tarnAniEndTime = endTime > 0 ? endTime : 0;
    if (_tarnAniStartTime <= 0 && _tarnAniEndTime <= 0) return;
    for (auto& g : _tarnsList) applyWindow(*g);
}

void UIEffect::setTarnFlip(bool flipX, bool flipY) {
    for (auto& g : _tarnsList) {
        g->initialFlipX = flipX;
        g->initialFlipY = flipY;
    }
}

// ---- Script callbacks ---------------------------------------------------------------------

void UIEffect::addLuaLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f) {
    if (!live(t) || !live(f) || registered(loadCompleteLuaList, t, f)) return;
    auto rec = LuaCallBack::getObject();
    rec->table = t;
    rec->fun = f;
    loadCompleteLuaList.push_back(rec);
    // A script that registers after the model arrived is called at once, so it need not care about
    // the order. It stays listed for later models too.
    if (!_isLoaded) return;
    luabind::contained("UIEffect load callback", [&] { f->call(t.get(), std::any()); });
}

void UIEffect::removeLuaLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f) {
    SimpleComponent::removeScript(loadCompleteLuaList, t, f);
}

void UIEffect::addLuaTarnAniEvtFun(const LuaRefPtr& t, const LuaRefPtr& f) {
    // Unlike the load callback, nothing is replayed: only events raised from now on are delivered.
    if (!live(t) || !live(f) || registered(tarnAniEvtLuaList, t, f)) return;
    auto rec = LuaCallBack::getObject();
    rec->table = t;
    rec->fun = f;
    tarnAniEvtLuaList.push_back(rec);
}

void UIEffect::removeLuaTarnAniEvtFun(const LuaRefPtr& t, const LuaRefPtr& f) {
    SimpleComponent::removeScript(tarnAniEvtLuaList, t, f);
}

void UIEffect::runLoadComplete() {
    // Iterates over a copy, because a callback may add or remove registrations. Each pair is
    // tested again just before its call, since an earlier callback may have released it.
    const auto scripts = loadCompleteLuaList;
    for (auto& r : scripts) {
        if (!live(r->table) || !live(r->fun)) continue;
        luabind::contained("UIEffect load callback", [&] { r->fun->call(r->table.get(), std::any()); });
    }
}

void UIEffect::raiseTarn(int32_t type, const Entry& e, const engine::SkeletalEvent* ev) {
    if (!e) return;
    const auto scripts = tarnAniEvtLuaList;
    for (auto& r : scripts) {
        if (!live(r->table) || !live(r->fun)) continue;
        // Only this reference type offers the invoke with several arguments used below; others are
        // skipped.
        auto* f = dynamic_cast<luabind::LuaValueRef*>(r->fun.get());
        if (!f) continue;
        luabind::contained("UIEffect animation callback", [&] {
            // Only Event carries a name and time. The end of a non-looping "idle" on track 0 sends
            // type 2, "idle", 0, false, no name and 0.
            f->invoke(r->table, type, e->animationName, e->trackIndex, e->loop,
                      ev ? std::optional<std::string>(ev->name) : std::nullopt, ev ? ev->time : 0.0f);
        });
    }
}

// ---- Lifecycle ----------------------------------------------------------------------------

void UIEffect::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    // Runs before the base class is disposed, while content and what hangs below it are still in
    // place.
    clearRes();
    UIComponent::dispose();
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    LuaCallBack::returnObjects(&tarnAniEvtLuaList);
}

void UIEffect::doWhenReturnPool() {
    // Guards against a second return, which would otherwise hand the records back again.
    if (_isReturnToPool) return;
    UIComponent::doWhenReturnPool();
    if (content) content->setName("UIEffect");
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    LuaCallBack::returnObjects(&tarnAniEvtLuaList);
    clearRes();
}
