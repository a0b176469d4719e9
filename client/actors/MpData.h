#pragma once
// The record of an actor that wears items: ride and transform state, career and gender, and
// the worn-item records. A built record is made on its first read while its id is not 0 and
// dropped whenever the id is set; a hidden item reads null without losing its record.
#include <cstdint>
#include <memory>

#include "actors/ActionState.h"
#include "actors/AnData.h"
#include "actors/IPlayerEqu.h"

class MpData : public AnData {
public:
    static constexpr int32_t WING = 1;
    static constexpr int32_t FAIRY = 2;
    static constexpr int32_t FAQI = 3;
    static constexpr int32_t SPOOR = 4;
    static constexpr int32_t FASHIN_HEAD = 5;
    static constexpr int32_t LONGMAI = 6;
    static constexpr int32_t CLOAK = 7;
    static constexpr int32_t PUT_ON_NUM = 7;
    /// Added to a longmai id to give its attachment shape.
    static constexpr int32_t LONGMAI_SHAPE_BASE = 1100000;

    using Equ = std::shared_ptr<IPlayerEqu>;

    int64_t pet_id = 0, escort_id = 0;
    int32_t comountConfigId = 0;
    int64_t comountRoleId = 0, coplayerID = 0;
    int64_t comountOwner = 0;
    int64_t transId = 0;
    int32_t career = 0;
    int32_t gender = 0;
    std::shared_ptr<ActionState> curState = std::make_shared<ActionState>();
    int32_t _mount_id = 0, _fairyId = 0, _faqiId = 0, _fashionHeadId = 0, _jinglingId = 0, _longmaiId = 0,
            _cloakId = 0, _spoorId = 0;
    Equ _mountsData, _weaponData, _wingData, _fairyData, _faqiData, _spoorData, _fashionHeadData, _longmaiData,
        _cloakData;

    virtual Equ weaponVo();
    virtual Equ mountsData();
    virtual Equ cloakData();
    virtual Equ wingData();
    virtual int32_t fairyId() { return _fairyId; }
    virtual void setFairyId(int32_t v) { setId(_fairyId, _fairyData, v); }
    virtual Equ fairyData();
    virtual int32_t faqiId() { return _faqiId; }
    virtual void setFaqiId(int32_t v) { setId(_faqiId, _faqiData, v); }
    virtual Equ faqiData();
    virtual int32_t spoorId() { return _spoorId; }
    virtual void setSpoorId(int32_t v) { setId(_spoorId, _spoorData, v); }
    virtual Equ spoorData();
    virtual int32_t fashionHeadId() { return _fashionHeadId; }
    virtual void setFashionHeadId(int32_t v) { setId(_fashionHeadId, _fashionHeadData, v); }
    virtual Equ fashionHeadData();
    virtual void setJinglingId(int32_t v) { _jinglingId = v; }
    /// 0 while swimming.
    virtual int32_t jinglingId() { return isSwimming() ? 0 : _jinglingId; }
    virtual int32_t longmaiId() { return _longmaiId; }
    virtual void setLongmaiId(int32_t v) { setId(_longmaiId, _longmaiData, v); }
    virtual Equ longmaiData();

    bool isInComount() const { return comountConfigId != 0; }
    bool isComountOwner() const { return isInComount() && comountOwner == roleId; }
    int32_t mount_id() const { return _mount_id; }
    /// Stores the id, drops the record and sets state bit 4 to (id != 0).
    void setMount_id(int32_t v);
    int32_t cloakId() const { return _cloakId; }
    /// Stores the "illusion" value of the id's row of "cloakInfo" (0 for id 0).
    void setCloakId(int32_t v);

protected:
    bool isTransformed() const { return transId != 0; }
    bool isSwimming() const { return curState->getState(3); }
    static void setId(int32_t& id, Equ& record, int32_t v) {
        id = v;
        record.reset();
    }
    /// The record of `shape`, built once while `id` is not 0.
    Equ built(Equ& record, int32_t id, const std::string& shape, int32_t putOnType);
};
