/*
 * Answers for a worn item from the attachment row its shape id names. The row is looked up once in
 * the constructor and may be null; every getter then has a fallback, either the shape string, an
 * empty optional, false or a default constant.
 */
#include "actors/ZhanQiHanger.h"

#include "actors/PlayerHangerItem.h"
#include "script/views/PlayerHangerConfig.h"

ZhanQiHanger::ZhanQiHanger(int32_t shape, int32_t g) : ZhanQiHanger(std::to_string(shape), g) {}

ZhanQiHanger::ZhanQiHanger(const std::string& shape, int32_t g) : shapeStr(shape), gender(g) {
    // An empty shape is not looked up, so phi stays null for it.
    if (!shapeStr.empty()) phi = PlayerHangerConfig::instance()->getHangerItem(shapeStr);
}

std::optional<std::string> ZhanQiHanger::getFloder() { return phi ? phi->floder() : std::nullopt; }
// Without a row the shape string itself serves as the file name, so shape 105 loads "105"; a row
// that exists decides alone, even when its name is empty.
std::optional<std::string> ZhanQiHanger::getModelFile() { return phi ? phi->fileName() : shapeStr; }
std::optional<std::string> ZhanQiHanger::getModelId() { return phi ? phi->modelName() : shapeStr; }
std::optional<std::string> ZhanQiHanger::getNormalHangPoint(int32_t) {
    return phi ? std::optional<std::string>(phi->hang()) : std::nullopt;
}
std::optional<std::string> ZhanQiHanger::getFightHangPoint(int32_t career) { return getNormalHangPoint(career); }
std::optional<std::vector<std::string>> ZhanQiHanger::exEffectList() { return PlayerHangerItem::effectsOf(phi); }

int32_t ZhanQiHanger::actOffset() {
    // 0 means not set in the row. A negative offset is kept, unlike in getNameOffset, where
    // anything not above 0 gives the default.
    int32_t a = phi ? phi->actAdd() : 0;
    return a != 0 ? a : DEFAULT_ACT_OFFSET;
}
float ZhanQiHanger::getNameOffset() {
    float n = phi ? phi->nameOffset() : 0.0f;
    return n > 0 ? n : DEFAULT_NAME_OFFSET;
}
std::string ZhanQiHanger::hideShader() {
    std::string s = phi ? phi->hideShader() : std::string();
    return s.empty() ? DEFAULT_HIDE_SHADER : s;
}
bool ZhanQiHanger::isPermanent() { return phi && phi->isPermanent(); }
bool ZhanQiHanger::checkStateAction(int32_t act) { return phi && phi->checkStateAction(act); }
engine::Vector3 ZhanQiHanger::localscale() { return PlayerHangerItem::genderScaOf(phi, gender); }
engine::Vector3 ZhanQiHanger::localposion() { return PlayerHangerItem::genderPosOf(phi, gender); }
engine::Quaternion ZhanQiHanger::localrotion() { return PlayerHangerItem::genderRotOf(phi, gender); }
