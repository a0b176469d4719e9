/*
 * Keeps one VideoLoadingScreenData alive in the engine's singleton storage and refills it on each
 * request, so every caller gets a pointer to the same object.
 */
#include "update/VideoLoadingScreenData.h"

#include "engine/Singletons.h"

namespace {
struct VideoLoadingState {
    std::shared_ptr<VideoLoadingScreenData> data = std::make_shared<VideoLoadingScreenData>();
};
}  // namespace

std::shared_ptr<VideoLoadingScreenData> VideoLoadingScreenData::getData(
    const std::string& sign, const std::string& imgUrl, const std::string& videoUrl, int32_t imgW, int32_t imgH,
    int32_t videoW, int32_t videoH, int32_t ratioVal, int32_t loopTimes, int32_t skipBtnShowFrame,
    bool isPlayEndClose, bool needNotifyClose, int32_t showSkipBtnTime, int64_t showFrame) {
    // Assigns into the existing object, so holders of an earlier pointer see the new values too.
    // The initialisers are positional and must follow the field order of the class.
    auto d = engine::Singletons::get<VideoLoadingState>().data;
    *d = VideoLoadingScreenData{sign,      imgUrl,         videoUrl,         imgW,           imgH,
                                videoW,    videoH,         ratioVal,         loopTimes,      skipBtnShowFrame,
                                isPlayEndClose, needNotifyClose, showSkipBtnTime, showFrame};
    return d;
}
