/*
 * Finds the stretches of a text that are whitelisted words, so that the word filter can leave them
 * out. The words are loaded into a trie once, at construction; each search walks it from left to
 * right and takes the longest word at a start. The walking state lives in the object and its
 * nodes, so searches must not overlap.
 */
#include "ui/filters/TrieIgnoreFilterText.h"

#include "core/Utf16.h"
#include "engine/Singletons.h"
#include "script/ConfigManager.h"
#include "script/RoleConfigData.h"
#include "ui/filters/TrieFilterText.h"

TrieIgnoreFilterText::TrieIgnoreFilterText() {
    auto list = std::dynamic_pointer_cast<RoleConfigData>(ConfigManager::getInstance()->getConfig("ignoreRoleName"));
    // Without a list the trie stays empty and no stretch is ever reported.
    if (!list) return;
    std::u16string word;
    for (const auto& w : list->list) {
        Utf16::toUtf16(w, word);
        addNode(&_root, word);
    }
}

TrieIgnoreFilterText* TrieIgnoreFilterText::getInstance() { return &engine::Singletons::get<TrieIgnoreFilterText>(); }

// Sharing the filter's addNode lower-cases these words the same way, which is why searches need
// lowered text.
void TrieIgnoreFilterText::addNode(FilterTreeNode* node, std::u16string_view word) { TrieFilterText::addNode(node, word); }

void TrieIgnoreFilterText::checkWord(std::u16string_view word, int32_t begin) {
    const auto n = static_cast<int32_t>(word.size());
    for (int32_t p = begin + 1; p < n; ++p) {
        const char16_t c = word[static_cast<size_t>(p)];
        FilterTreeNode* child = checkNode->GetChild(c);
        // Unlike the filter's matching, this one is exact: no skipped or repeated characters. The
        // longest end reached so far stays in backupNode.
        if (!child) return;
        checkNode = child;
        if (child->IsEnd) {
            child->WordEndAt = p;
            backupNode = child;
        }
        duplicateChar = c;
    }
}

void TrieIgnoreFilterText::findIgnoreStretches(std::u16string_view lower,
                                               std::vector<std::pair<int32_t, int32_t>>& out) {
    out.clear();
    if (!_root.HasChildren()) return;  // an empty whitelist
    const auto n = static_cast<int32_t>(lower.size());
    for (int32_t i = 0; i < n; ++i) {
        checkNode = backupNode = &_root;
        const char16_t c = lower[static_cast<size_t>(i)];
        duplicateChar = c;
        FilterTreeNode* first = _root.GetChild(c);
        if (!first) continue;
        checkNode = first;
        checkWord(lower, i);
        if (backupNode->IsEnd && backupNode->WordEndAt >= 1) {
            out.emplace_back(i, backupNode->WordEndAt);
            // The loop's increment then steps past the word, so stretches never overlap. With "ab"
            // and "abc" listed, "xabcd" gives (1,3) and goes on at 4.
            i = backupNode->WordEndAt;
        }
    }
}

SpiltTextInfo TrieIgnoreFilterText::spltIgnoreTextInfo(std::u16string_view text) {
    SpiltTextInfo info;
    std::vector<std::pair<int32_t, int32_t>> stretches;
    findIgnoreStretches(TrieFilterText::toLower(text), stretches);
    size_t s = 0;
    for (const auto& [begin, end] : stretches) {
        const auto b = static_cast<size_t>(begin);
        // This piece may be empty, which keeps the lists paired: with "ab" listed, "abxab" gives
        // "" and "x" against "ab" and "ab", with no tail.
        info.splitOrginTextList.emplace_back(text.substr(s, b - s));
        info.splitIgnoreTextList.emplace_back(text.substr(b, static_cast<size_t>(end) - b + 1));
        s = static_cast<size_t>(end) + 1;
    }
    if (stretches.empty()) info.splitOrginTextList.emplace_back(text);
    else if (s < text.size()) info.splitOrginTextList.emplace_back(text.substr(s));
    return info;
}
