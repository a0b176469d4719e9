#pragma once
// The actor of a building. Its model comes from the structure row; before the model, a
// lightmap bundle of the building's own (day or night, chosen with the lighting manager) and
// an animation controller bundle load, one after the other, each step going on whether it
// succeeded or failed. The lighting manager applies the lightmap and asks again for it when
// day and night change (`updateLightMap(true)`).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/HungEffectList.h"
#include "actors/ThingPlayer.h"

class LightMapLoadParam;
class LoadRequest;
class N3dLoadParam;
class StructureData;

class ConstructionPlayer : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;

    // ---- overrides, in the base's slot order
    std::string getLuaTableStr() override { return "ConstructionPlayer"; }
    void initData(const std::shared_ptr<ThingData>& d) override;
    void initBody() override {}
    void updateModelGrayState() override {}
    std::string getBodyUrl() override;
    bool loadBody() override;
    void onDelayInitBody(float dt) override;
    void clearRes() override;
    void dispose() override;
    void frameScript(float deltaTime) override;
    bool selected() const override { return _selected; }
    void setSelected(bool v) override;
    bool canBeSelected() override { return true; }
    void ChangeAnimatorController() override;
    void showClickInfo(const std::string& clickObjName) override;


    // ---- lightmap
    /// Loads the lightmap now due; with the same url (or none), re-applies a held one when
    /// asked. True when a load started.
    bool updateLightMap(bool bRefreshLightmap);
    /// The lightmap due: by the show type, in a UI view always the day one. Null for none.
    std::optional<std::string> getCurLightmapUrl();
    /// 1 day, 2 night, 0 none.
    int32_t getCurLightmapIdx();
    const std::optional<std::string>& lightmapSrc() const { return _lightmapSrc; }
    int32_t lightmapMinIdx() const { return _lightmapMinIdx; }
    void setLightmapMinIdx(int32_t v) { _lightmapMinIdx = v; }

    void setShadowState(bool val);
    /// Plays the firework action every 4 s until cancelled (one timer however often asked).
    void playFirework();
    void cancelFirework();
    void doFirework(float deltaTime);
    /// Stores the flag; with lightmap slots and a model, shows or hides the model's "effect".
    void switchLightAndEff(bool bShow);
    bool bShowLightAndEff() const { return _bShowLightAndEff; }

    /// The record as a building record; null for another record.
    std::shared_ptr<StructureData> sData() const;

    bool _bShowLightAndEff = true;
    int32_t _lightmapMinIdx = 0;
    std::optional<std::string> _aniSrc;
    std::shared_ptr<N3dLoadParam> _aniRes;
    std::optional<std::string> _lightmapSrc;
    std::shared_ptr<LightMapLoadParam> lightmapParam;
    /// The hung effects (add, has, showHide, remove: the scripts' addHangerEffect,
    /// hasHangerEffect, showHideEffect, removeEffect).
    HungEffectList hangerEffList;

private:
    void applyLightmap();
    void clearLightmap();
    void onLightmapComplete(LoadRequest* req, const std::any& param);
    void onLightmapError(LoadRequest* req, const std::any& param);
    bool loadAniInfo();
    void clearAniSrc();
    void onAniComplete(LoadRequest* req, const std::any& param);
    void onAniError(LoadRequest* req, const std::any& param);
    /// Goes on from the lightmap step to the animation bundle, else the model.
    void continueAfterLightmap();
    void loadStructureBody();
    void checkSelected();

    // The model bundle load of the present body url has started (the chain runs once).
    bool _bodyLoadStarted = false;
};
