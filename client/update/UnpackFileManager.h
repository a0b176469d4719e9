#pragma once
// First-run unpacking of the app package's packs. The unpack description names the files
// kept in the package under another name (with optional filler records) and the packs
// whose files go into the local resource folder R on the first run. Every pack is loaded,
// the files it maps are written inside R (paths checked), "FILE_PACK_INIT" is posted once
// when every pack has been handled, and the marker "unpackFile.txt" is written only when
// every pack unpacked; a pack that fails to load or write is logged and counted, so the
// next start unpacks again.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Delegate.h"
#include "update/FileDecryptStruct.h"

class LoadRequest;

class UnpackFileManager : public engine::LifetimeOwner {
public:
    static constexpr const char* HOLDER = "unPFInfo";
    static UnpackFileManager* getInstance();

    /// The app package's packs still have to be unpacked.
    static bool& bNeedUnP();
    /// Applies an unpack description (JSON text; anything but an object is ignored).
    static void initUnPInfo(const std::optional<std::string>& str);
    static void initUnPInfo(const nlohmann::json* dic);
    /// Unpacks every pack and posts "FILE_PACK_INIT" when done (at once with nothing to do).
    static void unpackToLocal();
    /// Posts "FILE_PACK_INIT".
    static void delayFilePackComplete();
    /// The package path of the copy of a resource kept under another name: "" before any
    /// description, none when the path is not listed.
    static std::optional<std::string> getInlayFilePath(const std::string& str);
    /// The filler record under the path, or null.
    static std::shared_ptr<FileDecryptStruct> getInlayFileDecryptStruct(const std::string& filePath);
    /// The filler records by path (filled by the unpack description).
    static std::map<std::string, std::shared_ptr<FileDecryptStruct>>& decryptStructs();
    /// The replacement map (resource path -> package path); none before a description.
    static std::optional<std::map<std::string, std::string>>& replaceMap();
    /// Resource paths written by unpacking; none after unpackEnd.
    static const std::optional<std::vector<std::string>>& replaceFileList();
    /// Forgets the unpack lists and writes the marker when every pack unpacked.
    static void unpackEnd();
    /// Stores a decrypted copy of a package resource in R and records it in the local list.
    static void saveEncryptResToSd(const std::vector<uint8_t>* byteArr, const std::string& url);
    /// Packs that failed to load or write in this run.
    static int32_t failedPacks();

    void onZipFileLoaded(LoadRequest* lr, const std::any& o);
    void onZipFileFailed(LoadRequest* lr, const std::any& o);

private:
    void packHandled(const std::string& pack);
};
