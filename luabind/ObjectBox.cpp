/*
 * Implements the userdata that stands for a native object in scripts. A box is built by value for
 * one kind of hold, moved into Lua memory by push, and stamped there with a tag derived from its
 * address. Later reads go through the lock and resolve methods, which fetch the pointer as the
 * hold demands, ask the class whether the object is destroyed, and walk up the parents to the type
 * wanted. Metatables are found in the registry under addresses inside ClassInfo, so a class must
 * be bound in a state before its objects can be pushed.
 */
#include "ObjectBox.h"

#include "ClassRuntime.h"
#include "RawTable.h"

#include <new>
#include <random>
#include <stdexcept>

namespace luabind {

namespace {
uintptr_t makeTagSecret() {
    std::random_device rd;
    uint64_t v = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    // Setting the low bit keeps the secret from being zero, which would make a tag equal the box's
    // plain address.
    return static_cast<uintptr_t>(v | 1);
}
}  // namespace

const uintptr_t ObjectBox::kTagSecret = makeTagSecret();

ObjectBox ObjectBox::shared(const ClassInfo* info, std::shared_ptr<void> p) {
    ObjectBox b(info, Hold::Shared);
    b.strong_ = std::move(p);
    return b;
}

ObjectBox ObjectBox::weak(const ClassInfo* info, std::weak_ptr<void> p) {
    ObjectBox b(info, Hold::Weak);
    b.weak_ = std::move(p);
    return b;
}

ObjectBox ObjectBox::raw(const ClassInfo* info, void* p) {
    ObjectBox b(info, Hold::Raw);
    b.raw_ = p;
    return b;
}

ObjectBox ObjectBox::singleton(const ClassInfo* info) { return ObjectBox(info, Hold::Singleton); }

std::shared_ptr<void> ObjectBox::lock() const {
    std::shared_ptr<void> p;
    switch (hold_) {
        case Hold::Shared: p = strong_; break;
        case Hold::Weak: p = weak_.lock(); break;
        // Aliasing an empty owner gives a pointer that owns nothing: its use count is 0 though
        // get() is not null. That is why the test below looks at get().
        case Hold::Raw: p = std::shared_ptr<void>(std::shared_ptr<void>(), raw_); break;
        case Hold::Singleton: {
            void* inst = info_->instance ? info_->instance() : nullptr;
            p = std::shared_ptr<void>(std::shared_ptr<void>(), inst);
            break;
        }
    }
    if (!p.get()) return nullptr;
    if (info_->isDestroyed && info_->isDestroyed(p.get())) return nullptr;
    return p;
}

std::shared_ptr<void> ObjectBox::lockAs(const ClassInfo* target) const {
    if (!info_->isA(target)) return nullptr;
    std::shared_ptr<void> p = lock();
    if (!p) return nullptr;
    void* cast = p.get();
    // Each step may shift the address, as a base need not start where the derived object does, so
    // the casts go one parent at a time. The isA check above ensures the walk meets target.
    for (const ClassInfo* c = info_; c != target; c = c->parent) cast = c->toParent(cast);
    return std::shared_ptr<void>(p, cast);
}

// Does the work of lockAs without touching a reference count for shared, raw or singleton holds.
// Only a weak hold fills keep, since its object could otherwise be freed between this return and
// its use.
void* ObjectBox::resolveSlow(const ClassInfo* target, std::shared_ptr<void>& keep) const {
    if (info_ != target && !info_->isA(target)) return nullptr;
    void* p = nullptr;
    switch (hold_) {
        case Hold::Shared: p = strong_.get(); break;
        case Hold::Weak:
            keep = weak_.lock();
            p = keep.get();
            break;
        case Hold::Raw: p = raw_; break;
        case Hold::Singleton: p = info_->instance ? info_->instance() : nullptr; break;
    }
    if (!p || (info_->isDestroyed && info_->isDestroyed(p))) return nullptr;
    for (const ClassInfo* c = info_; c != target; c = c->parent) p = c->toParent(p);
    return p;
}

bool ObjectBox::isGoneSlow() const {
    switch (hold_) {
        case Hold::Shared: return !strong_ || (info_->isDestroyed && info_->isDestroyed(strong_.get()));
        case Hold::Weak:
            // With no destroyed test to run, expiry alone answers. Otherwise the object must be
            // held alive while it is asked, which lock() does.
            if (!info_->isDestroyed) return weak_.expired();
            break;
        case Hold::Raw: return !raw_ || (info_->isDestroyed && info_->isDestroyed(raw_));
        case Hold::Singleton: break;
    }
    return !lock();
}

void ObjectBox::push(lua_State* L, ObjectBox box) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, box.info_) != LUA_TTABLE) {
        lua_pop(L, 1);
        throw std::runtime_error("class " + box.info_->name + " is not bound in this Lua state");
    }
    // A box sharing a live object of a class that has no notion of destruction stays live
    // for as long as scripts can reach it.
    if (box.hold_ == Hold::Shared && box.strong_ && !box.info_->isDestroyed) useLiveMetatable(L, box.info_);
    auto* b = new (lua_newuserdatauv(L, sizeof(ObjectBox), 0)) ObjectBox(std::move(box));
    // The tag depends on the final address, so it can be set only once the box sits in its
    // userdata. The metatable, pushed first, is then rotated above the userdata and attached last,
    // so __gc cannot meet an unbuilt box.
    b->tag_ = tagFor(b);
    lua_rotate(L, -2, 1);
    lua_setmetatable(L, -2);
}

