/*
 * Searches a text for forbidden words by a case-sensitive substring test over the two lists in
 * words_, which stay empty until setWords fills them.
 */
#include "ui/windows/FilterText.h"

#include "engine/Singletons.h"

FilterText* FilterText::GetInstance() { return &engine::Singletons::get<FilterText>(); }

// Words match inside longer ones, "cat" in "concat"; empty words are skipped, as find reports them
// in every text.
bool FilterText::IsInvalid(const std::optional<std::string>& str, bool isShieldSpace, int type) const {
    if (type < 0 || type > 2 || !str || str->empty()) return false;
    if (isShieldSpace && str->find(' ') != std::string::npos) return true;
    // Plain containment for now; splitting around the ignored characters comes with the word tries.
    for (const auto& w : words_[type == 2 ? 0 : static_cast<size_t>(type)])
        if (!w.empty() && str->find(w) != std::string::npos) return true;
    return false;
}

void FilterText::setWords(int type, std::vector<std::string> words) {
    if (type < 0 || type > 1) return;
    words_[static_cast<size_t>(type)] = std::move(words);
}
