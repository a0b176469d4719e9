#pragma once
// Checks a picture the player picked before the scripts upload it, and cuts the shown part of
// it into a PNG. Limits come from the "const" table: "img_width" and "img_height" in pixels,
// "img_size" in kilobytes. Only files under the app's data folders are read: the persistent
// data folder and the picked-image folder (a setting); other paths answer 4 or empty bytes.
//
// Result codes: 0 accepted, 1 too wide or tall (the file check also for too small), 2 too
// many bytes, 3 too small (below 9 pixels; the event form only), 4 reading or loading failed.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Delegate.h"

class LoadRequest;

class ImageManager : public engine::LifetimeOwner {
public:
    static constexpr const char* kEvent = "CHECKIMG_UPLOAD";
    static constexpr const char* kHolder = "Image";

    static ImageManager* getInstance();

    /// Loads the picture and posts "CHECKIMG_UPLOAD" with "<path>|<code>".
    void checkImgNew(const std::string& str);
    /// Reads at most "img_size" KiB + 1 byte of the file and answers 0, 1, 2 or 4.
    int32_t checkImg(const std::string& str);
    /// 3 below 9 pixels, 1 over the width or height limit, else 0 (1 for bytes that do not decode).
    int32_t checkPic(const std::vector<uint8_t>& bytes);
    /// The cut rectangle (in shown pixels, origin lower left) of the picture shown at
    /// showWidth x showHeight, as PNG; empty (logged) when it cannot be made.
    std::vector<uint8_t> cutImage(const std::string& url, int32_t showWidth, int32_t showHeight, int32_t cutLeftX,
                                  int32_t cutLeftY, int32_t cutWidth, int32_t cutHeight);

    /// The folder the platform's picker writes picked pictures to (empty: none).
    std::string pickedImageFolder;
    /// True when the path lies under one of the data folders.
    bool isAllowedPath(const std::string& path) const;

private:
    void onLoaded(LoadRequest* request, const std::any& custom);
    void onLoadError(LoadRequest* request, const std::any& custom);
    static void post(const std::string& path, int32_t code);
};
