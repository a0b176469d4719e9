// The sensitive-word filter beside a plain Aho-Corasick automaton (peer) over the same
// case-folded words: building 10k, 30k and 50k generated words (half Chinese, half English;
// build time, and the resident memory one filter takes, printed once per size), and testing
// and masking 1,000 chat texts of 20 to 200 code units. Both sides get the same UTF-8 texts
// and convert and case-fold them the same way.
//
// The filter follows rules the automaton lacks. Its one scan steps over skip characters inside
// a word, takes a character repeated any number of times, prefers the longest word and counts
// an English word only whole; that work is inside the ratios. Before the scan, a pass with the
// whitelist trie splits off the whitelisted stretches, which are kept and not tested. The
// compared runs have no whitelist, so that pass is skipped there; BM_FilterIsInvalidWhitelist
// and BM_FilterGetFilterStrWhitelist measure the filter with a 1,000-word whitelist apart (no
// peer, no ratio: the difference to the runs without one is the whitelist's cost).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "core/Utf16.h"
#include "engine/Singletons.h"
#include "script/ConfigManager.h"
#include "script/RoleConfigData.h"
#include "ui/filters/FilterText.h"
#include "ui/filters/TrieFilterText.h"

// The replaced operator new allocates with malloc, so its delete frees with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Live heap bytes, counted by the program's own operator new and delete, so that the memory a
// filter takes is what it allocates and not what the allocator happens to reuse.
static std::atomic<long long> gLiveBytes{0};

void* operator new(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    gLiveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

// ---- generated data ----

std::string chineseChar(std::mt19937& rng) {
    std::string s;
    Utf16::appendUtf8(s, static_cast<char32_t>(0x4E00 + rng() % 3000));
    return s;
}

std::string englishWord(std::mt19937& rng, int minLen, int maxLen) {
    std::string s;
    const int n = minLen + static_cast<int>(rng() % static_cast<unsigned>(maxLen - minLen + 1));
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + rng() % 26);
    return s;
}

std::vector<std::string> makeWords(int count) {
    std::mt19937 rng(7);
    std::vector<std::string> words;
    words.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            std::string w;
            const int n = 2 + static_cast<int>(rng() % 3);
            for (int k = 0; k < n; ++k) w += chineseChar(rng);
            words.push_back(w);
        } else {
            std::string w = englishWord(rng, 4, 9);
            if (rng() % 4 == 0) w[0] = static_cast<char>(w[0] - 32);  // some listed capitals
            words.push_back(w);
        }
    }
    return words;
}

/// 1,000 chat texts of 20 to 200 code units; one in ten holds a listed word.
std::vector<std::string> makeTexts(const std::vector<std::string>& words) {
    std::mt19937 rng(11);
    std::vector<std::string> texts;
    for (int t = 0; t < 1000; ++t) {
        const size_t units = 20 + rng() % 181;
        std::string s;
        size_t n = 0;
        const size_t plant = rng() % 10 == 0 ? rng() % units : units + 1;
        while (n < units) {
            if (n >= plant && n < plant + 1) {
                s += " " + words[rng() % words.size()] + " ";
                n += 6;
            }
            switch (rng() % 4) {
                case 0:
                    s += chineseChar(rng);
                    n += 1;
                    break;
                case 1: {
                    std::string w = englishWord(rng, 2, 6);
                    n += w.size() + 1;
                    s += w + " ";
                    break;
                }
                case 2:
                    s += "，";
                    n += 1;
                    break;
                default:
                    s += chineseChar(rng) + chineseChar(rng);
                    n += 2;
            }
        }
        texts.push_back(s);
    }
    return texts;
}

/// 1,000 whitelist words, made like the listed ones from another seed.
std::vector<std::string> makeWhitelist() {
    std::mt19937 rng(13);
    std::vector<std::string> words;
    for (int i = 0; i < 1000; ++i) {
        std::string w;
        if (i % 2 == 0) {
            const int n = 2 + static_cast<int>(rng() % 2);
            for (int k = 0; k < n; ++k) w += chineseChar(rng);
        } else {
            w = englishWord(rng, 5, 8);
        }
        words.push_back(w);
    }
    return words;
}

