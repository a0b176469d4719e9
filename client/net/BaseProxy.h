#pragma once
// A native object that listens on the event bus for server messages the framework handles
// itself. ProxyManager makes each proxy once, calls init, and files it under its name.
#include <string>

class BaseProxy {
public:
    virtual ~BaseProxy() = default;
    /// The name the proxy is filed under; empty in the base.
    virtual std::string name() const { return std::string(); }
    /// Called once after creation; a proxy registers its bus listeners here.
    virtual void init() {}
    virtual void dispose() {}
};
