#include "ui/filters/TrieFilterText.h"

#include "core/Utf16.h"

const std::vector<char16_t>& TrieFilterText::skipCharList() {
    static const std::vector<char16_t> list = {
        u' ',      u'!',      u'"',      u'#',      u'$',      u'%',      u'&',      u'\'',     u'(',      u')',
        u'*',      u'+',      u',',      u'-',      u'.',      u'/',      u':',      u'<',      u'=',      u'>',
        u'?',      u'@',      u'[',      u'\\',     u']',      u'^',      u'_',      u'`',      u'{',      u'|',
        u'}',      u'~',      u'\r',     u'\n',     u'\u00B7', u'\u2014', u'\u2026', u'\u3001', u'\u3002', u'\u300A',
        u'\u300B', u'\u3010', u'\u3011', u'\u4E36', u'\uFF01', u'\uFF08', u'\uFF09', u'\uFF0C', u'\uFF1F',
    };
    return list;
}

TrieFilterText::TrieFilterText() {
    for (char16_t c : skipCharList()) {
        skipCharSet.set(c);
        separateCharSet.set(c);
    }
}

std::u16string TrieFilterText::toLower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        } else if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) || (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) ||
                   (c >= 0x0410 && c <= 0x042F)) {
            c = static_cast<char16_t>(c + 32);
        } else if (c >= 0x0400 && c <= 0x040F) {
            c = static_cast<char16_t>(c + 80);
        }
    }
    return out;
}

void TrieFilterText::addNodesToRoot(const std::vector<std::string>* list) {
    if (!list) return;
    for (const auto& w : *list) addNode(&_root, Utf16::toUtf16(w));
}

void TrieFilterText::addNode(FilterTreeNode* node, std::u16string_view word) {
    if (word.empty()) return;
    for (char16_t c : toLower(word)) node = node->AddNode(c);
    node->IsEnd = true;
}

bool TrieFilterText::isWordBegin(std::u16string_view word, int32_t pos) const {
    const auto n = static_cast<int32_t>(word.size());
    if (pos == 0) return true;
    if (pos < 0 || pos >= n) return false;
    const char16_t p = word[static_cast<size_t>(pos - 1)];
    const char16_t c = word[static_cast<size_t>(pos)];
    if (separator(p) && !separator(c)) return true;
    if (isEnglishChar(p)) return false;
    return isEnglishChar(c);
}

bool TrieFilterText::isWordEnd(std::u16string_view word, int32_t pos) const {
    const auto n = static_cast<int32_t>(word.size());
    if (pos == n - 1) return true;
    if (pos < 0 || pos >= n) return false;
    const char16_t c = word[static_cast<size_t>(pos)];
    const char16_t next = word[static_cast<size_t>(pos + 1)];
    if (!separator(c) && separator(next)) return true;
    if (isEnglishChar(c)) return !isEnglishChar(next);
    return false;
}

void TrieFilterText::checkWord(std::u16string_view word, int32_t begin, bool) {
    const auto n = static_cast<int32_t>(word.size());
    if (begin == n - 1 && checkNode->IsEnd) {
        checkNode->WordEndAt = begin;
        backupNode = checkNode;
        return;
    }
    for (int32_t p = begin + 1; p < n; ++p) {
        const char16_t c = word[static_cast<size_t>(p)];
        if (isSkipChar(c)) {
            if (FilterTreeNode* child = checkNode->GetChild(c)) checkNode = child;
        } else if (FilterTreeNode* child = checkNode->GetChild(c)) {
            checkNode = child;
            if (child->IsEnd) {
                child->WordEndAt = p;
                backupNode = child;
            }
        } else if (c != duplicateChar) {
            if (checkNode->IsEnd) {
                checkNode->WordEndAt = p - 1;
                backupNode = checkNode;
            }
            return;
        } else {
            if (checkNode->IsEnd) backupNode = checkNode;
            backupNode->WordEndAt = p;
        }
        duplicateChar = c;
    }
}

template <class F>
void TrieFilterText::scan(std::u16string_view lower, F onMatch) {
    checkNode = backupNode = nullptr;
    duplicateChar = u' ';
    const auto n = static_cast<int32_t>(lower.size());
    int32_t i = 0;
    while (i < n) {
        checkNode = backupNode = &_root;
        const char16_t c = lower[static_cast<size_t>(i)];
        duplicateChar = c;
        const bool e = isEnglishChar(c);
        FilterTreeNode* first = (e && !isWordBegin(lower, i)) ? nullptr : _root.GetChild(c);
        if (!first || isSkipChar(c)) {
            ++i;
            continue;
        }
        checkNode = first;
        checkWord(lower, i, e);
        int32_t end = backupNode->WordEndAt;
        // A match that stopped at the next word ends on the skip characters before it; an
        // English word is tested and masked without them, so that it counts as whole when a
        // space or a mark follows it.
        if (e && backupNode->IsEnd)
            while (end > i && isSkipChar(lower[static_cast<size_t>(end)])) --end;
        if (backupNode->IsEnd && end >= 0 && (!e || isWordEnd(lower, end))) {
            if (!onMatch(i, end)) return;
            i = end + 1;
            continue;
        }
        // A start that failed inside a run of one character: when the first node neither ends
        // a word nor goes on with that character, every later start in the run sees the same
        // node and the same rest of the text, so it fails too. Skipping the run keeps the scan
        // linear on long repeats.
        ++i;
        if (!first->IsEnd && !first->ContainChar(c))
            while (i < n && lower[static_cast<size_t>(i)] == c) ++i;
    }
}

std::u16string TrieFilterText::filter(std::u16string_view filterWord) {
    std::u16string out(filterWord);
    scan(toLower(filterWord), [&](int32_t b, int32_t e) {
        for (int32_t k = b; k <= e; ++k) out[static_cast<size_t>(k)] = u'*';
        return true;
    });
    return out;
}

bool TrieFilterText::isInvalid(std::u16string_view filterWord) {
    bool found = false;
    scan(toLower(filterWord), [&](int32_t, int32_t) {
        found = true;
        return false;
    });
    return found;
}
