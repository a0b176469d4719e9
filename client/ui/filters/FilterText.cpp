/*
 * Masks or detects listed words in a text while leaving whitelisted stretches alone. A call checks
 * its arguments, picks a trie, prepares the shared scratch buffers, then runs the trie over each
 * stretch between the whitelisted ones. Since the buffers and the tries' match state are shared by
 * calls on one filter, calls must not overlap.
 */
#include "ui/filters/FilterText.h"

#include "core/Utf16.h"
#include "engine/Singletons.h"
#include "script/ConfigManager.h"
#include "script/LanUtil.h"
#include "script/RoleConfigData.h"
#include "ui/filters/TrieIgnoreFilterText.h"

FilterText::FilterText() { CreateRegularExpression(); }

FilterText* FilterText::GetInstance() { return &engine::Singletons::get<FilterText>(); }

void FilterText::CreateRegularExpression() {
    static const char* const kLists[] = {"role", "roleName"};
    for (size_t k = 0; k < 2; ++k) {
        auto trie = std::make_unique<TrieFilterText>();
        // When the cast gives null the trie stays empty but its slot is still filled, so that list
        // matches nothing instead of falling back to list 0.
        auto cfg = std::dynamic_pointer_cast<RoleConfigData>(ConfigManager::getInstance()->getConfig(kLists[k]));
        trie->addNodesToRoot(cfg ? &cfg->list : nullptr);
        trieFilters[k] = std::move(trie);
    }
}

TrieFilterText* FilterText::trieFor(int32_t type) {
    auto& slot = trieFilters[static_cast<size_t>(type)];
    // Slot 2 is never filled, so type 2 lands on list 0. The index is not checked here; callers
    // refuse types outside 0 to 2 first.
    return slot ? slot.get() : trieFilters[0].get();
}

void FilterText::prepare(const std::string& str) {
    Utf16::toUtf16(str, scratchText);
    // Lower-casing maps one code unit to one, so offsets found in scratchLower also fit
    // scratchText.
    TrieFilterText::lowerInto(scratchText, scratchLower);
    TrieIgnoreFilterText::getInstance()->findIgnoreStretches(scratchLower, scratchStretches);
}

template <class F>
bool FilterText::forEachFilterStretch(F f) const {
    const size_t n = scratchLower.size();
    if (scratchStretches.empty()) return f(0, n);
    // With 10 units and whitelisted stretches (2,4) and (7,9), f gets (0,2) and (5,2); s is then
    // 10 and no tail is left. A stretch at the very start gives a call of length 0.
    size_t s = 0;
    for (const auto& [begin, end] : scratchStretches) {
        if (!f(s, static_cast<size_t>(begin) - s)) return false;
        s = static_cast<size_t>(end) + 1;
    }
    return s >= n || f(s, n - s);
}

void FilterText::releaseLargeScratch() {
    if (scratchText.capacity() <= SCRATCH_KEEP_UNITS) return;
    scratchText = {};
    scratchLower = {};
    scratchStretches = {};
}

std::optional<std::string> FilterText::GetFilterStr(const std::optional<std::string>& str, int32_t type) {
    if (type < 0 || type > 2 || !str || str->empty()) return std::nullopt;
    TrieFilterText* trie = trieFor(type);
    prepare(*str);
    // Each stretch to filter is masked in place; the whitelisted ones between them stay as
    // they are, so the text in its own case becomes the joined result.
    const std::u16string_view lower = scratchLower;
    forEachFilterStretch([&](size_t begin, size_t len) {
        trie->maskLower(lower.substr(begin, len), scratchText.data() + begin);
        return true;
    });
    std::string out = Utf16::toUtf8(scratchText);
    releaseLargeScratch();
    return out;
}

bool FilterText::IsInvalid(const std::optional<std::string>& str, bool isShieldSpace, int32_t type) {
    if (type < 0 || type > 2 || !str || str->empty()) return false;
    // Tested on the whole text before the whitelist is applied, so a space inside a whitelisted
    // word counts too.
    if (isShieldSpace && str->find(' ') != std::string::npos) return true;
    TrieFilterText* trie = trieFor(type);
    prepare(*str);
    const std::u16string_view lower = scratchLower;
    // The callback answers false on a match, which ends the walk early; the negation turns that
    // into "found". The view `lower` must not be used once the scratch is released.
    const bool found = !forEachFilterStretch(
        [&](size_t begin, size_t len) { return !trie->isInvalidLower(lower.substr(begin, len)); });
    releaseLargeScratch();
    return found;
}

float FilterText::GetWeightt(const std::string& msg) const {
    float sum = 0;
    // A matching pattern adds its weight once, however often it occurs in the message: weights 1.5
    // and 2 give 3.5.
    for (const auto& r : busRegs)
        if (LanUtil::isMatchRegex(r.reg, msg)) sum += r.point;
    return sum;
}

void FilterText::clearStringInfo(SpiltTextInfo* info) {
    if (!info) return;
    info->splitOrginTextList.clear();
    info->splitIgnoreTextList.clear();
}
