#include "core/NoServerUtil.h"

#include "engine/Singletons.h"

namespace {
struct NoServerState {
    bool noServer = false;
    bool storedLocalRes = false;
};
NoServerState& st() { return engine::Singletons::get<NoServerState>(); }
}  // namespace

bool& NoServerUtil::noServer() { return st().noServer; }
bool NoServerUtil::isLocalRes() { return false; }
void NoServerUtil::setIsLocalRes(bool v) { st().storedLocalRes = v; }
