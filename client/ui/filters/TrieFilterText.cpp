/*
 * Finds listed words in lower-cased text by walking a trie from each possible start. Words enter
 * through addNode; scan picks the starts, checkWord follows the text and records the best word
 * end, and scan then accepts or drops it. Masking and testing share that scan and differ only in
 * their callback. Callers of the lower-case variants must lower the text first, since the trie
 * holds lowered words.
 */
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
    // Both sets come from one list, so whatever is stepped over inside a word also bounds an
    // English word.
    for (char16_t c : skipCharList()) {
        skipCharSet.set(c);
        separateCharSet.set(c);
    }
}

std::u16string TrieFilterText::toLower(std::u16string_view text) {
    std::u16string out;
    lowerInto(text, out);
    return out;
}

void TrieFilterText::lowerInto(std::u16string_view text, std::u16string& out) {
    out.resize(text.size());
    char16_t* o = out.data();
    for (char16_t c : text) *o++ = lowerChar(c);
}

void TrieFilterText::addNodesToRoot(const std::vector<std::string>* list) {
    if (!list) return;
    std::u16string word;
    for (const auto& w : *list) {
        Utf16::toUtf16(w, word);
        addNode(&_root, word);
    }
}

void TrieFilterText::addNode(FilterTreeNode* node, std::u16string_view word) {
    // Without this an empty word would mark the start node, usually the root, as a word end.
    if (word.empty()) return;
    for (char16_t c : word) node = node->AddNode(lowerChar(c));
    node->IsEnd = true;
}

bool TrieFilterText::isWordBegin(std::u16string_view word, int32_t pos) const {
    const auto n = static_cast<int32_t>(word.size());
    if (pos == 0) return true;
    if (pos < 0 || pos >= n) return false;
    const char16_t p = word[static_cast<size_t>(pos - 1)];
    const char16_t c = word[static_cast<size_t>(pos)];
    // A letter also begins a word after a character that is neither letter nor separator: in
    // "3bad" position 1 counts, in "xbad" it does not.
    if (separator(p) && !separator(c)) return true;
    if (isEnglishChar(p)) return false;
    return isEnglishChar(c);
}

bool TrieFilterText::isWordEnd(std::u16string_view word, int32_t pos) const {
    const auto n = static_cast<int32_t>(word.size());
    // Tested first, as the last unit has no next one to read.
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
    // The loop below has nothing to visit when the start is the last unit, so a one-character word
    // there is recorded here.
    if (begin == n - 1 && checkNode->IsEnd) {
        checkNode->WordEndAt = begin;
        backupNode = checkNode;
        return;
    }
    for (int32_t p = begin + 1; p < n; ++p) {
        const char16_t c = word[static_cast<size_t>(p)];
        if (isSkipChar(c)) {
            // A skip character moves the node only where a listed word contains it; otherwise the
            // node waits for the next unit.
            if (FilterTreeNode* child = checkNode->GetChild(c)) checkNode = child;
        } else if (FilterTreeNode* child = checkNode->GetChild(c)) {
            checkNode = child;
            if (child->IsEnd) {
                child->WordEndAt = p;
                backupNode = child;
            }
        } else if (c != duplicateChar) {
            // The text left the trie. In "ab cd" with "ab" listed, the mismatch at 3 sets the end
            // to 2, the space, which scan trims back to 1.
            if (checkNode->IsEnd) {
                checkNode->WordEndAt = p - 1;
                backupNode = checkNode;
            }
            return;
        } else {
            if (checkNode->IsEnd) backupNode = checkNode;
            // A repeat of the previous unit keeps the node and stretches the match. With "ab"
            // listed, "aab" passes the second a here and still matches 0 to 2. On the root the
            // write has no effect, as the root ends no word.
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
        // Skip characters never start a match, and a letter does so only at a word begin.
        FilterTreeNode* first = (isSkipChar(c) || (e && !isWordBegin(lower, i))) ? nullptr : _root.GetChild(c);
        if (!first) {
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
        // With "bad" listed, "badge" reaches end 2, but the g after it is a letter, so the match
        // is dropped; "bad!" passes.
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
        if (i < n && lower[static_cast<size_t>(i)] == c && !first->IsEnd && !first->ContainChar(c))
            while (i < n && lower[static_cast<size_t>(i)] == c) ++i;
    }
}

std::u16string TrieFilterText::filter(std::u16string_view filterWord) {
    std::u16string out(filterWord);
    maskLower(toLower(filterWord), out.data());
    return out;
}

bool TrieFilterText::isInvalid(std::u16string_view filterWord) { return isInvalidLower(toLower(filterWord)); }

void TrieFilterText::maskLower(std::u16string_view lower, char16_t* out) {
    scan(lower, [&](int32_t b, int32_t e) {
        // Skipped characters inside the match are masked as well: "b a d" becomes five stars. The
        // scan reads `lower`, so the stars don't affect later matches.
        for (int32_t k = b; k <= e; ++k) out[k] = u'*';
        return true;
    });
}

bool TrieFilterText::isInvalidLower(std::u16string_view lower) {
    bool found = false;
    scan(lower, [&](int32_t, int32_t) {
        found = true;
        // One match settles the answer, so the scan stops there.
        return false;
    });
    return found;
}
