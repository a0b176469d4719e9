#pragma once
// The registry of native message proxies; proxies arrive with the connection work.
class ProxyManager {
public:
    static ProxyManager* getInstance();
    /// Creates the native proxies (the chat proxy).
    static void initProxy();
    bool initialised = false;
};
