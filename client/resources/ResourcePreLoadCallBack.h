#pragma once
// One pending catalogue Load with dependency bundles: the script caller's table and
// functions and the urls still pending. Records are pooled by the catalogue.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "luabind/LuaRef.h"

class ResourcePreLoadCallBack {
public:
    std::any param;
    engine::Delegate<void(const std::any&)> callback;
    std::shared_ptr<luabind::LuaRef> tab;
    std::shared_ptr<luabind::LuaRef> completeFun;
    std::shared_ptr<luabind::LuaRef> errorFun;
    /// The last url has been requested.
    bool canCheckComplete = false;
    bool isLoadErr = false;

    /// Ignores empty and known urls.
    void addLoadUrl(const std::string& url);
    void delLoadUrl(const std::string& url);
    bool hasLoadUrl(const std::string& url) const;
    int curLoadCount() const { return static_cast<int>(_loadList.size()); }
    bool isComplete() const { return _loadList.empty(); }
    /// Calls the native callback, then the complete or error function, with the table.
    void callFun(bool isSuccess);
    /// Resets every field and releases the script references.
    void clean();

private:
    std::vector<std::string> _loadList;
};
