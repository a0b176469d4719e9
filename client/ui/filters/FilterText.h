#pragma once
// The sensitive-word filter: masks forbidden words of a word list with '*' or tells whether
// a text holds one. List 0 comes from the configuration "role", list 1 from "roleName"; list 2
// uses list 0. Stretches of a text that are words of the whitelist "ignoreRoleName" are kept
// unchanged and never tested. Texts are measured in UTF-16 code units; each check is one
// left-to-right pass over the text with a trie look-up per character. A call converts and
// lower-cases the text once into buffers the filter keeps, and masks it in place.
//
// Construction builds the two tries from the configuration present at that moment; the
// singleton is made when first asked for and never rebuilt.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/filters/BusReg.h"
#include "ui/filters/SpiltTextInfo.h"
#include "ui/filters/TrieFilterText.h"

class FilterText {
public:
    static constexpr int32_t ROLE = 0;
    static constexpr int32_t ROLE_NAME = 1;

    FilterText();
    static FilterText* GetInstance();

    /// Null for a null or empty text or a list number outside 0 to 2; else the text with the
    /// forbidden words of list `type` replaced by '*', one per code unit.
    std::optional<std::string> GetFilterStr(const std::optional<std::string>& str, int32_t type);
    /// False for a null or empty text or a list number outside 0 to 2; true when
    /// `isShieldSpace` is set and the text holds a space (U+0020); else whether the text
    /// holds a forbidden word of list `type`.
    bool IsInvalid(const std::optional<std::string>& str, bool isShieldSpace, int32_t type);
    /// The summed weight of the message patterns the message matches (no pattern is loaded,
    /// so 0).
    float GetWeightt(const std::string& msg) const;
    /// Empties both lists of a split result; null is ignored.
    static void clearStringInfo(SpiltTextInfo* info);

    /// A free slot for the scripts; the filter does not use it.
    std::vector<std::string> loadingMsg;

private:
    void CreateRegularExpression();
    TrieFilterText* trieFor(int32_t type);
    /// Converts and lower-cases the text into the scratch buffers and finds its whitelisted
    /// stretches.
    void prepare(const std::string& str);
    /// Calls `f(begin, length)` for each stretch to filter of the prepared text, in order,
    /// until it answers false; answers false when it did.
    template <class F>
    bool forEachFilterStretch(F f) const;
    /// Drops the scratch buffers after an unusually long text.
    void releaseLargeScratch();

    /// Code units of scratch kept between calls; a longer text's buffers are released.
    static constexpr size_t SCRATCH_KEEP_UNITS = 4096;

    std::array<std::unique_ptr<TrieFilterText>, 3> trieFilters;
    std::vector<BusReg> busRegs;
    // Scratch of one call, kept so that a call allocates nothing for the text it checks.
    std::u16string scratchText;
    std::u16string scratchLower;
    std::vector<std::pair<int32_t, int32_t>> scratchStretches;
};
