#include "ObjectBox.h"

#include <new>
#include <stdexcept>

namespace luabind {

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
    for (const ClassInfo* c = info_; c != target; c = c->parent) cast = c->toParent(cast);
    return std::shared_ptr<void>(p, cast);
}

void* ObjectBox::resolve(const ClassInfo* target, std::shared_ptr<void>& keep) const {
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

bool ObjectBox::isGone() const {
    switch (hold_) {
        case Hold::Shared: return !strong_ || (info_->isDestroyed && info_->isDestroyed(strong_.get()));
        case Hold::Weak:
            if (!info_->isDestroyed) return weak_.expired();
            break;
        case Hold::Raw: return !raw_ || (info_->isDestroyed && info_->isDestroyed(raw_));
        case Hold::Singleton: break;
    }
    return !lock();
}

ObjectBox* ObjectBox::at(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || lua_rawlen(L, idx) != sizeof(ObjectBox)) return nullptr;
    if (!lua_getmetatable(L, idx)) return nullptr;
    const void* mt = lua_topointer(L, -1);
    lua_pop(L, 1);
    auto* b = static_cast<ObjectBox*>(lua_touserdata(L, idx));
    return b->metatable_ == mt ? b : nullptr;
}

void ObjectBox::push(lua_State* L, ObjectBox box) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, box.info_) != LUA_TTABLE) {
        lua_pop(L, 1);
        throw std::runtime_error("class " + box.info_->name + " is not bound in this Lua state");
    }
    box.metatable_ = lua_topointer(L, -1);
    void* mem = lua_newuserdatauv(L, sizeof(ObjectBox), 0);
    new (mem) ObjectBox(std::move(box));
    lua_rotate(L, -2, 1);
    lua_setmetatable(L, -2);
}

int ObjectBox::gc(lua_State* L) {
    if (auto* b = static_cast<ObjectBox*>(lua_touserdata(L, 1))) {
        const ClassInfo* info = b->info_;
        const void* mt = b->metatable_;
        b->~ObjectBox();
        // A finalised box may still be reached by other finalisers: leave it reading as gone.
        new (b) ObjectBox(info, Hold::Raw);
        b->metatable_ = mt;
    }
    return 0;
}

}  // namespace luabind
