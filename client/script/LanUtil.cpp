#include "script/LanUtil.h"

#include <array>
#include <stdexcept>

namespace {

struct Builders {
    Builders() {
        for (auto& b : abc) b.reserve(LanUtil::BUFF_SIZE);
    }
    std::array<std::string, 8> abc;
};

Builders& threadBuilders() {
    thread_local Builders builders;
    return builders;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
}

}  // namespace

std::string& LanUtil::builder(int index) { return threadBuilders().abc.at(static_cast<size_t>(index - 1)); }

std::string& LanUtil::takeBuilder(int index) {
    std::string& b = builder(index);
    b.clear();
    if (b.capacity() >= BUFF_SIZE_LIMIT) {
        b.shrink_to_fit();
        b.reserve(BUFF_SIZE);
    }
    return b;
}

std::string LanUtil::StringProfile(std::initializer_list<StrPart> parts) {
    std::string& b = takeBuilder(1);
    for (const auto& p : parts)
        if (!p.isNull() && !p.empty()) b.append(p.view());
    return std::string(b);
}

std::string LanUtil::StringProfile(const std::vector<std::string>& arr) {
    std::string& b = takeBuilder(1);
    for (const auto& p : arr) b.append(p);
    return std::string(b);
}

std::string LanUtil::StringProfile(const std::vector<std::optional<std::string>>& arr) {
    std::string& b = takeBuilder(1);
    for (const auto& p : arr)
        if (p) b.append(*p);
    return std::string(b);
}

std::string LanUtil::StringProfile2(std::initializer_list<StrPart> parts) {
    std::string& b = takeBuilder(2);
    for (const auto& p : parts)
        if (!p.isNull() && !p.empty()) b.append(p.view());
    return std::string(b);
}

std::string LanUtil::StringProfile2(const std::vector<std::string>& arr) {
    std::string& b = takeBuilder(2);
    for (const auto& p : arr) b.append(p);
    return std::string(b);
}

std::string LanUtil::StringProfile3(std::initializer_list<TextValue> parts) {
    std::string& b = takeBuilder(3);
    for (const auto& p : parts)
        if (!p.isNull()) b.append(p.text());
    return std::string(b);
}

std::string LanUtil::StringProfile3(const std::vector<TextValue>& arr) {
    std::string& b = takeBuilder(3);
    for (const auto& p : arr)
        if (!p.isNull()) b.append(p.text());
    return std::string(b);
}

std::string LanUtil::formateStr(const std::vector<std::optional<std::string>>& arr) {
    if (arr.empty() || !arr[0]) return std::string();
    std::string& b = takeBuilder(4);
    b.append(*arr[0]);
    for (size_t i = 1; i < arr.size(); ++i) {
        if (!arr[i]) continue;
        // The key is joined in abc1 while abc4 holds the partial text.
        std::string key = StringProfile("{", std::to_string(i), "}");
        replaceAll(b, key, *arr[i]);
    }
    return std::string(b);
}

std::string LanUtil::formateStr(const std::vector<std::string>& arr) {
    std::vector<std::optional<std::string>> opt(arr.begin(), arr.end());
    return formateStr(opt);
}
