#pragma once
// The load result of a file list (file type 12): a load result over a FileList.
#include <cstdint>
#include <span>
#include <string>

#include "resources/LoadParam.h"
#include "update/FileList.h"

class FileListLoadParam : public LoadParam, public FileList {
public:
    static constexpr int32_t FILE_LIST = 12;

    FileListLoadParam() { fileType = FILE_LIST; }
    explicit FileListLoadParam(int32_t listType) : FileListLoadParam() { FileListType = listType; }

    /// Takes the response of `requestUrl`: decrypted with the resource key when the url is
    /// named encrypted, else taken as UTF-8 text; stored unparsed.
    void _decodeRes(const std::string& requestUrl, std::span<const uint8_t> bytes);
    /// Parsed entries or an unparsed text are held.
    bool checkRes() const { return hasContent(); }
    /// Drops the text, the entries and the path order.
    void Destroy(bool removeAll);
};
