/*
 * Serves one configuration row to a model view and passes the view's events on to the row's users.
 * Each getter reads its column on first use, corrects it and keeps the result, so later changes of
 * the table are not picked up; -1, an empty optional or a separate flag marks a column not read
 * yet. Users join with addCallBack and must leave with the same delegates, since the load callback
 * decides the user count.
 */
#include "media/UIModelEffectData.h"

#include "script/LuaConfigUtil.h"
#include "script/LuaManager.h"

namespace {
constexpr const char* T = UIModelEffectData::kTable;
}

bool UIModelEffectData::hasConfig() const {
    // The binding is tested first, so the table is not asked before the script host is there.
    return LuaManager::getInstance()->isBind && LuaConfigUtil::hasConfig(T, _id);
}

void UIModelEffectData::addCallBack(const VoidCallback& load, const AniCallBack& attack, const AniCallBack& complete) {
    // If the list does not take the load callback, the whole call ends: the count stays and the
    // attack and complete callbacks are not added either.
    if (!loadCompleteHostsideList.add(load)) return;
    ++reference;
    if (attack) aniAttackedHostsideList.add(attack);
    if (complete) aniCompleteHostsideList.add(complete);
}

void UIModelEffectData::removeCallBack(const VoidCallback& load, const AniCallBack& attack,
                                       const AniCallBack& complete) {
    if (attack) aniAttackedHostsideList.remove(attack);
    if (complete) aniCompleteHostsideList.remove(complete);
    // Counts down only when the callback really was in the list, so removing it twice does not
    // lower the count twice.
    if (load && loadCompleteHostsideList.remove(load)) --reference;
}

void UIModelEffectData::clean() {
    loadCompleteHostsideList.clear();
    aniAttackedHostsideList.clear();
    aniCompleteHostsideList.clear();
}

const std::string& UIModelEffectData::url() {
    // Joined without a separator, so the folder must end in its own slash: "ui/" and "hero" give
    // "ui/hero".
    if (!_url) _url = LuaConfigUtil::getConfigString(T, _id, "floder") + LuaConfigUtil::getConfigString(T, _id, "srcName");
    return *_url;
}

const std::string& UIModelEffectData::modelName() {
    if (!_modelName) _modelName = LuaConfigUtil::getConfigString(T, _id, "modelName");
    return *_modelName;
}

int32_t UIModelEffectData::width() {
    if (_width == -1) {
        _width = LuaConfigUtil::getConfigInt(T, _id, "width");
        // The corrected value is at least 1, so it can't be mistaken for the -1 that means unread.
        if (_width < 1) _width = 512;
    }
    return _width;
}

int32_t UIModelEffectData::height() {
    if (_height == -1) {
        _height = LuaConfigUtil::getConfigInt(T, _id, "height");
        if (_height < 1) _height = 512;
    }
    return _height;
}

std::optional<engine::Vector3> UIModelEffectData::readVector(const char* column) const {
    // An absent column stays distinct from a zero vector, which lets the view tell unset from set.
    // Components are numbered from 1.
    if (!LuaConfigUtil::hasConfig(T, _id, column)) return std::nullopt;
    return engine::Vector3{LuaConfigUtil::getConfigFloat(T, _id, column, 1), LuaConfigUtil::getConfigFloat(T, _id, column, 2),
                           LuaConfigUtil::getConfigFloat(T, _id, column, 3)};
}

const std::optional<engine::Vector3>& UIModelEffectData::camPos() {
    // The flag is needed because an empty result is valid; without it an absent column would be
    // looked up on each call.
    if (!_camPosRead) {
        _camPos = readVector("camPos");
        _camPosRead = true;
    }
    return _camPos;
}

const std::optional<engine::Vector3>& UIModelEffectData::camRot() {
    if (!_camRotRead) {
        _camRot = readVector("camRot");
        _camRotRead = true;
    }
    return _camRot;
}

const std::string& UIModelEffectData::camColor() {
    if (!_camColor) {
        _camColor = LuaConfigUtil::getConfigString(T, _id, "camColor");
        if (_camColor->empty()) _camColor = "00000000";
    }
    return *_camColor;
}

float UIModelEffectData::camFieldView() {
    if (_camFieldView == -1) {
        _camFieldView = LuaConfigUtil::getConfigFloat(T, _id, "camFieldView");
        // Written as a negation so that a NaN also becomes 1.
        if (!(_camFieldView > 0)) _camFieldView = 1;
    }
    return _camFieldView;
}

int32_t UIModelEffectData::camNearClipView() {
    if (_camNearClipView == -1) {
        _camNearClipView = LuaConfigUtil::getConfigInt(T, _id, "camNearClipView");
        if (_camNearClipView < 2) _camNearClipView = 1;
    }
    return _camNearClipView;
}

int32_t UIModelEffectData::camFarClipView() {
    if (_camFarClipView == -1) {
        _camFarClipView = LuaConfigUtil::getConfigInt(T, _id, "camFarClipView");
        // Compared with the corrected near clip: near 0 becomes 1, so far 1 gives 100 while far 2
        // stays.
        if (_camFarClipView <= camNearClipView()) _camFarClipView = 100;
    }
    return _camFarClipView;
}

bool UIModelEffectData::isOthorgraphic() {
    if (_isPerspective == -1) _isPerspective = LuaConfigUtil::getConfigInt(T, _id, "isPerspective");
    return _isPerspective != 1;
}

int32_t UIModelEffectData::direction() {
    // An optional rather than a -1 mark, since any integer is a possible angle.
    if (!_direction) _direction = LuaConfigUtil::getConfigInt(T, _id, "direction");
    return *_direction;
}
