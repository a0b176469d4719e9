/*
 * Carries the settings of one video loading screen from whoever requests it to the window that
 * shows it. The fields are plain and public, and getData overwrites all of them at once.
 */
#pragma once
// The one shared record of the video loading screen.
#include <cstdint>
#include <memory>
#include <string>

class VideoLoadingScreenData {
public:
    // getData fills the fields by position, so reordering them or inserting one here would
    // silently shift values between fields of compatible types.
    std::string sign, imgUrl, videoUrl;
    int32_t imgWidth = -1, imgHeight = -1, videoWidth = -1, videoHeight = -1;
    // A skipBtnShowFrame below 1 means the window registers no frame callback for the skip button.
    int32_t ratioVal = 2, loopTimes = -1, skipBtnShowFrame = -1;
    bool isPlayEndClose = false, needNotifyClose = false;
    int32_t showSkipBtnTime = -1;
    int64_t showFrame = 11;

    /// Fills and returns the shared record (made on first use).
    static std::shared_ptr<VideoLoadingScreenData> getData(const std::string& sign, const std::string& imgUrl,
                                                           const std::string& videoUrl, int32_t imgW, int32_t imgH,
                                                           int32_t videoW, int32_t videoH, int32_t ratioVal,
                                                           int32_t loopTimes, int32_t skipBtnShowFrame,
                                                           bool isPlayEndClose, bool needNotifyClose,
                                                           int32_t showSkipBtnTime, int64_t showFrame);
};
