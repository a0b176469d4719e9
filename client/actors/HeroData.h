#pragma once
// The record of a hero shown from the hero table: every configured value comes from the row
// `heroId` of "hero" (the name from the row `objId`), read once per record behind a
// sentinel; `resetDefaultSrc` starts most of them again.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "actors/AnData.h"
#include "actors/HeroFashionVo.h"
#include "engine/Color.h"

class HeroData : public AnData {
public:
    using Outfits = std::map<int32_t, std::shared_ptr<HeroFashionVo>>;

    Outfits fashionList;
    std::optional<engine::Vector3> _avatarScale;
    int32_t _uiWaitAct = -1;
    std::string _configFileName = "hero";
    std::optional<std::string> _nickName;
    std::optional<std::string> _defaultSrc;
    std::optional<std::string> _modelSrc;
    int32_t _volume = -1;
    int32_t _showFlash = -1;
    engine::Color32 _flashColor;
    bool _colorSet = false;
    float _flashWidth = -1;
    int32_t _camp = -1;
    int32_t _career = -1;
    int64_t _heroId = -1;
    int32_t _star = 0;
    std::optional<std::string> _floder;

    bool isShowName() const override;
    bool isShowHpBar() const override;
    int32_t uiWaitAct() override;
    std::string nickname() override;
    void setNickname(const std::optional<std::string>& v) override { _nickName = v; }
    std::string srcCid() override;
    std::string modelSrc() override;
    engine::Vector3 scale() override;
    int32_t volume() override;
    /// The row's "deadSound", read on every call.
    std::optional<std::string> deadSound() override;
    /// The row's "floder"; the base folder while the row names none.
    std::string floder() override;
    double actSpeed() override;
    void setFashion_id(int64_t v) override;

    /// Forgets the name, the default sources and most configured values, removes the outfit
    /// and fixes the scale at (1, 1, 1).
    virtual void resetDefaultSrc();
    virtual int32_t camp();
    virtual void setCamp(int32_t v) { _camp = v; }
    virtual int32_t career();

    int32_t star() const { return _star; }
    void setStar(int32_t v) { _star = v; }
    /// The hero row: `objId` for heroes.
    int64_t heroId();
    /// The row's "gender", read on every call.
    int32_t gender();
    std::shared_ptr<HeroFashionVo> fashionVo() const;
    bool showFlash();
    /// The row's "flashColor" (red, green, blue, alpha), else opaque white.
    engine::Color32 flashColor();
    /// The row's "flashWidth", else 0.5.
    float flashWidth();

protected:
    /// The hero row of this record (the monster row's "hero_id" for monsters).
    virtual int64_t resolveHeroId() { return objId; }
    int32_t heroInt(int32_t& f, const char* column);
    std::optional<std::string> heroText(const char* column);
    bool heroHas(const char* column);
    /// The transform, else the outfit's model file (`file`) or model id, else the kept
    /// column of the hero row (the decimal `objId` when empty).
    std::string source(bool file, std::optional<std::string>& fallback, const char* column);
};
