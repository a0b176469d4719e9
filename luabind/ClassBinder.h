#pragma once
// Binds a native class T (optionally with its bound base B) into the current module:
//   ClassBinder<Hero, Actor>(st, "Hero")
//       .constructor<int>()                    // Hero.new(5) or Hero(5), owned by Lua
//       .method("attack", &Hero::attack)        // hero:attack(...); repeat a name to overload
//       .function("count", &Hero::count)        // Hero.count()
//       .property("hp", &Hero::hp)              // data member: read and write
//       .property("name", &Hero::name, &Hero::setName)
//       .propertyAs<Meaningful<float, NonFinite::NaN>>("keep", &Hero::keep)  // written as that kind
//       .constant("MAX_LEVEL", 99)
//       .end();
// The class table holds methods, static functions and constants; scripts may add their own
// functions to it. Objects are userdata (ObjectBox); once the native object is gone every
// member reads as nil and calls through kept methods raise "object is destroyed" (an object
// that cannot die and has no properties reads its members through a plain table). A base
// must be bound before its derived classes; the derived class copies the base's members.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "AnyConverter.h"
#include "BoundTables.h"
#include "ClassInfo.h"
#include "ClassRuntime.h"
#include "FunctionCallable.h"
#include "LuaState.h"
#include "ObjectBox.h"
#include "PendingFunctions.h"
#include "RawTable.h"
#include "Stack.h"
#include "engine/Debug.h"

namespace luabind {

template <class T, class B = void>
class ClassBinder {
public:
    ClassBinder(LuaState& st, std::string name) : st_(st), name_(std::move(name)) {}
    ~ClassBinder() {
        if (ended_ || !st_.L()) return;
        try {
            end();
        } catch (const std::exception& e) {
            engine::Debug::logError("binding class " + name_ + " failed: " + e.what());
        }
    }
    ClassBinder(const ClassBinder&) = delete;
    ClassBinder& operator=(const ClassBinder&) = delete;

    /// A constructor T(A...); the new object belongs to the script (shared ownership).
    template <class... A>
    ClassBinder& constructor() {
        auto f = [](A... a) { return std::make_shared<T>(std::forward<A>(a)...); };
        ctors_.add("new", makeCallable(std::move(f)));
        notes_.emplace_back("new", MemberKind::Function);
        return *this;
    }
    /// A factory used as a constructor (returns std::shared_ptr<T>).
    template <class F>
    ClassBinder& constructorFunction(F f) {
        ctors_.add("new", makeCallable(std::move(f)));
        notes_.emplace_back("new", MemberKind::Function);
        return *this;
    }
    /// A member function (also of a base of T), or a callable taking T& first.
    template <class F>
    ClassBinder& method(const std::string& name, F f) {
        members_.add(name, makeMethod<T>(std::move(f)));
        notes_.emplace_back(name, MemberKind::Method);
        return *this;
    }
    /// A static function (called as Class.name(...)).
    template <class F>
    ClassBinder& function(const std::string& name, F f) {
        members_.add(name, makeCallable(std::move(f)));
        notes_.emplace_back(name, MemberKind::Function);
        return *this;
    }
    template <class V>
    ClassBinder& constant(const std::string& name, V v) {
        constants_.push_back([name, v](lua_State* L, int table) {
            luabind::push(L, v);
            RawTable::setField(L, table, name.c_str());
        });
        notes_.emplace_back(name, MemberKind::Constant);
        return *this;
    }
    /// A data member (read-write unless const) or a getter (read-only).
    template <class G>
    ClassBinder& property(const std::string& name, G g) {
        if constexpr (std::is_member_object_pointer_v<G>) {
            addDataMember(name, g);
        } else {
            getters_.add(name, makeMethod<T>(std::move(g)));
        }
        notes_.emplace_back(name, MemberKind::Property);
        return *this;
    }
    /// A data member read as it is and written through the parameter kind V (a Meaningful
    /// kind, where the member's rule gives a non-finite value a meaning).
    template <class V, class M, class C>
    ClassBinder& propertyAs(const std::string& name, M C::*pm) {
        getters_.add(name, makeCallable([pm](const T& self) -> M { return self.*pm; }));
        setters_.add(name, makeCallable([pm](T& self, V v) { self.*pm = v; }));
        notes_.emplace_back(name, MemberKind::Property);
        return *this;
    }
    /// A getter and a setter (member functions or callables taking T& first).
    template <class G, class S>
    ClassBinder& property(const std::string& name, G g, S s) {
        getters_.add(name, makeMethod<T>(std::move(g)));
        setters_.add(name, makeMethod<T>(std::move(s)));
        notes_.emplace_back(name, MemberKind::Property);
        return *this;
    }
    /// Marks T as a singleton read through `getInstance` (also bound as "getInstance"):
    /// a script's reference always reaches the current instance.
    ClassBinder& singleton(T* (*getInstance)()) {
        ClassInfo::of<T>().instance = [getInstance]() -> void* { return getInstance(); };
        members_.add("getInstance", makeCallable(getInstance));
        notes_.emplace_back("getInstance", MemberKind::Function);
        return *this;
    }

