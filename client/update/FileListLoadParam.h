#pragma once
// The load result of a file list (file type 12): a load result over a FileList. The loader
// hands it the finished request; the text is stored unparsed and parsed on first use.
#include <cstdint>
#include <span>
#include <string>

#include "resources/LoadFileType.h"
#include "resources/LoadParam.h"
#include "update/FileList.h"

class FileListLoadParam : public LoadParam, public FileList {
public:
    static constexpr int32_t FILE_LIST = LoadFileType::FILE_LIST;

    FileListLoadParam() { fileType = FILE_LIST; }
    explicit FileListLoadParam(int32_t listType) : FileListLoadParam() { FileListType = listType; }

    /// Takes the response of `requestUrl`: decrypted with the resource key when the url is
    /// named encrypted, else taken as UTF-8 text; stored unparsed.
    void _decodeRes(const std::string& requestUrl, std::span<const uint8_t> bytes);
    /// The finished request's body, as above, under the url it fetched.
    void _decodeRes(engine::WebRequest& www) override;
    /// Parsed entries or an unparsed text are held.
    bool checkRes() override { return hasContent(); }
    /// Drops the text, the entries and the path order, then the base's references.
    void Destroy(bool removeAll) override;
};
