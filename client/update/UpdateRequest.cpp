#include "update/UpdateRequest.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "actors/PlayerData.h"
#include "core/CommonUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "luabind/LuaRef.h"
#include "update/AESClass.h"
#include "update/AppSettings.h"
#include "update/SceneData.h"

namespace {
bool callable(const std::shared_ptr<luabind::LuaRef>& r) { return r && !r->isReleased(); }
}  // namespace

UpdateRequest::~UpdateRequest() { dispose(); }

void UpdateRequest::send(std::shared_ptr<engine::WebRequest> request) {
    www = std::move(request);
    www->send();
}

int32_t UpdateRequest::updatePhpPost(const std::string& url, const std::optional<std::string>& str) {
    st = engine::Time::realtimeSinceStartup();
    std::vector<std::pair<std::string, std::string>> fields;
    if (str && !str->empty()) fields.emplace_back("tokenstr", *str);
    tokenstr = str;
    send(engine::WebRequest::postForm(url, fields));
    return 0;
}

int32_t UpdateRequest::updateChannelPhpPost(const std::string& url, const std::optional<std::string>& str) {
    if (!str) throw std::invalid_argument("updateChannelPhpPost: no text to post");
    st = engine::Time::realtimeSinceStartup();
    send(engine::WebRequest::postJson(url, *str));
    return 0;
}

int32_t UpdateRequest::updateFileFromPath(const std::string& url, const std::string& str, const std::string& saveName) {
    uploadFileName = str;
    st = engine::Time::realtimeSinceStartup();
    std::ifstream in(str, std::ios::binary);
    if (!in) return 2;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return 2;
    return updateFile(url, bytes, saveName);
}

int32_t UpdateRequest::updateFile(const std::string& url, const std::vector<uint8_t>& bytes,
                                  const std::string& saveName) {
    if (uploadFileName.empty()) st = engine::Time::realtimeSinceStartup();
    const auto& sd = SceneData::get();
    const std::string roleId = std::to_string(GlobalVar::v().roleId);
    const std::string time = GlobalVar::serverTimeStr();
    const std::string key = AppSettings::getStringOrEmpty(AppSettings::UPLOAD_SIGN_KEY);
    std::vector<engine::MultipartSection> form;
    form.push_back(engine::MultipartSection::file("file", bytes, saveName, "image/png"));
    form.push_back(engine::MultipartSection::field("channel", sd.channel));
    form.push_back(engine::MultipartSection::field("server", sd.sign));
    form.push_back(engine::MultipartSection::field("role_name", PlayerData::data()->nickname));
    form.push_back(engine::MultipartSection::field("role_id", roleId));
    form.push_back(engine::MultipartSection::field("time", time));
    form.push_back(engine::MultipartSection::field("sign", getSign(roleId, time, key)));
    send(engine::WebRequest::postMultipart(getUploadUrl(url), std::move(form)));
    upSaveName = saveName;
    return 0;
}

std::string UpdateRequest::getSign(const std::string& roleId, const std::string& time, const std::string& key) {
    return CommonUtil::getMD5(roleId + time + key);
}

int32_t UpdateRequest::isDone() {
    if (!www) {
        LogManager::Log("isDone:null");
        return FAILED;
    }
    if (www->isDone() && www->result() != engine::WebRequestResult::Success) {
        LogManager::Log("isDone:error ", www->url(), www->error());
        return FAILED;
    }
    if (www->isDone()) return DONE;
    if (engine::Time::realtimeSinceStartup() - st > TIME_OUT) {
        LogManager::Log("isDone out ", www->url());
        return TIMED_OUT;
    }
    return RUNNING;
}

std::optional<std::string> UpdateRequest::getRs() const {
    if (!www || !www->downloadHandler()) return std::nullopt;
    return www->downloadHandler()->text();
}

void UpdateRequest::report(bool done, const std::string& text) {
    // Copies: a callback may dispose of this request.
    auto tab = table, fun = done ? doneFun : errorFun;
    auto nativeFun = done ? completeCFun : errorCFun;
    auto param = customParam;
    try {
        if (callable(tab) && callable(fun)) fun->callArgs(tab.get(), std::any(text), std::any(sign));
    } catch (const std::exception& e) {
        LogManager::LogError(std::string("upload handler exception : ") + e.what(), true);
    }
    if (nativeFun) nativeFun(text, param);
}

void UpdateRequest::callDone() {
    std::string text = getRs().value_or(std::string());
    if (!text.empty() && bDecryptText) text = AESClass::getDecryptPhpContent(text);
    report(true, text);
}

void UpdateRequest::callError(const std::optional<std::string>& str) {
    report(false, str ? *str : (www ? www->error() : std::string()));
}

void UpdateRequest::dispose() {
    completeCFun = nullptr;
    errorCFun = nullptr;
    customParam.reset();
    if (www) {
        www->dispose();
        www.reset();
    }
    table.reset();
    doneFun.reset();
    errorFun.reset();
}
