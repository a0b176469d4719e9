#pragma once
// The registry of native message proxies: made once at start-up (initProxy), kept by name,
// disposed together. Before initProxy and after disposeProxy the registry is empty.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/BaseProxy.h"

class ProxyManager {
public:
    using ProxyType = std::function<std::unique_ptr<BaseProxy>()>;

    static ProxyManager* getInstance();
    /// The proxy classes, in creation order; made on first use with the chat proxy.
    std::vector<ProxyType>& proxyTypeList();
    /// Creates one proxy per class, calls its init and files it; nothing when they exist.
    void initProxy();
    /// The proxy filed under `name`, or null.
    BaseProxy* getProxy(const std::string& name) const;
    /// Disposes every proxy and drops the map.
    void disposeProxy();

private:
    std::optional<std::map<std::string, std::unique_ptr<BaseProxy>>> proxyDic;
    std::optional<std::vector<ProxyType>> _proxyTypeList;
};
