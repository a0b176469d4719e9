#include "DownloadHandlerAssetBundle.h"

namespace engine {

bool DownloadHandlerAssetBundle::process(std::string& error) {
    std::string why;
    bundle_ = AssetBundle::loadFromMemory(data_, &why);
    // The archive's entries now live in the bundle; the raw body is no longer needed.
    data_.clear();
    data_.shrink_to_fit();
    if (!bundle_) {
        error = "asset bundle does not open: " + why;
        return false;
    }
    return true;
}

void DownloadHandlerAssetBundle::dispose() {
    DownloadHandler::dispose();
    bundle_.reset();
}

}  // namespace engine
