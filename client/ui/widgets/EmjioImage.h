/*
 * Pairs a raw image with at most one tracked load and one held material resource. Callers pick the
 * material with setUrl and can listen through a script list or a native list, both called when a
 * load ends, with or without success.
 */
#pragma once
// The emoji widget: a raw image whose look is one named material of a material bundle,
// held under "Emjio". It shows only while enabled and drawing with a material of its own.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Image.h"
#include "ui/widgets/DelegateList.h"
#include "resources/Requester.h"
#include "ui/widgets/SimpleComponent.h"

class LoadRequest;
class MaterialLoadParam;

class EmjioImage : public SimpleComponent {
public:
    using LoadCallback = engine::Delegate<void()>;
    using VoidCallback = engine::Delegate<void()>;
    static constexpr const char* kPoolType = "EmjioImage";
    static constexpr const char* kHolder = "Emjio";

    explicit EmjioImage(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void setEnable(bool value) override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }

    void setUrl(const std::string& url, const std::string& matName, int32_t priority = 98, bool isReal = false);
    const std::string& url() const { return _url; }
    const std::string& matName() const { return _matName; }
    bool isEmpty() const;
    void setUVRect(float x, float y, float w, float h);
    void clearMat();
    // Gives the resource back and cancels any load; removeNow is passed on to the load manager.
    void clearLoadRes(bool removeNow);
    void addLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) { addScript(loadCompleteLuaList, table, fun); }
    void removeLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) {
        removeScript(loadCompleteLuaList, table, fun);
    }
    void addLoadCompleteHostsideFun(const LoadCallback& cb) { loadCompleteHostsideList.add(cb); }
    void removeLoadCompleteHostsideFun(const LoadCallback& cb) { loadCompleteHostsideList.remove(cb); }
    // The cast holds because buildShowItem stores a RawImage in _component; the result is null
    // when there is no component.
    engine::RawImage* raw() const { return static_cast<engine::RawImage*>(_component.get()); }

    // Called once, on return to the pool or on dispose, and then emptied, so it must be set again
    // for each use.
    VoidCallback disposeCallBack;

private:
    void onEmjioLoaded(LoadRequest* request, const std::any& custom);
    void onEmjioLoadErr(LoadRequest* request, const std::any& custom);
    void loadComplete();
    void cancelLoad();
    void checkShow();
    void runDisposeCallBack();

    ScriptList loadCompleteLuaList;
    DelegateList<LoadCallback> loadCompleteHostsideList;
    // _url is the address as requested, and _loadingUrl its adjusted form, emptied once the load
    // is cancelled, fails or has its result taken.
    std::string _url, _matName, _loadingUrl;
    std::shared_ptr<MaterialLoadParam> res;
    // Remembered here so that it can be applied again whenever a new material arrives.
    engine::Rect imgRect{0, 0, 1, 1};
};