void useWords(const std::vector<std::string>& words, const std::vector<std::string>* whitelist = nullptr) {
    engine::Singletons::destroyAll();
    auto cfg = std::make_shared<RoleConfigData>();
    cfg->list = words;
    ConfigManager::getInstance()->configs["role"] = cfg;
    if (whitelist) {
        auto ignore = std::make_shared<RoleConfigData>();
        ignore->list = *whitelist;
        ConfigManager::getInstance()->configs["ignoreRoleName"] = ignore;
    }
}

// ---- peer: a plain Aho-Corasick automaton ----

class AhoCorasick {
public:
    explicit AhoCorasick(const std::vector<std::string>& words) {
        nodes_.emplace_back();
        for (const auto& w : words) {
            const std::u16string u = TrieFilterText::toLower(Utf16::toUtf16(w));
            if (u.empty()) continue;
            int s = 0;
            for (char16_t c : u) {
                int nx = child(s, c);
                if (nx < 0) {
                    nx = static_cast<int>(nodes_.size());
                    insertChild(s, c, nx);
                    nodes_.emplace_back();
                }
                s = nx;
            }
            nodes_[static_cast<size_t>(s)].out = static_cast<int>(u.size());
        }
        std::vector<int> queue;
        for (const auto& [c, nx] : nodes_[0].next) queue.push_back(nx);
        for (size_t q = 0; q < queue.size(); ++q) {
            const int s = queue[q];
            for (const auto& [c, nx] : nodes_[static_cast<size_t>(s)].next) {
                int f = nodes_[static_cast<size_t>(s)].fail;
                while (f > 0 && child(f, c) < 0) f = nodes_[static_cast<size_t>(f)].fail;
                const int fc = child(f, c);
                nodes_[static_cast<size_t>(nx)].fail = fc >= 0 && fc != nx ? fc : 0;
                Node& n = nodes_[static_cast<size_t>(nx)];
                if (!n.out) n.out = nodes_[static_cast<size_t>(n.fail)].out;
                queue.push_back(nx);
            }
        }
    }
    bool contains(const std::string& text) const {
        const std::u16string u = TrieFilterText::toLower(Utf16::toUtf16(text));
        int s = 0;
        for (char16_t c : u) {
            s = step(s, c);
            if (nodes_[static_cast<size_t>(s)].out) return true;
        }
        return false;
    }
    /// Masks every occurrence of a listed word with '*'.
    std::string mask(const std::string& text) const {
        const std::u16string orig = Utf16::toUtf16(text);
        const std::u16string u = TrieFilterText::toLower(orig);
        std::u16string out = orig;
        int s = 0;
        for (size_t i = 0; i < u.size(); ++i) {
            s = step(s, u[i]);
            for (size_t k = 0; k < static_cast<size_t>(nodes_[static_cast<size_t>(s)].out); ++k) out[i - k] = u'*';
        }
        return Utf16::toUtf8(out);
    }

private:
    struct Node {
        std::vector<std::pair<char16_t, int>> next;
        int fail = 0;
        int out = 0;  // length of the longest listed word ending here, 0 for none
    };
    int child(int s, char16_t c) const {
        const auto& v = nodes_[static_cast<size_t>(s)].next;
        auto it = std::lower_bound(v.begin(), v.end(), c, [](const auto& e, char16_t k) { return e.first < k; });
        return it != v.end() && it->first == c ? it->second : -1;
    }
    void insertChild(int s, char16_t c, int nx) {
        auto& v = nodes_[static_cast<size_t>(s)].next;
        auto it = std::lower_bound(v.begin(), v.end(), c, [](const auto& e, char16_t k) { return e.first < k; });
        v.insert(it, {c, nx});
    }
    int step(int s, char16_t c) const {
        for (;;) {
            const int nx = child(s, c);
            if (nx >= 0) return nx;
            if (s == 0) return 0;
            s = nodes_[static_cast<size_t>(s)].fail;
        }
    }
    std::vector<Node> nodes_;
};

// ---- benchmarks ----

void BM_FilterBuild(benchmark::State& state) {
    const auto words = makeWords(static_cast<int>(state.range(0)));
    useWords(words);
    for (auto _ : state) {
        auto f = std::make_unique<FilterText>();
        benchmark::DoNotOptimize(f.get());
    }
    engine::Singletons::destroyAll();
}

