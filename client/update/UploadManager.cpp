#include "update/UploadManager.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/FrameTimerManager.h"
#include "core/LogManager.h"
#include "core/ScriptPathGuard.h"
#include "engine/Singletons.h"
#include "luabind/LuaRef.h"
#include "update/AESClass.h"

UploadManager* UploadManager::getInstance() { return &engine::Singletons::get<UploadManager>(); }

std::string UploadManager::formJson(const Form& form) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [k, v] : form) o[k] = v;
    return o.dump();
}

void UploadManager::queue(Kind kind, const std::string& url, const std::optional<std::string>& text,
                          const std::vector<uint8_t>* bytes, const std::string& saveName, Callbacks cb,
                          const char* label) {
    std::shared_ptr<UpdateRequest> req;
    if (kind == Kind::FilePath) {
        for (const auto& r : uploadList)
            if (!r->isDispose && r->uploadFileName == *text && r->upSaveName == saveName) req = r;
    }
    if (!req) {
        auto fresh = std::make_shared<UpdateRequest>();
        int32_t started = 0;
        switch (kind) {
            case Kind::Form: started = fresh->updatePhpPost(url, text); break;
            case Kind::Json: started = fresh->updateChannelPhpPost(url, text); break;
            case Kind::File: started = fresh->updateFile(url, *bytes, saveName); break;
            case Kind::FilePath: started = fresh->updateFileFromPath(url, *text, saveName); break;
        }
        if (started == 2) {
            // Nothing was sent: the caller hears of it at once.
            fresh->table = cb.table, fresh->errorFun = cb.errorFun, fresh->errorCFun = cb.errorCFun;
            fresh->customParam = cb.customParam, fresh->sign = cb.sign;
            fresh->callError(std::string("no file"));
            fresh->dispose();
            return;
        }
        uploadList.push_back(fresh);
        req = fresh;
    }
    req->table = std::move(cb.table);
    req->doneFun = std::move(cb.doneFun);
    req->errorFun = std::move(cb.errorFun);
    req->completeCFun = cb.completeCFun;
    req->errorCFun = cb.errorCFun;
    req->customParam = std::move(cb.customParam);
    req->sign = std::move(cb.sign);
    req->bDecryptText = cb.bDecryptText;
    doCheck();
    if (label) LogManager::Log(label, url);
}

UploadManager::Callbacks UploadManager::native(const PhpCallback& complete, const PhpCallback& error,
                                               const std::any& param, bool bDecryptText) {
    Callbacks cb;
    cb.completeCFun = complete, cb.errorCFun = error, cb.customParam = param, cb.bDecryptText = bDecryptText;
    return cb;
}

UploadManager::Callbacks UploadManager::script(const Ref& lt, const Ref& doneFun, const Ref& errorFun,
                                               bool bDecryptText, const std::string& sign) {
    Callbacks cb;
    cb.table = lt, cb.doneFun = doneFun, cb.errorFun = errorFun, cb.bDecryptText = bDecryptText, cb.sign = sign;
    return cb;
}

// ---- Form posts --------------------------------------------------------------------------

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const std::optional<Form>& formData,
                                  const PhpCallback& completeFun, const PhpCallback& errorFun,
                                  const std::any& customParam) {
    if (uploadUrl.empty()) return;
    std::optional<std::string> token;
    if (formData) token = AESClass::randomKeyAndEncryContent(formJson(*formData));
    queue(Kind::Form, uploadUrl, token, nullptr, "", native(completeFun, errorFun, customParam, false), "uploadPhpPost = ");
}

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const UpPHPDataInfo* info) {
    uploadPhpPost(uploadUrl, info, nullptr, nullptr, std::any());
}

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const UpPHPDataInfo* info,
                                  const PhpCallback& completeFun, const PhpCallback& errorFun,
                                  const std::any& customParam) {
    if (uploadUrl.empty() || !info) return;
    uploadPhpPost(uploadUrl, info->jsonStr(), completeFun, errorFun, customParam, false);
}

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr,
                                  const PhpCallback& completeFun, const PhpCallback& errorFun,
                                  const std::any& customParam, bool bDecryptText) {
    if (uploadUrl.empty()) return;
    queue(Kind::Form, uploadUrl, tokenstr, nullptr, "", native(completeFun, errorFun, customParam, bDecryptText), "uploadPhpPost = ");
}

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr) {
    uploadPhpPostByEncryTokenstr(uploadUrl, AESClass::randomKeyAndEncryContent(tokenstr));
}

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr,
                                  const Ref& lt, const Ref& doneFun, const Ref& errorFun, bool bDecryptText,
                                  const std::string& sign) {
    uploadPhpPostByEncryTokenstr(uploadUrl, AESClass::randomKeyAndEncryContent(tokenstr), lt, doneFun, errorFun,
                                 bDecryptText, sign);
}