void ObjectBox::toMostDerived(lua_State* L, const ClassInfo*& info, void*& p) {
    // Each pass goes down one level and starts again from there: with A, B under A and C under B,
    // a C object given as A becomes B, then C. An unbound B ends that branch, even if C is bound.
    for (bool moved = true; moved && p;) {
        moved = false;
        for (const auto& d : info->derived) {
            void* q = d.fromParent(p);
            if (!q) continue;
            const bool bound = lua_rawgetp(L, LUA_REGISTRYINDEX, d.info) == LUA_TTABLE;
            lua_pop(L, 1);
            if (!bound) continue;
            info = d.info;
            p = q;
            moved = true;
            break;
        }
    }
}

void ObjectBox::useLiveMetatable(lua_State* L, const ClassInfo* info) {
    // Three answers are possible: nil means not decided yet, a table is the live metatable, and
    // false records that the class has none, so the checks below are not repeated on each push.
    int t = lua_rawgetp(L, LUA_REGISTRYINDEX, &info->liveKey);
    if (t == LUA_TNIL) {
        // Made from the class metatable as it is on first use, when its __index is the
        // binder's own and the class has no properties: then members can come straight
        // from the class table, with no function call. A metatable changed after binding
        // (another __index) keeps its own way.
        lua_pop(L, 1);
        if (!lua_checkstack(L, 8)) return;  // try again on a later push
        int mt = lua_gettop(L);
        lua_getfield(L, mt, "__index");
        bool plain = lua_tocfunction(L, -1) == ClassRuntime::index;
        lua_pop(L, 1);
        if (plain) {
            if (lua_getfield(L, mt, "__getters") != LUA_TTABLE) {
                plain = false;
            } else {
                lua_pushnil(L);
                // One entry is enough to rule the class out. lua_next leaves a key and a value
                // then, but nothing for an empty table, so one pop after the branch suits both
                // cases.
                if (lua_next(L, -2)) {
                    lua_pop(L, 2);
                    plain = false;
                }
            }
            lua_pop(L, 1);
        }
        if (plain) {
            lua_newtable(L);
            RawTable::copyMissing(L, mt, -1);
            lua_getfield(L, mt, "__members");
            lua_setfield(L, -2, "__index");
        } else {
            lua_pushboolean(L, 0);
        }
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &info->liveKey);
        t = lua_type(L, -1);
    }
    if (t == LUA_TTABLE)
        lua_remove(L, -2);
    else
        lua_pop(L, 1);
}

int ObjectBox::gc(lua_State* L) {
    if (auto* b = static_cast<ObjectBox*>(lua_touserdata(L, 1))) {
        const ClassInfo* info = b->info_;
        b->~ObjectBox();
        // A finalised box may still be reached by other finalisers: leave it reading as gone.
        new (b) ObjectBox(info, Hold::Raw);
        // The fresh box starts with tag 0; without a new tag, at() would no longer recognise it
        // and it could not report itself as gone.
        b->tag_ = tagFor(b);
    }
    return 0;
}

}  // namespace luabind
