#pragma once
// First-run unpacking of the app package's packs. The unpacking itself arrives with the
// unpack work; the filler records and package replacements it fills are here already.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "update/FileDecryptStruct.h"

class UnpackFileManager {
public:
    /// The app package's packs still have to be unpacked.
    static bool& bNeedUnP();
    /// Unpacks every pack and posts "FILE_PACK_INIT" when done (at once with nothing to do).
    static void unpackToLocal();
    /// The package path of the copy of a resource kept under another name: "" before any
    /// description, none when the path is not listed.
    static std::optional<std::string> getInlayFilePath(const std::string& str);
    /// The filler record under the path, or null.
    static std::shared_ptr<FileDecryptStruct> getInlayFileDecryptStruct(const std::string& filePath);
    /// The filler records by path (filled by the unpack description).
    static std::map<std::string, std::shared_ptr<FileDecryptStruct>>& decryptStructs();
    /// The replacement map (resource path -> package path); none before a description.
    static std::optional<std::map<std::string, std::string>>& replaceMap();
};
