#include "update/UnpackFileManager.h"

#include "core/MsgUtil.h"
#include "engine/Singletons.h"

namespace {
struct UnpackState {
    bool needUnpack = false;
    std::map<std::string, std::shared_ptr<FileDecryptStruct>> records;
    std::optional<std::map<std::string, std::string>> replace;
};
UnpackState& st() { return engine::Singletons::get<UnpackState>(); }
}  // namespace

bool& UnpackFileManager::bNeedUnP() { return st().needUnpack; }

void UnpackFileManager::unpackToLocal() {
    bNeedUnP() = false;
    MsgUtil::callFunc("FILE_PACK_INIT");
}

std::optional<std::string> UnpackFileManager::getInlayFilePath(const std::string& str) {
    auto& m = st().replace;
    if (!m) return std::string();
    auto it = m->find(str);
    if (it == m->end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<FileDecryptStruct> UnpackFileManager::getInlayFileDecryptStruct(const std::string& filePath) {
    if (filePath.empty()) return nullptr;
    auto& r = st().records;
    auto it = r.find(filePath);
    return it == r.end() ? nullptr : it->second;
}

std::map<std::string, std::shared_ptr<FileDecryptStruct>>& UnpackFileManager::decryptStructs() { return st().records; }

std::optional<std::map<std::string, std::string>>& UnpackFileManager::replaceMap() { return st().replace; }