void BM_AhoCorasickBuild(benchmark::State& state) {
    const auto words = makeWords(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto ac = std::make_unique<AhoCorasick>(words);
        benchmark::DoNotOptimize(ac.get());
    }
}

// Our filter over the texts, with the listed words and, when given, a whitelist.
void filterIsInvalid(benchmark::State& state, bool withWhitelist) {
    const auto words = makeWords(static_cast<int>(state.range(0)));
    const auto texts = makeTexts(words);
    const auto whitelist = withWhitelist ? makeWhitelist() : std::vector<std::string>{};
    useWords(words, withWhitelist ? &whitelist : nullptr);
    FilterText* f = FilterText::GetInstance();
    for (auto _ : state) {
        int hits = 0;
        for (const auto& t : texts) hits += f->IsInvalid(t, false, 0) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    engine::Singletons::destroyAll();
}

void filterGetFilterStr(benchmark::State& state, bool withWhitelist) {
    const auto words = makeWords(static_cast<int>(state.range(0)));
    const auto texts = makeTexts(words);
    const auto whitelist = withWhitelist ? makeWhitelist() : std::vector<std::string>{};
    useWords(words, withWhitelist ? &whitelist : nullptr);
    FilterText* f = FilterText::GetInstance();
    for (auto _ : state) {
        size_t n = 0;
        for (const auto& t : texts) n += f->GetFilterStr(t, 0)->size();
        benchmark::DoNotOptimize(n);
    }
    engine::Singletons::destroyAll();
}

void BM_FilterIsInvalid(benchmark::State& state) { filterIsInvalid(state, false); }

void BM_AhoCorasickContains(benchmark::State& state) {
    const auto words = makeWords(static_cast<int>(state.range(0)));
    const auto texts = makeTexts(words);
    AhoCorasick ac(words);
    for (auto _ : state) {
        int hits = 0;
        for (const auto& t : texts) hits += ac.contains(t) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}

void BM_FilterGetFilterStr(benchmark::State& state) { filterGetFilterStr(state, false); }

void BM_AhoCorasickMask(benchmark::State& state) {
    const auto words = makeWords(static_cast<int>(state.range(0)));
    const auto texts = makeTexts(words);
    AhoCorasick ac(words);
    for (auto _ : state) {
        size_t n = 0;
        for (const auto& t : texts) n += ac.mask(t).size();
        benchmark::DoNotOptimize(n);
    }
}

void BM_FilterIsInvalidWhitelist(benchmark::State& state) { filterIsInvalid(state, true); }

void BM_FilterGetFilterStrWhitelist(benchmark::State& state) { filterGetFilterStr(state, true); }

void printMemory() {
    for (int n : {10000, 30000, 50000}) {
        const auto words = makeWords(n);
        useWords(words);
        const long long before = gLiveBytes;
        auto f = std::make_unique<FilterText>();
        const long long ours = gLiveBytes - before;
        const long long beforePeer = gLiveBytes;
        auto ac = std::make_unique<AhoCorasick>(words);
        const long long peer = gLiveBytes - beforePeer;
        std::printf("memory words=%d: filter %lld KB, aho-corasick %lld KB\n", n, ours / 1024, peer / 1024);
        engine::Singletons::destroyAll();
    }
}

}  // namespace

int main(int argc, char** argv) {
    printMemory();
    const std::vector<int64_t> sizes{10000, 30000, 50000};
    for (int64_t a : sizes) {
        benchmark::RegisterBenchmark("BM_FilterIsInvalidWhitelist", BM_FilterIsInvalidWhitelist)
            ->Arg(a)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_FilterGetFilterStrWhitelist", BM_FilterGetFilterStrWhitelist)
            ->Arg(a)
            ->Unit(benchmark::kMicrosecond);
    }
    return runSideBySide(argc, argv,
                         {
                             {"build", "BM_FilterBuild", BM_FilterBuild, "BM_AhoCorasickBuild", BM_AhoCorasickBuild, sizes},
                             {"IsInvalid", "BM_FilterIsInvalid", BM_FilterIsInvalid, "BM_AhoCorasickContains",
                              BM_AhoCorasickContains, sizes},
                             {"GetFilterStr", "BM_FilterGetFilterStr", BM_FilterGetFilterStr, "BM_AhoCorasickMask",
                              BM_AhoCorasickMask, sizes},
                         },
                         benchmark::kMicrosecond);
}
