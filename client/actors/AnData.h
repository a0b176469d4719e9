#pragma once
// The record of every fighter: health, shield, level, active buffs and formation values on
// top of the actor data base. The buff list keeps its records in the order they were added;
// records come from and go back to the buff pool.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/ThingData.h"
#include "battle/BuffVo.h"

class AnData : public ThingData {
public:
    bool isSetDead = false;
    std::optional<std::string> bianxingJid;
    int32_t kongjuState = 0;
    int32_t unitType = 0;
    int64_t maxHp = 0;
    int64_t hudun = -1;
    int64_t maxHudun = 0;
    int32_t attack = 0, defence = 0, hit = 0, dodge = 0, crit = 0, toughness = 0, critAdd = 0, damageBonus = 0,
            damageReduction = 0, pkValue = 0, charm = 0;
    int64_t fighting = 0;
    int32_t killValue = 0, fightCreateRotation = 0;
    int64_t _hp = 0;
    int64_t _fashion_id = 0;
    int32_t _lvl = 0;
    double _actSpd = -1;
    BuffVo::List _buffDataList;
    int32_t _formationPos = 0, _formationType = 0, _campPosId = 0, _standType = 0;
    engine::Vector3 _orginPos{0, 0, 0};
    std::optional<std::vector<int32_t>> specialBuffTypeList;

    int32_t formationType() const override { return _formationType; }
    void setFormationType(int32_t v) override { _formationType = v; }
    int32_t formationPos() const override { return _formationPos; }
    void setFormationPos(int32_t v) override { _formationPos = v; }
    int32_t campPosId() const override { return _campPosId; }
    void setCampPosId(int32_t v) override { _campPosId = v; }
    int32_t standType() const override { return _standType; }
    void setStandType(int32_t v) override { _standType = v; }
    /// Only monsters and user players with health of at least 1 that are not marked dead.
    bool canBeAttacked() override;
    std::string srcCid() override;
    std::string modelSrc() override;
    /// Health 0 or less; reading it so clears `isSetDead`.
    bool isDead() override;
    std::string nameColor() override;

    virtual int32_t attrType() { return 0; }
    virtual int32_t lvl() { return _lvl; }
    virtual void setLvl(int32_t v) { _lvl = v; }
    virtual bool sky_hit() { return true; }
    virtual bool repelled() { return false; }
    virtual bool hurt() { return true; }
    virtual bool isFightAct() { return false; }
    /// Action speed: `spd` times the time rate.
    virtual double actSpeed() { return static_cast<double>(spd) * aniSpdRate; }
    virtual int64_t fashion_id() { return _fashion_id; }
    virtual void setFashion_id(int64_t v) { _fashion_id = v; }
    virtual int32_t baseSkillId() { return 101001; }

    /// Adds `num` stacks of the buff (a new record when none of the id is listed); true
    /// when a record was added.
    bool addTemporaryBuffId(int32_t buffId, int32_t num, int32_t finishRound, bool bShowHanger, bool isDeadHanger);
    /// Drops `num` stacks (0 or less: the whole record); true when the record left the list.
    bool removeOneBuff(int32_t buffId, int32_t num = 0);
    /// Removes every record of the id.
    void removeBuffData(int32_t id);
    /// Gives every record back to the buff pool and empties the special types.
    void resetBuffDataList();
    BuffVo::Ptr findBuffVo(int32_t id) const { return BuffVo::getBuffVo(&_buffDataList, id); }
    /// The first record with a transform model, or null.
    BuffVo::Ptr getBuffBianXing() const;
    /// Type 1 (move) and 3 (attack) are refused while any buff forbids them.
    bool getBuffCanDo(int32_t type) const;
    bool checkIsSpecialBuffType(int32_t type) const;
    int32_t buffCount() const { return static_cast<int32_t>(_buffDataList.size()); }
    /// Values of the record at the 0-based index; 0 outside the list.
    int32_t getBuffIdByIdx(int32_t i) const;
    int32_t getBuffOverlayNumByIdx(int32_t i) const;
    int32_t getBuffFinishRoundByIdx(int32_t i) const;

    int64_t hp() const { return _hp; }
    /// Stores the health and raises `maxHp` to it.
    void setHp(int64_t v);
    const engine::Vector3& orginPos() const { return _orginPos; }
    float orginPosX() const { return _orginPos.x; }
    float orginPosY() const { return _orginPos.y; }
    float orginPosZ() const { return _orginPos.z; }
    /// Takes the position as the origin.
    void refreshShowPos() { _orginPos = {px, py, pz}; }
    /// x and z of the position equal the origin's, exactly.
    bool isAtOrginPos() const { return px == _orginPos.x && pz == _orginPos.z; }

private:
    const BuffVo* at(int32_t i) const;
};
