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
        auto cfg = std::dynamic_pointer_cast<RoleConfigData>(ConfigManager::getInstance()->getConfig(kLists[k]));
        trie->addNodesToRoot(cfg ? &cfg->list : nullptr);
        trieFilters[k] = std::move(trie);
    }
}

TrieFilterText* FilterText::trieFor(int32_t type) {
    auto& slot = trieFilters[static_cast<size_t>(type)];
    return slot ? slot.get() : trieFilters[0].get();
}

std::optional<std::string> FilterText::GetFilterStr(const std::optional<std::string>& str, int32_t type) {
    if (type < 0 || type > 2 || !str || str->empty()) return std::nullopt;
    TrieFilterText* trie = trieFor(type);
    SpiltTextInfo info = TrieIgnoreFilterText::getInstance()->spltIgnoreTextInfo(Utf16::toUtf16(*str));
    std::u16string out;
    const size_t n = std::max(info.splitOrginTextList.size(), info.splitIgnoreTextList.size());
    for (size_t k = 0; k < n; ++k) {
        if (k < info.splitOrginTextList.size()) out += trie->filter(info.splitOrginTextList[k]);
        if (k < info.splitIgnoreTextList.size()) out += info.splitIgnoreTextList[k];
    }
    clearStringInfo(&info);
    return Utf16::toUtf8(out);
}

bool FilterText::IsInvalid(const std::optional<std::string>& str, bool isShieldSpace, int32_t type) {
    if (type < 0 || type > 2 || !str || str->empty()) return false;
    if (isShieldSpace && str->find(' ') != std::string::npos) return true;
    TrieFilterText* trie = trieFor(type);
    SpiltTextInfo info = TrieIgnoreFilterText::getInstance()->spltIgnoreTextInfo(Utf16::toUtf16(*str));
    bool found = false;
    for (const auto& part : info.splitOrginTextList) {
        if (trie->isInvalid(part)) {
            found = true;
            break;
        }
    }
    clearStringInfo(&info);
    return found;
}

float FilterText::GetWeightt(const std::string& msg) const {
    float sum = 0;
    for (const auto& r : busRegs)
        if (LanUtil::isMatchRegex(r.reg, msg)) sum += r.point;
    return sum;
}

void FilterText::clearStringInfo(SpiltTextInfo* info) {
    if (!info) return;
    info->splitOrginTextList.clear();
    info->splitIgnoreTextList.clear();
}
