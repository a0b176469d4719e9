#include "update/UnpackFileManager.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/Utils.h"
#include "engine/Singletons.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/LoadRequest.h"
#include "resources/ZipLoadParam.h"
#include "script/LangDefine.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateDefine.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/LoadingScreenData.h"
#include "update/UrlManager.h"
#include "update/VersionFile.h"

namespace {
struct UnpackState {
    bool needUnpack = false;
    std::map<std::string, std::shared_ptr<FileDecryptStruct>> records;
    std::optional<std::map<std::string, std::string>> replace;
    std::optional<std::vector<std::string>> zipList;
    std::map<std::string, std::map<std::string, std::string>> fileList;
    std::optional<std::vector<std::string>> replaced = std::vector<std::string>();
    int32_t fileLen = 0;
    int32_t failed = 0;
    bool posted = false;
};
UnpackState& st() { return engine::Singletons::get<UnpackState>(); }

std::vector<std::string> split(const std::string& t) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t c = t.find(',', start);
        out.push_back(t.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos) return out;
        start = c + 1;
    }
}

std::shared_ptr<FileDecryptStruct> record(const std::vector<std::string>& f) {
    auto r = std::make_shared<FileDecryptStruct>();
    r->filePath = f[0];
    const int64_t len = VersionFile::parseDecimal(f[1]).value_or(0);
    const int64_t idx = VersionFile::parseDecimal(f[2]).value_or(-1);
    if (len < INT32_MIN || len > INT32_MAX || idx < INT32_MIN || idx > INT32_MAX) {
        // Never cut at a wrapped position: the file is then read whole.
        LogManager::LogError("initUnPInfo: filler record out of range: " + f[0], false);
        r->insertLen = -1;
        return r;
    }
    r->insertLen = static_cast<int32_t>(len);
    r->insertIdx = static_cast<int32_t>(idx);
    return r;
}

void progress(int32_t done) {
    const auto& s = st();
    auto data = LoadingScreenData::getData(s.fileLen, done, LangDefine::getValue(12).value_or(""), 2);
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam("LoadingScreenWindow", 1, std::any(data))));
}
}  // namespace

UnpackFileManager* UnpackFileManager::getInstance() { return &engine::Singletons::get<UnpackFileManager>(); }

bool& UnpackFileManager::bNeedUnP() { return st().needUnpack; }
int32_t UnpackFileManager::failedPacks() { return st().failed; }
const std::optional<std::vector<std::string>>& UnpackFileManager::replaceFileList() { return st().replaced; }

void UnpackFileManager::initUnPInfo(const std::optional<std::string>& str) {
    if (!str || str->empty()) return;
    std::string why;
    auto j = engine::parseJsonBounded(*str, &why);
    if (!j.is_object()) {
        LogManager::LogError("initUnPInfo: the unpack description is no JSON object" +
                                 (j.is_discarded() ? " (" + why + ")" : std::string()),
                             false);
        return;
    }
    initUnPInfo(&j);
}

void UnpackFileManager::initUnPInfo(const nlohmann::json* dic) {
    if (!dic || !dic->is_object()) return;
    auto& s = st();
    s.needUnpack = false;
    if (auto r = dic->find("root"); r != dic->end() && r->is_string() && !r->get<std::string>().empty()) {
        UrlManager::FIX_RESNAME() = r->get<std::string>();
        UrlManager::FIX_IPHONE() = "/Raw/" + r->get<std::string>();
    }
    s.records.clear();
    if (auto nc = dic->find("noChange"); nc != dic->end() && nc->is_object()) {
        s.replace.emplace();
        for (auto it = nc->begin(); it != nc->end(); ++it) {
            if (!it.value().is_string() || it.value().get<std::string>().empty()) continue;
            if (!UrlManager::isSafeResPath(it.key())) {
                LogManager::LogError("initUnPInfo: refused path " + it.key(), false);
                continue;
            }
            const auto f = split(it.value().get<std::string>());
            (*s.replace)[it.key()] = UrlManager::GetInlayFilePath(f[0]);
            if (f.size() >= 3 && !s.records.count(it.key())) s.records[it.key()] = record(f);
        }
    }
    const std::optional<std::string> marker = [] {
        try {
            return Utils::ReadLocalFile(AutoUpdateDefine::localUnpackState());
        } catch (...) {
            return std::optional<std::string>();
        }
    }();
    const int64_t done = marker ? VersionFile::parseLocal(*marker).value_or(0) : 0;
    auto unp = dic->find("unP");
    s.zipList.reset();
    s.fileList.clear();
    if (done == 0 && unp != dic->end() && unp->is_object()) {
        s.zipList.emplace();
        for (auto it = unp->begin(); it != unp->end(); ++it) {
            if (!it.value().is_string() || it.value().get<std::string>().empty()) continue;
            const std::string& p = it.key();
            if (!UrlManager::isSafeResPath(p)) {
                LogManager::LogError("initUnPInfo: refused path " + p, false);
                continue;
            }
            const size_t slash = p.rfind('/');
            const std::string n = slash == std::string::npos ? p : p.substr(slash + 1);
            const auto f = split(it.value().get<std::string>());
            const std::string k = UrlManager::GetInlayFilePath(f[0]);
            if (f.size() > 2 && !s.records.count(k)) s.records[k] = record(f);
            if (std::find(s.zipList->begin(), s.zipList->end(), k) == s.zipList->end()) s.zipList->push_back(k);
            s.fileList[k][n] = p;
        }
    }
    s.fileLen = s.zipList ? static_cast<int32_t>(s.zipList->size()) : 0;
    s.needUnpack = s.fileLen > 0;
}

