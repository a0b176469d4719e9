#include "ui/filters/TrieIgnoreFilterText.h"

#include "core/Utf16.h"
#include "engine/Singletons.h"
#include "script/ConfigManager.h"
#include "script/RoleConfigData.h"
#include "ui/filters/TrieFilterText.h"

TrieIgnoreFilterText::TrieIgnoreFilterText() {
    auto list = std::dynamic_pointer_cast<RoleConfigData>(ConfigManager::getInstance()->getConfig("ignoreRoleName"));
    if (!list) return;
    for (const auto& w : list->list) addNode(&_root, Utf16::toUtf16(w));
}

TrieIgnoreFilterText* TrieIgnoreFilterText::getInstance() { return &engine::Singletons::get<TrieIgnoreFilterText>(); }

void TrieIgnoreFilterText::addNode(FilterTreeNode* node, std::u16string_view word) { TrieFilterText::addNode(node, word); }

void TrieIgnoreFilterText::checkWord(std::u16string_view word, int32_t begin) {
    const auto n = static_cast<int32_t>(word.size());
    for (int32_t p = begin + 1; p < n; ++p) {
        const char16_t c = word[static_cast<size_t>(p)];
        FilterTreeNode* child = checkNode->GetChild(c);
        if (!child) return;
        checkNode = child;
        if (child->IsEnd) {
            child->WordEndAt = p;
            backupNode = child;
        }
        duplicateChar = c;
    }
}

SpiltTextInfo TrieIgnoreFilterText::spltIgnoreTextInfo(std::u16string_view text) {
    SpiltTextInfo info;
    const std::u16string lower = TrieFilterText::toLower(text);
    const auto n = static_cast<int32_t>(lower.size());
    int32_t s = 0;
    for (int32_t i = 0; i < n; ++i) {
        checkNode = backupNode = &_root;
        const char16_t c = lower[static_cast<size_t>(i)];
        duplicateChar = c;
        FilterTreeNode* first = _root.GetChild(c);
        if (!first) continue;
        checkNode = first;
        checkWord(lower, i);
        if (backupNode->IsEnd && backupNode->WordEndAt >= 1) {
            const int32_t end = backupNode->WordEndAt;
            info.splitOrginTextList.emplace_back(text.substr(static_cast<size_t>(s), static_cast<size_t>(i - s)));
            info.splitIgnoreTextList.emplace_back(text.substr(static_cast<size_t>(i), static_cast<size_t>(end - i + 1)));
            i = end;
            s = i + 1;
        }
    }
    if (info.splitIgnoreTextList.empty()) info.splitOrginTextList.emplace_back(text);
    else if (s < n) info.splitOrginTextList.emplace_back(text.substr(static_cast<size_t>(s)));
    return info;
}
