/*
 * Stores a file list's response as unparsed text, decrypting it first where the url calls for it;
 * a failed decryption empties the list, so no earlier entries remain.
 */
#include "update/FileListLoadParam.h"

#include "update/UrlManager.h"

void FileListLoadParam::_decodeRes(const std::string& requestUrl, std::span<const uint8_t> bytes) {
    if (UrlManager::isEncryptUrl(requestUrl)) {
        auto plain = UrlManager::ResDecryptEx(bytes, url);
        if (plain)
            setFileListStr(std::string(plain->begin(), plain->end()));
        else
            clearAll();
        return;
    }
    setFileListStr(std::string(bytes.begin(), bytes.end()));
}

void FileListLoadParam::Destroy(bool /*removeAll*/) { clearAll(); }
