#pragma once
// One buff on a fighting actor: its id, stacks, end round and display flags, with its row of
// "tb_buff" read through the buff view on first use. Records are pooled in one idle list of
// at most 20; a record given back twice joins it once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/views/BuffConfigData.h"

class BuffVo {
public:
    using Ptr = std::shared_ptr<BuffVo>;
    using List = std::vector<Ptr>;
    static constexpr int32_t maxIdleNum = 20;

    explicit BuffVo(int32_t buffId = 0) : _buffId(buffId) {}

    /// The idle records (main thread only).
    static List& buffsIdleList();
    /// The last idle record (unchanged when it already has the id, else reset to it), or a
    /// new record of the id.
    static Ptr createBuffVo(int32_t buffId);
    /// Empties the list from the last record to the first: records are reset and kept idle
    /// while the idle list holds fewer than 20.
    static void returnIdleVo(List& list);
    /// The first record of the id in the list; null for none or a null list.
    static Ptr getBuffVo(const List* list, int32_t buffId);
    /// Sorts ascending by `show_sort`, then by `buffId`; returns the list.
    static List& sort(List& list);

    int32_t buffId() const { return _buffId; }
    /// The configuration view, looked up on first use; null without a row.
    std::shared_ptr<BuffConfigData> config();
    int32_t overlayNum = 0;
    int32_t finishRound = 0;
    bool bShowHanger = true;
    bool isSpecial = false;
    bool isDeadHanger = false;

    std::optional<std::string> hangerId();
    int32_t buffType();
    bool canMove() const { return true; }
    bool canAttack() const { return true; }
    bool canShowHurt();
    bool bStopPlayAct();
    bool bPetrified();
    std::optional<std::string> bianxingJid();
    int32_t show_sort();
    int32_t addAct();
    /// The bone names of "showBones"; empty without them.
    std::vector<std::string> showBonesList();
    /// The buff types of "without_special_type"; empty without them.
    std::vector<int32_t> withoutSpecialList();
    /// The row's "effect" (the configured effect kind; 0 without a row).
    int32_t effect();

private:
    void resetTo(int32_t buffId);

    int32_t _buffId = 0;
    std::shared_ptr<BuffConfigData> _config;
    bool configRead_ = false;
};
