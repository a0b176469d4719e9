/*
 * Tracks the urls one grouped load still waits for and reports the outcome to its requester. A url
 * is added before the loader is asked and deleted when it ends; callFun must run before clean,
 * which drops the table and functions it needs.
 */
#include "resources/ResourcePreLoadCallBack.h"

#include <algorithm>

#include "luabind/Contained.h"

void ResourcePreLoadCallBack::addLoadUrl(const std::string& url) {
    if (url.empty() || hasLoadUrl(url)) return;
    _loadList.push_back(url);
}

void ResourcePreLoadCallBack::delLoadUrl(const std::string& url) {
    auto it = std::find(_loadList.begin(), _loadList.end(), url);
    if (it != _loadList.end()) _loadList.erase(it);
}

bool ResourcePreLoadCallBack::hasLoadUrl(const std::string& url) const {
    return std::find(_loadList.begin(), _loadList.end(), url) != _loadList.end();
}

void ResourcePreLoadCallBack::callFun(bool isSuccess) {
    // Without a live table nothing is called, the native callback included.
    if (!tab || tab->isReleased()) return;
    if (callback) callback(param);
    auto& f = isSuccess ? completeFun : errorFun;
    // A raising script function is logged; the caller still cleans this record.
    if (f && !f->isReleased())
        luabind::contained(isSuccess ? "catalogue load complete" : "catalogue load error",
                           [&] { f->call(tab.get(), param); });
}

void ResourcePreLoadCallBack::clean() {
    param.reset();
    callback = nullptr;
    // Pooled records must not keep an earlier caller's script references.
    for (auto* r : {&tab, &completeFun, &errorFun}) {
        if (*r) (*r)->release();
        r->reset();
    }
    canCheckComplete = false;
    isLoadErr = false;
    _loadList.clear();
}
