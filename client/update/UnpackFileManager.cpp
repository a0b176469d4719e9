#include "update/UnpackFileManager.h"

#include "core/MsgUtil.h"
#include "engine/Singletons.h"

namespace {
struct UnpackState {
    bool needUnpack = false;
};
}  // namespace

bool& UnpackFileManager::bNeedUnP() { return engine::Singletons::get<UnpackState>().needUnpack; }

void UnpackFileManager::unpackToLocal() {
    bNeedUnP() = false;
    MsgUtil::callFunc("FILE_PACK_INIT");
}

std::optional<std::string> UnpackFileManager::getInlayFilePath(const std::string& /*str*/) { return std::nullopt; }
