/*
 * Publishes the load manager to scripts as the class LoadManager, backed by the one instance that
 * getInstance returns. Plain entries forward straight to a member, while the lambdas pick an
 * overload, fill in trailing arguments or adapt an argument type. Several entries share a script
 * name, so the number of arguments, or for isLoading and removeLoad the type of the second one,
 * decides which runs.
 */
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "resources/LoadManager.h"
#include "resources/ResourcesBindings.h"

namespace {
using Ref = std::shared_ptr<luabind::LuaRef>;
using M = LoadManager;
using KeepTime = ScriptKeepTime;
}  // namespace

void LoadManagerBinding::bind(luabind::LuaState& st) {
    // The quoted names are what scripts call. Renaming one still compiles here but breaks the
    // scripts that use it.
    luabind::ClassBinder<M>(st, "LoadManager")
        .singleton(&M::getInstance)
        .method("SetLoadingLimit", &M::SetLoadingLimit)
        .method("SetDefaultLoadingLimit", [](M& m) { m.SetDefaultLoadingLimit(); })
        .method("SetDefaultLoadingLimit",
                [](M& m, int n, int t, int u, int mm, int b, int s) { m.SetDefaultLoadingLimit(n, t, u, mm, b, s); })
        .method("clearError", &M::clearError)
        // Both call forms: LoadManager.isSameResourceParam(a, b) and on the instance.
        .function("isSameResourceParam", &M::isSameResourceParam)
        .method("isSameResourceParam",
                [](const M&, int32_t ft1, int32_t ft2) { return M::isSameResourceParam(ft1, ft2); })
        // The script load entry with 2, 3, 5, 6, 8 or 12 arguments; the rest default.
        .method("Load", [](M& m, int32_t ft, const std::string& url) { return m.Load(ft, url); })
        .method("Load", [](M& m, int32_t ft, const std::string& url, bool isReal) { return m.Load(ft, url, isReal); })
        .method("Load", [](M& m, int32_t ft, const std::string& url, Ref tab, Ref done, Ref err) {
            // The filled-in values follow the order of the twelve-argument form: no progress
            // function, priority 50, keep time 60, isReal and timestamp false, errMaxNum 3,
            // isLoadBack false. The six-argument form repeats them, so a changed default must be
            // changed in both.
            return m.Load(ft, url, tab, done, err, nullptr, 50, 60, false, false, 3, false);
        })
        .method("Load", [](M& m, int32_t ft, const std::string& url, Ref tab, Ref done, Ref err, Ref pro) {
            return m.Load(ft, url, tab, done, err, pro, 50, 60, false, false, 3, false);
        })
        .method("Load", [](M& m, int32_t ft, const std::string& url, Ref tab, Ref done, Ref err, Ref pro,
                           int32_t priority, KeepTime keepTime) {
            return m.Load(ft, url, tab, done, err, pro, priority, keepTime, false, false, 3, false);
        })
        .method("Load", [](M& m, int32_t ft, const std::string& url, Ref tab, Ref done, Ref err, Ref pro,
                           int32_t priority, KeepTime keepTime, bool isReal, bool timestamp, int32_t errMaxNum,
                           bool isLoadBack) {
            return m.Load(ft, url, tab, done, err, pro, priority, keepTime, isReal, timestamp, errMaxNum, isLoadBack);
        })
        // A function picks the completion-delegate forms, any other value the table forms.
        .method("isLoading", [](const M& m, const std::string& url, const DownCompleteDelegate& done) {
            // LoadRequest compares a delegate only with requesters that have no table, so a
            // requester added with a table is not matched by its completion function.
            return m.isLoading(url, done);
        })
        .method("isLoading", [](const M& m, const std::string& url, Ref tab) { return m.isLoading(url, tab); })
        .method("removeLoad",
                [](M& m, const std::string& url, const DownCompleteDelegate& done) { m.removeLoad(url, done); })
        .method("removeLoad", [](M& m, const std::string& url, Ref tab) { m.removeLoad(url, tab); })
        .method("hasResource", [](const M& m, const std::string& url) { return m.hasResource(url); })
        .method("returnResource", [](M& m, const std::string& url, const std::string& charge, bool removeNow) {
            m.returnResource(url, charge, removeNow);
        })
        .method("getJsonParamStr", &M::getJsonParamStr)
        .method("onCheckDispose", [](M& m, bool delNoUse, bool removeAll, std::optional<std::vector<int32_t>> arr) {
            // The native order differs from the script order: the list comes before removeAll. An
            // absent list becomes a null pointer, while an empty list becomes a pointer to an
            // empty vector. The pointer refers to this lambda's own parameter, so it is valid only
            // during the call.
            return m.onCheckDispose(delNoUse, arr ? &*arr : nullptr, removeAll);
        })
        .method("clearResource", &M::clearResource)
        .method("forceReleaseAssetByUrl", &M::forceReleaseAssetByUrl)
        .method("forceReleaseAllAssets", &M::forceReleaseAllAssets)
        .method("getAssetsList", &M::getAssetsList)
        .method("getKeepTimeByUrl", &M::getKeepTimeByUrl)
        .method("getReferenceByUrl", &M::getReferenceByUrl)
        .method("outputMemoryAsset", &M::outputMemoryAsset)
        .end();
}
