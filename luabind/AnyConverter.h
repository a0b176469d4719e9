#pragma once
// std::any across the Lua boundary. Built in: an empty any is nil; bool; every integer
// type; float and double; std::string and const char*; std::vector<uint8_t> (a Lua
// string); engine::Vector3; std::shared_ptr<LuaRef>. Bound classes add std::shared_ptr<T>
// and T* when they are bound. Other types register a pusher.
// Lua to std::any: nil -> empty, boolean -> bool, integer -> int64_t, float -> double,
// string -> std::string, a native object -> std::shared_ptr<T> of its class, anything
// else (tables, functions ...) -> std::shared_ptr<LuaRef>.
#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include <lua.hpp>

namespace luabind {

class AnyConverter {
public:
    using Pusher = std::function<void(lua_State*, const std::any&)>;

    static AnyConverter* getInstance();

    /// Registers how a std::any holding a T is pushed (replaces an earlier one).
    template <class T>
    void add(std::function<void(lua_State*, const T&)> push) {
        pushers_[std::type_index(typeid(T))] = [push](lua_State* L, const std::any& v) {
            push(L, *std::any_cast<T>(&v));
        };
    }
    bool has(const std::type_info& t) const { return pushers_.count(std::type_index(t)) > 0; }

    /// Registers that two std::any holding a T are the same object when their T compare
    /// equal (for pointers and shared pointers: the same object).
    template <class T>
    void addIdentity() {
        identities_[std::type_index(typeid(T))] = [](const std::any& a, const std::any& b) {
            return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
        };
    }
    /// Whether `a` and `b` hold the same object: both empty; or of one type and equal for
    /// the built-in kinds (texts, numbers, booleans, raw and shared pointers to void), the
    /// same Lua value for Lua references, the same object for bound classes and for types
    /// registered with addIdentity. Values of a type nobody registered are never the same.
    bool same(const std::any& a, const std::any& b) const;

    /// Pushes `v`; throws std::runtime_error for a type without a pusher.
    void push(lua_State* L, const std::any& v) const;
    std::any read(lua_State* L, int idx) const;

private:
    std::unordered_map<std::type_index, Pusher> pushers_;
    std::unordered_map<std::type_index, bool (*)(const std::any&, const std::any&)> identities_;
};

}  // namespace luabind
