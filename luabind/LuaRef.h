#pragma once
#include <any>
#include <memory>
namespace luabind {
class LuaRef { public: virtual ~LuaRef()=default; virtual bool isReleased() const=0; virtual void release()=0;
  virtual bool sameValue(const LuaRef& o) const=0;
  virtual void call(const LuaRef* self, const std::any& arg)=0; };
inline bool refEquals(const std::shared_ptr<LuaRef>& a, const std::shared_ptr<LuaRef>& b) {
  bool aNone = !a || a->isReleased(); bool bNone = !b || b->isReleased();
  if (aNone || bNone) return aNone && bNone; return a->sameValue(*b); }
}
