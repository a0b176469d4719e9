#pragma once
#include <optional>
#include <string>

// First-run unpacking of the app package's packs.
class UnpackFileManager {
public:
    /// The app package's packs still have to be unpacked.
    static bool& bNeedUnP();
    /// Unpacks every pack and posts "FILE_PACK_INIT" when done (at once with nothing to do).
    static void unpackToLocal();
    /// The unpacked copy of an app-package file, when first-run unpacking made one (none here).
    static std::optional<std::string> getInlayFilePath(const std::string& str);
};
