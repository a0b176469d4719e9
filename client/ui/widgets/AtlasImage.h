#pragma once
// The widget that shows one sprite of a sprite atlas. The atlas bundle ("/uiatlas/<name>.ab")
// comes through the loader and is held under "AtlasImage" while one of its sprites shows;
// another sprite of the same atlas needs no load. The content object is visible exactly when
// the widget is enabled and an atlas is held.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Image.h"
#include "ui/widgets/DelegateList.h"
#include "resources/Requester.h"
#include "ui/widgets/MirrorEffect.h"
#include "ui/widgets/SimpleComponent.h"

class AtlasLoadParam;
class UIMirrorReflection;
class LoadRequest;

class AtlasImage : public SimpleComponent {
public:
    using LoadCallback = engine::Delegate<void()>;
    static constexpr const char* kPoolType = "AtlasImage";
    static constexpr const char* kHolder = "AtlasImage";

    explicit AtlasImage(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void setEnable(bool value) override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    void onPress(engine::PointerEventData* e, bool state) override;

    void setAltas(const std::string& atlas, const std::string& spiteName) { setAltas(atlas, spiteName, 99); }
    void setAltas(const std::string& atlas, const std::string& spiteName, int32_t priority);
    void setDefault(const std::string& defaultAtlas, const std::string& defaultSpiteName);
    void resetSize();
    void clearAtlas();
    const std::string& atlas() const { return _atlas; }
    const std::string& spiteName() const { return _spiteName; }
    bool bLoadedState() const { return _bLoadedState; }
    int32_t type() const { return _type; }
    void setType(int32_t t);
    void setTypeValue(int32_t t);
    int32_t fillMethod() const { return _fillMethod; }
    void setFillMethod(int32_t m);
    void setFillMethodValue(int32_t m);
    int32_t fillOrigin() const { return _fillOrigin; }
    void setFillOrigin(int32_t o);
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float a);
    const std::string& clickSprite() const { return _clickSprite; }
    void setClickSprite(const std::string& s) { _clickSprite = s; }
    void addLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun);
    void addLoadCompleteHostsideFun(const LoadCallback& cb) { loadCompleteHostsideList.add(cb); }
    void removeLoadCompleteHostsideFun(const LoadCallback& cb) { loadCompleteHostsideList.remove(cb); }
    /// The mirror effect: added on first show; its setters do nothing before.
    MirrorEffect& mirrorEff() { return _mirrorComponent; }
    engine::Image* image() const { return static_cast<engine::Image*>(_component.get()); }
    /// The load path of an atlas name, built once per process.
    static std::string pathOf(const std::string& atlas);
    /// Takes a finished atlas load under kHolder (a result of another kind is given back).
    static std::shared_ptr<AtlasLoadParam> takeAtlas(LoadRequest* request, const std::string& url);
    /// Cancels the pending completion of `url`, forgets it, and gives one kHolder reference
    /// of `held` back.
    static void releaseAtlas(std::string& url, const DownCompleteDelegate& completion,
                             std::shared_ptr<AtlasLoadParam>& held);

    bool dispathUIClickEvent = true;

private:
    void onLoadComplete(LoadRequest* request, const std::any& custom);
    void onErrorLoaded(LoadRequest* request, const std::any& custom);
    void delayLoadComplete();
    void resetToDefault();
    void clearRes();
    void applyVisibility();
    void runLoadComplete();

    std::string _atlas, _spiteName, _url;
    int32_t _type = 1;
    int32_t _fillMethod = 0;
    int32_t _fillOrigin = 0;
    float _fillAmount = 1;
    std::shared_ptr<AtlasLoadParam> res;
    MirrorEffect _mirrorComponent;
    ScriptList loadCompleteLuaList;
    DelegateList<LoadCallback> loadCompleteHostsideList;
    std::string _clickSprite, _defaultAtlas, _defaultSpiteName;
    bool _bLoadedState = false;
    bool loading_ = false;
    bool completedInCall_ = false;
};
