#pragma once
// A stand-in Lua value: equal when the ids are equal; calls are written to a shared log as
// "<name>(<self name>)".
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "luabind/LuaRef.h"

class FakeLuaRef : public luabind::LuaRef {
public:
    FakeLuaRef(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    bool isReleased() const override { return released_; }
    void release() override { released_ = true; }
    bool sameValue(const LuaRef& o) const override {
        auto* f = dynamic_cast<const FakeLuaRef*>(&o);
        return f && f->name_ == name_;
    }
    void call(const LuaRef* self, const std::any& arg) override {
        lastArg = arg;
        log_->push_back(name_ + "(" + (self ? static_cast<const FakeLuaRef*>(self)->name_ : "nil") + ")");
    }
    const std::string& name() const { return name_; }
    std::any lastArg;

private:
    std::string name_;
    std::vector<std::string>* log_;
    bool released_ = false;
};