    /// Writes the class into the state.
    void end();

private:
    template <class M, class C>
    void addDataMember(const std::string& name, M C::*pm) {
        getters_.add(name, makeCallable([pm](const T& self) -> M { return self.*pm; }));
        if constexpr (!std::is_const_v<M>)
            setters_.add(name, makeCallable([pm](T& self, const M& v) { self.*pm = v; }));
    }

    LuaState& st_;
    std::string name_;
    bool ended_ = false;
    PendingFunctions members_, getters_, setters_, ctors_;
    std::vector<std::function<void(lua_State*, int)>> constants_;
    std::vector<std::pair<std::string, MemberKind>> notes_;
};

template <class T, class B>
void ClassBinder<T, B>::end() {
    ended_ = true;
    lua_State* L = st_.L();
    StackGuard guard(L);
    ClassInfo& info = ClassInfo::of<T>();
    info.name = name_;
    if constexpr (!std::is_void_v<B>) setBoundBase<T, B>();

    lua_newtable(L);  // metatable
    int mt = lua_gettop(L);
    lua_newtable(L);  // class table: methods, static functions, constants
    int cls = lua_gettop(L);
    lua_newtable(L);  // getters
    int get = lua_gettop(L);
    lua_newtable(L);  // setters
    int set = lua_gettop(L);

    members_.flushClosures(L, cls);
    getters_.flushSets(L, get);
    setters_.flushSets(L, set);
    for (auto& c : constants_) c(L, cls);
    constants_.clear();

    if constexpr (!std::is_void_v<B>) {
        if (lua_rawgetp(L, LUA_REGISTRYINDEX, &ClassInfo::of<B>()) != LUA_TTABLE)
            throw std::logic_error("bind base class " + ClassInfo::of<B>().name + " before " + name_);
        int base = lua_gettop(L);
        const char* parts[] = {"__members", "__getters", "__setters"};
        int into[] = {cls, get, set};
        for (int i = 0; i < 3; ++i) {
            lua_getfield(L, base, parts[i]);
            RawTable::copyMissing(L, lua_gettop(L), into[i]);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }

    if (!ctors_.empty()) {
        lua_newtable(L);
        ctors_.flushSets(L, -1);
        lua_getfield(L, -1, "new");
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, OverloadSet::dispatch, 1);
        RawTable::setField(L, cls, "new");
        lua_createtable(L, 0, 1);  // the class table's metatable: Class(...) constructs
        lua_pushvalue(L, -2);
        lua_pushcclosure(L, OverloadSet::dispatchSkipFirst, 1);
        lua_setfield(L, -2, "__call");
        lua_setmetatable(L, cls);
        lua_pop(L, 2);
    }

    lua_pushvalue(L, cls);
    lua_pushvalue(L, get);
    lua_pushcclosure(L, ClassRuntime::index, 2);
    lua_setfield(L, mt, "__index");
    lua_pushvalue(L, get);
    lua_pushvalue(L, set);
    lua_pushcclosure(L, ClassRuntime::newIndex, 2);
    lua_setfield(L, mt, "__newindex");
    lua_pushcfunction(L, ClassRuntime::eq);
    lua_setfield(L, mt, "__eq");
    lua_pushcfunction(L, ClassRuntime::toString);
    lua_setfield(L, mt, "__tostring");
    lua_pushcfunction(L, ObjectBox::gc);
    lua_setfield(L, mt, "__gc");
    lua_pushstring(L, name_.c_str());
    lua_setfield(L, mt, "__name");
    lua_pushvalue(L, cls);
    lua_setfield(L, mt, "__members");
    lua_pushvalue(L, get);
    lua_setfield(L, mt, "__getters");
    lua_pushvalue(L, set);
    lua_setfield(L, mt, "__setters");
    lua_pushvalue(L, mt);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &info);

    lua_pushnil(L);  // the metatable for objects that cannot die is made on first use
    lua_rawsetp(L, LUA_REGISTRYINDEX, &info.liveKey);

    st_.pushModule();
    lua_pushvalue(L, cls);
    RawTable::setField(L, -2, name_.c_str());

    BoundTables& bound = st_.bound();
    const std::string path = st_.modulePath(name_);
    bound.noteClass(path, &info);
    if constexpr (!std::is_void_v<B>) bound.copyClass(&ClassInfo::of<B>(), path);
    for (auto& [n, k] : notes_) bound.note(path, n, k);
    notes_.clear();

    AnyConverter* any = AnyConverter::getInstance();
    any->add<std::shared_ptr<T>>([](lua_State* S, const std::shared_ptr<T>& p) { Stack<std::shared_ptr<T>>::push(S, p); });
    any->add<T*>([](lua_State* S, T* const& p) { pushPointer(S, p); });
    any->addIdentity<std::shared_ptr<T>>();
    any->addIdentity<T*>();
}

}  // namespace luabind