void UnpackFileManager::unpackToLocal() {
    auto& s = st();
    s.posted = false;
    s.failed = 0;
    if (!s.needUnpack || !s.zipList || s.zipList->empty()) {
        delayFilePackComplete();
        return;
    }
    progress(0);
    auto* self = getInstance();
    const auto packs = *s.zipList;
    for (const auto& k : packs) {
        const bool queued = LoadManager::getInstance()->Load(
            LoadFileType::ZIP, k, DownCompleteDelegate::bind<&UnpackFileManager::onZipFileLoaded>(self),
            std::any(k), 50, ErrorDelegate::bind<&UnpackFileManager::onZipFileFailed>(self), nullptr,
            LoadManager::UNSET, true, false, 3);
        if (!queued && !LoadManager::getInstance()->hasResource(k)) self->onZipFileFailed(nullptr, std::any(k));
    }
}

void UnpackFileManager::onZipFileLoaded(LoadRequest* lr, const std::any& o) {
    const std::string pack = std::any_cast<std::string>(o);
    auto& s = st();
    auto* loader = LoadManager::getInstance();
    auto res = std::dynamic_pointer_cast<ZipLoadParam>(loader->getResource(lr, HOLDER));
    bool ok = res && res->zipDic();
    if (ok) {
        const auto& m = s.fileList[pack];
        for (const auto& [name, bytes] : *res->zipDic()) {
            auto mapped = m.find(name);
            if (mapped == m.end()) continue;
            std::string path = mapped->second;
            if (auto rec = getInlayFileDecryptStruct(path)) path = rec->filePath;
            if (!UrlManager::isSafeResPath(path)) {
                LogManager::LogError("unpack: refused path " + path, false);
                ok = false;
                continue;
            }
            std::vector<uint8_t> data = bytes;
            if (UrlManager::isEncrypt()) {
                auto plain = UrlManager::ResDecryptEx(bytes, path);
                if (!plain) {
                    LogManager::LogError("unpack: cannot decrypt " + path, false);
                    ok = false;
                    continue;
                }
                data = std::move(*plain);
            }
            // A file that could not be written (logged) leaves the pack unfinished: the next
            // start unpacks it again.
            if (!AutoUpdateManager::saveFileToLocale(AutoUpdateManager::localRoot() + path, &data)) {
                ok = false;
                continue;
            }
            if (s.replaced) s.replaced->push_back(path);
        }
    }
    if (res) loader->returnResource(res, HOLDER, true);
    if (!ok) {
        ++s.failed;
        LogManager::LogError("unpack: the pack " + pack + " did not unpack whole", false);
    }
    packHandled(pack);
}

void UnpackFileManager::onZipFileFailed(LoadRequest*, const std::any& o) {
    const std::string pack = std::any_cast<std::string>(o);
    ++st().failed;
    LogManager::LogError("unpack: the pack " + pack + " failed to load", false);
    packHandled(pack);
}

void UnpackFileManager::packHandled(const std::string& pack) {
    auto& s = st();
    if (!s.zipList) return;
    auto it = std::find(s.zipList->begin(), s.zipList->end(), pack);
    if (it == s.zipList->end()) return;
    s.zipList->erase(it);
    progress(s.fileLen - static_cast<int32_t>(s.zipList->size()));
    if (s.zipList->empty()) delayFilePackComplete();
}

void UnpackFileManager::delayFilePackComplete() {
    auto& s = st();
    if (s.posted) return;
    s.posted = true;
    MsgUtil::callFunc("FILE_PACK_INIT");
}

void UnpackFileManager::unpackEnd() {
    auto& s = st();
    s.replaced.reset();
    s.zipList.reset();
    s.fileList.clear();
    if (s.failed > 0) {
        LogManager::LogError("unpack: " + std::to_string(s.failed) + " packs failed; the next start unpacks again",
                             false);
        return;
    }
    AutoUpdateManager::saveToFile(AutoUpdateDefine::localUnpackState(), "1", false, true);
}

void UnpackFileManager::saveEncryptResToSd(const std::vector<uint8_t>* byteArr, const std::string& url) {
    if (!byteArr || byteArr->empty() || url.empty() || !UrlManager::isSafeResPath(url)) return;
    auto* m = AutoUpdateManager::getInstance();
    auto vo = std::make_shared<AutoUpdateVo>();
    auto inlay = m->getInlayFileVo(url);
    vo->setMd5(inlay->hasMd5() ? inlay->md5() : std::nullopt);
    vo->setSize(static_cast<int64_t>(byteArr->size()));
    vo->setPath(url);
    // Unwritten (logged), the copy is not listed: the package's copy is read again.
    if (!AutoUpdateManager::saveFileToLocale(AutoUpdateManager::localRoot() + url, byteArr)) return;
    m->updateLocalFileParam(vo);
    m->saveFileToLocalAfterBgLoaded();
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
