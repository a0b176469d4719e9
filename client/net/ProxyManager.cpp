/*
 * Creates the native proxies from a list of factories and finds them by name. A set proxyDic marks
 * them as made, so a second initProxy does nothing until disposeProxy has reset it.
 */
#include "net/ProxyManager.h"

#include "core/LogManager.h"
#include "engine/Singletons.h"
#include "media/ChatProxy.h"

ProxyManager* ProxyManager::getInstance() { return &engine::Singletons::get<ProxyManager>(); }

// Returns the list itself, so a factory appended before initProxy takes part in it.
std::vector<ProxyManager::ProxyType>& ProxyManager::proxyTypeList() {
    if (!_proxyTypeList) {
        _proxyTypeList.emplace();
        _proxyTypeList->push_back([] { return std::unique_ptr<BaseProxy>(new ChatProxy()); });
    }
    return *_proxyTypeList;
}

void ProxyManager::initProxy() {
    if (proxyDic) return;
    proxyDic.emplace();
    for (auto& make : proxyTypeList()) {
        auto proxy = make();
        proxy->init();
        auto key = proxy->name();
        // The first proxy under a name stays. The later one has already run init, so it is
        // disposed before its unique_ptr frees it.
        if (proxyDic->count(key)) {
            LogManager::LogError(TextValue("a proxy named \"" + key + "\" is filed already"), false);
            proxy->dispose();
            continue;
        }
        proxyDic->emplace(key, std::move(proxy));
    }
}

BaseProxy* ProxyManager::getProxy(const std::string& name) const {
    if (!proxyDic) return nullptr;
    auto it = proxyDic->find(name);
    return it == proxyDic->end() ? nullptr : it->second.get();
}

void ProxyManager::disposeProxy() {
    if (!proxyDic) return;
    for (auto& [k, p] : *proxyDic) p->dispose();
    proxyDic.reset();
}
