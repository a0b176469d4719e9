/*
 * Answers for a hero's look, name and figures from the hero table, with runtime values placed
 * before the row's. Most reads go through `heroId()`, so a subclass that resolves another row
 * redirects them together. For the model, a transform beats the outfit in `fashionList`, and the
 * outfit beats the row. `resetDefaultSrc` puts the cache fields back to unread so that the next
 * getter call goes to the table again.
 */
#include "actors/HeroData.h"

#include "actors/PlayerData.h"
#include "actors/RoleDefine.h"
#include "script/LuaConfigUtil.h"

// Needs both the record's own flag and the shared interface state 1.
bool HeroData::isShowName() const { return _isShowName && PlayerData::uiShowState() == 1; }
bool HeroData::isShowHpBar() const { return _isShowHpBar && PlayerData::uiShowState() == 1; }

int64_t HeroData::heroId() {
    if (_heroId == -1) _heroId = resolveHeroId();
    return _heroId;
}

int32_t HeroData::heroInt(int32_t& f, const char* column) {
    // Any negative value means unread, so a negative number in the table is returned but read
    // again on the next call.
    if (f < 0) f = LuaConfigUtil::getConfigInt(_configFileName, heroId(), column);
    return f;
}
std::optional<std::string> HeroData::heroText(const char* column) {
    return LuaConfigUtil::getConfigStringOpt(_configFileName, heroId(), column);
}
bool HeroData::heroHas(const char* column) { return LuaConfigUtil::hasConfig(_configFileName, heroId(), column); }

int32_t HeroData::uiWaitAct() { return heroInt(_uiWaitAct, "uiWaitAct"); }

std::string HeroData::nickname() {
    // Uses `objId` and not `heroId()`, so a record that borrows another hero's row keeps its own
    // name. Setting the nickname to null brings the table's name back.
    if (!_nickName) _nickName = LuaConfigUtil::getConfigStringOpt(_configFileName, objId, "name");
    return _nickName.value_or(std::string());
}

std::string HeroData::source(bool file, std::optional<std::string>& fallback, const char* column) {
    // The transform id serves as both model file and model id.
    if (bianxingJid && !bianxingJid->empty()) return *bianxingJid;
    if (auto f = fashionVo()) return (file ? f->getModelFile() : f->getModelId()).value_or(std::string());
    // Just this last choice is cached; transform and outfit are checked on every call, so changing
    // them takes effect at once. With `objId` 305 and an empty column the result is "305".
    if (!fallback) {
        auto t = heroText(column);
        fallback = t && !t->empty() ? *t : std::to_string(objId);
    }
    return *fallback;
}

std::string HeroData::srcCid() { return source(true, _defaultSrc, "jid"); }
std::string HeroData::modelSrc() { return source(false, _modelSrc, "modelSrc"); }

engine::Vector3 HeroData::scale() {
    if (!_avatarScale) {
        float s = LuaConfigUtil::getConfigFloat(_configFileName, heroId(), "scale");
        // A missing or non-positive scale becomes 1, so the model can't vanish or turn inside out.
        if (s <= 0) s = 1;
        _avatarScale = engine::Vector3{s, s, s};
    }
    return *_avatarScale;
}

int32_t HeroData::volume() { return heroInt(_volume, "volume"); }
std::optional<std::string> HeroData::deadSound() { return heroText("deadSound"); }

std::string HeroData::floder() {
    if (!_floder) _floder = heroText("floder");
    return _floder && !_floder->empty() ? *_floder : ThingData::floder();
}

double HeroData::actSpeed() {
    // A speed set on the record wins over the row. The cached row speed excludes `aniSpdRate`, so
    // a later rate change still counts: speed 2 at rate 1.5 gives 3.
    if (spd > 0) return static_cast<double>(spd) * aniSpdRate;
    if (_actSpd == -1) _actSpd = LuaConfigUtil::getConfigFloat(_configFileName, heroId(), "spd");
    return _actSpd * aniSpdRate;
}

void HeroData::setFashion_id(int64_t v) {
    _fashion_id = v;
    // Id 0 erases the entry instead of storing an empty outfit, so `fashionVo()` returns null and
    // `source` falls through to the row.
    if (v == 0) fashionList.erase(RoleDefine::PART_CLOTH);
    else fashionList[RoleDefine::PART_CLOTH] = std::make_shared<HeroFashionVo>(v);
}

std::shared_ptr<HeroFashionVo> HeroData::fashionVo() const {
    auto it = fashionList.find(RoleDefine::PART_CLOTH);
    return it != fashionList.end() ? it->second : nullptr;
}

void HeroData::resetDefaultSrc() {
    _nickName.reset();
    _defaultSrc.reset();
    _modelSrc.reset();
    _showFlash = _camp = _career = _volume = -1;
    _flashWidth = -1;
    // Makes `heroId()` resolve again, which a changed `objId` needs before the other columns are
    // read.
    _heroId = -1;
    _colorSet = false;
    setFashion_id(0);
    // Sets a value instead of emptying the optional, so `scale()` doesn't read the row's scale
    // after a reset.
    _avatarScale = engine::Vector3{1, 1, 1};
}

int32_t HeroData::camp() { return heroInt(_camp, "camp"); }
int32_t HeroData::career() { return heroInt(_career, "career"); }
int32_t HeroData::gender() { return LuaConfigUtil::getConfigInt(_configFileName, heroId(), "gender"); }
bool HeroData::showFlash() { return heroInt(_showFlash, "bShowFlash") == 1; }

engine::Color32 HeroData::flashColor() {
    // A separate flag marks the colour as read, since no colour value is free to mean unread.
    if (!_colorSet) {
        _flashColor = engine::Color32{};
        if (heroHas("flashColor")) {
            uint8_t c[4] = {255, 255, 255, 255};
            for (int i = 0; i < 4; ++i) {
                int32_t v = LuaConfigUtil::getConfigInt(_configFileName, heroId(), "flashColor", i + 1);
                // Clamped before narrowing to a byte: 300 becomes 255 and -5 becomes 0, where a
                // plain cast would wrap.
                c[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
            _flashColor = {c[0], c[1], c[2], c[3]};
        }
        _colorSet = true;
    }
    return _flashColor;
}

float HeroData::flashWidth() {
    // The default of 0.5 is cached too, so a row without the column is checked once until the next
    // reset.
    if (_flashWidth == -1) _flashWidth = heroHas("flashWidth") ? LuaConfigUtil::getConfigFloat(_configFileName, heroId(), "flashWidth") : 0.5f;
    return _flashWidth;
}