void UploadManager::uploadPhpPost(const std::string& uploadUrl, const Ref& lt, const Ref& doneFun,
                                  const Ref& errorFun, bool bDecryptText) {
    if (uploadUrl.empty() || !upPHPDataInfo) return;
    std::optional<std::string> inner = upPHPDataInfo->jsonStr();
    std::optional<std::string> token;
    if (inner) token = AESClass::randomKeyAndEncryContent(inner);
    upPHPDataInfo->clear();
    uploadPhpPostByEncryTokenstr(uploadUrl, token, lt, doneFun, errorFun, bDecryptText);
}

void UploadManager::uploadPhpPostByEncryTokenstr(const std::string& uploadUrl,
                                                 const std::optional<std::string>& tokenstr) {
    uploadPhpPostByEncryTokenstr(uploadUrl, tokenstr, nullptr, nullptr, nullptr, false);
}

void UploadManager::uploadPhpPostByEncryTokenstr(const std::string& uploadUrl,
                                                 const std::optional<std::string>& tokenstr, const Ref& lt,
                                                 const Ref& doneFun, const Ref& errorFun, bool bDecryptText,
                                                 const std::string& sign) {
    if (uploadUrl.empty()) return;
    queue(Kind::Form, uploadUrl, tokenstr, nullptr, "", script(lt, doneFun, errorFun, bDecryptText, sign), "uploadPhpPostByEncryTokenstr = ");
}

// ---- JSON posts --------------------------------------------------------------------------

void UploadManager::uploadChannelPhpPost(const std::string& uploadUrl, const Form& formData,
                                         const PhpCallback& completeFun, const PhpCallback& errorFun,
                                         const std::any& customParam) {
    uploadChannelPhpPost(uploadUrl, formJson(formData), completeFun, errorFun, customParam, false);
}

void UploadManager::uploadChannelPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr,
                                         const PhpCallback& completeFun, const PhpCallback& errorFun,
                                         const std::any& customParam, bool bDecryptText) {
    if (uploadUrl.empty()) return;
    queue(Kind::Json, uploadUrl, tokenstr, nullptr, "", native(completeFun, errorFun, customParam, bDecryptText), "uploadChannelPhpPost = ");
}

void UploadManager::uploadChannelPhpPostTokenstr(const std::string& uploadUrl,
                                                 const std::optional<std::string>& tokenstr) {
    uploadChannelPhpPostTokenstr(uploadUrl, tokenstr, nullptr, nullptr, nullptr, false);
}

void UploadManager::uploadChannelPhpPostTokenstr(const std::string& uploadUrl,
                                                 const std::optional<std::string>& tokenstr, const Ref& lt,
                                                 const Ref& doneFun, const Ref& errorFun, bool bDecryptText,
                                                 const std::string& sign) {
    if (uploadUrl.empty()) return;
    queue(Kind::Json, uploadUrl, tokenstr, nullptr, "", script(lt, doneFun, errorFun, bDecryptText, sign), "uploadChannelPhpPostTokenstr = ");
}

// ---- Uploads -----------------------------------------------------------------------------

void UploadManager::uploadFile(const std::string& uploadUrl, const std::vector<uint8_t>& bytes,
                               const std::string& saveName, const PhpCallback& completeFun,
                               const PhpCallback& errorFun, const std::any& customParam) {
    if (uploadUrl.empty()) return;
    queue(Kind::File, uploadUrl, std::nullopt, &bytes, saveName, native(completeFun, errorFun, customParam, false), nullptr);
}

void UploadManager::uploadFile(const std::string& uploadUrl, const std::vector<uint8_t>& bytes,
                               const std::string& saveName, const Ref& lt, const Ref& doneFun, const Ref& errorFun) {
    if (uploadUrl.empty()) return;
    queue(Kind::File, uploadUrl, std::nullopt, &bytes, saveName, script(lt, doneFun, errorFun, false, ""), nullptr);
}

