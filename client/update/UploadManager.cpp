#include "update/UploadManager.h"

#include "engine/Singletons.h"

UploadManager* UploadManager::getInstance() { return &engine::Singletons::get<UploadManager>(); }

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const std::map<std::string, std::string>& /*formData*/,
                                  const PhpCallback& /*completeFun*/, const PhpCallback& errorFun,
                                  const std::any& customParam) {
    if (uploadUrl.empty()) return;
    ++posts;
    if (errorFun) errorFun("web requests are not available", customParam);
}