namespace {
// Only files inside the persistent data folder may be uploaded; anything else reads as a
// file that cannot be read.
std::string uploadablePath(const std::string& str) {
    auto p = ScriptPathGuard::check(str, ScriptPathGuard::Access::Write, "UploadManager.uploadFile");
    return p ? p->string() : std::string();
}
}  // namespace

void UploadManager::uploadFileFromPath(const std::string& uploadUrl, const std::string& str,
                                       const std::string& saveName, const PhpCallback& completeFun,
                                       const PhpCallback& errorFun, const std::any& customParam) {
    if (uploadUrl.empty()) return;
    queue(Kind::FilePath, uploadUrl, uploadablePath(str), nullptr, saveName, native(completeFun, errorFun, customParam, false), nullptr);
}

void UploadManager::uploadFileFromPath(const std::string& uploadUrl, const std::string& str,
                                       const std::string& saveName, const Ref& lt, const Ref& doneFun,
                                       const Ref& errorFun) {
    if (uploadUrl.empty()) return;
    queue(Kind::FilePath, uploadUrl, uploadablePath(str), nullptr, saveName, script(lt, doneFun, errorFun, false, ""), nullptr);
}

// ---- Queue -------------------------------------------------------------------------------

void UploadManager::clearRequest(const std::optional<std::string>& uploadUrl, const PhpCallback& callback) {
    const std::string file = uploadUrl.value_or(std::string());
    for (size_t i = uploadList.size(); i-- > 0;) {
        auto r = uploadList[i];
        if (r->uploadFileName != file) continue;
        if (callback && !(r->completeCFun == callback)) continue;
        r->dispose();
        uploadList.erase(uploadList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (uploadList.empty()) stopCheck();
}

void UploadManager::clearRequest(const std::optional<std::string>& uploadUrl, const Ref& lt, const Ref& doneFun) {
    const std::string file = uploadUrl.value_or(std::string());
    for (size_t i = uploadList.size(); i-- > 0;) {
        auto r = uploadList[i];
        if (r->uploadFileName != file || !luabind::refEquals(r->table, lt)) continue;
        if (doneFun && !luabind::refEquals(r->doneFun, doneFun)) continue;
        r->dispose();
        uploadList.erase(uploadList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (uploadList.empty()) stopCheck();
}

void UploadManager::addUpPHPDataInfo(const std::optional<std::string>& key, const std::optional<std::string>& value) {
    if (!key || key->empty() || !value) return;
    if (!upPHPDataInfo) upPHPDataInfo.emplace();
    upPHPDataInfo->add(*key, *value);
}

void UploadManager::cleanUpPHPDataInfo() {
    if (upPHPDataInfo) upPHPDataInfo->clear();
}

void UploadManager::dispose() {
    stopCheck();
    cleanUpPHPDataInfo();
    while (!uploadList.empty()) {
        auto r = uploadList.back();
        uploadList.pop_back();
        r->dispose();
    }
}

void UploadManager::doCheck() {
    if (isRunning || uploadList.empty()) return;
    isRunning = true;
    FrameTimerManager::getInstance()->add(TIMER_NAME, CHECK_INTERVAL, OnTick0::bind<&UploadManager::onCheckUpload>(this),
                                          -1, nullptr, 10);
}

void UploadManager::stopCheck() {
    if (!isRunning) return;
    isRunning = false;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&UploadManager::onCheckUpload>(this));
}

void UploadManager::onCheckUpload(float /*deltaTime*/) {
    // A snapshot: callbacks may add, clear or dispose requests during the walk. A request
    // that a callback removed is not visited again.
    const auto snapshot = uploadList;
    for (size_t i = snapshot.size(); i-- > 0;) {
        const auto& r = snapshot[i];
        auto at = std::find(uploadList.begin(), uploadList.end(), r);
        if (at == uploadList.end()) continue;
        if (r->isDispose) {
            uploadList.erase(at);
            r->dispose();
            continue;
        }
        const int32_t state = r->isDone();
        if (state == UpdateRequest::RUNNING) continue;
        r->isDispose = true;
        if (state == UpdateRequest::TIMED_OUT) r->callError(std::string("upload time out"));
        else if (state == UpdateRequest::FAILED) r->callError(std::nullopt);
        else r->callDone();
    }
    if (uploadList.empty()) stopCheck();
}
