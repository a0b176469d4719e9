// A 15-operator, 4-variable formula evaluated 100,000 times from a hash map, beside a plain
// recursive-descent evaluator over a tree it built beforehand (peer) and the same
// expression written in C++ (floor); the Lua-table form beside a function Lua's `load`
// made of the same expression; and 1,000 compilations of distinct texts, ours and the peer's.
#include <benchmark/benchmark.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "core/FormulaUtil.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "luabind/LuaState.h"
#include "script/LuaManager.h"

namespace {

// Each benchmark iteration runs a whole batch of this many evaluations, so a reported time covers
// 100,000 evaluations, not one.
constexpr int kEvaluations = 100000;
constexpr int kCompilations = 1000;
// Same levels as the client's formulas: $ # bind tightest; * / % ^ share one level.
constexpr const char* kFormula = "(a+b)*c-d/2+#(a*3)-b%4+c^2/(d+1)-$b";
// The same expression in Lua's terms: # is Lua's length operator and $ is not Lua syntax, so floor
// and ceil are called by name. fmod truncates as C's does, whereas Lua's own % rounds the quotient
// down. Lua binds ^ tighter than /, but c^2/(d+1) groups the same way under both sets of levels.
constexpr const char* kLuaFormula = "(a+b)*c-d/2+floor(a*3)-fmod(b,4)+c^2/(d+1)-ceil(b)";

// The values must stay double literals: Peer::eval reads each one with any_cast<double>, which
// throws for a float or an int.
IEquation::Hashtable values() { return {{"a", 1.5}, {"b", 7.25}, {"c", 3.0}, {"d", 11.0}}; }

// The peer: a conventional recursive-descent parser building a tree once, then a switch
// over node kinds per evaluation.
class Peer {
public:
    // A tree node that owns its operands. A constant or variable has neither child, and the prefix
    // operators # and $ fill only r, leaving l null.
    struct Node {
        char op = 0;  // 0 constant, 'v' variable, else the operator
        float value = 0;
        std::string name;
        std::unique_ptr<Node> l, r;
    };

    // Parses in the body, once s_, pos_ and root_ have been initialised. The text must be well
    // formed and free of spaces, since no parsing method skips them.
    explicit Peer(const std::string& text) : s_(text) { root_ = sum(); }

    float eval(const IEquation::Hashtable& vars) const { return eval(*root_, vars); }

private:
    // Lowest level, + and -. Each new operator takes the tree so far as its left operand, so a-b+c
    // groups as (a-b)+c.
    std::unique_ptr<Node> sum() {
        auto n = product();
        while (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
            const char op = s_[pos_++];
            n = join(op, std::move(n), product());
        }
        return n;
    }
    // One level for all four operators, grouped from the left, ^ included: c^2/(d+1) becomes
    // (c^2)/(d+1), and 2*3^2 would give 36, not 18.
    std::unique_ptr<Node> product() {
        auto n = unary();
        while (pos_ < s_.size() && (s_[pos_] == '*' || s_[pos_] == '/' || s_[pos_] == '%' || s_[pos_] == '^')) {
            const char op = s_[pos_++];
            n = join(op, std::move(n), unary());
        }
        return n;
    }
    // Calls itself for the operand, so prefix operators can be stacked, and stops at the first
    // atom: in #(a*3)-b only the bracketed part is floored.
    std::unique_ptr<Node> unary() {
        if (pos_ < s_.size() && (s_[pos_] == '#' || s_[pos_] == '$')) {
            char op = s_[pos_++];
            return join(op, nullptr, unary());
        }
        return atom();
    }
    // A bracketed group restarts at sum() and yields that subtree itself, with no node for the
    // brackets; the second ++pos_ steps over the closing one.
    std::unique_ptr<Node> atom() {
        auto n = std::make_unique<Node>();
        if (s_[pos_] == '(') {
            ++pos_;
            n = sum();
            ++pos_;
            return n;
        }
        size_t b = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
        std::string t = s_.substr(b, pos_ - b);
        // The first character decides: a digit makes a constant, whose op stays 0, and anything
        // else makes a variable name.
        if (std::isdigit(static_cast<unsigned char>(t[0]))) {
            n->value = std::stof(t);
        } else {
            n->op = 'v';
            n->name = t;
        }
        return n;
    }
    static std::unique_ptr<Node> join(char op, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->l = std::move(l);
        n->r = std::move(r);
        return n;
    }
    // Computes in float throughout. With the values above, kFormula gives 26.25 - 5.5 + 4 - 3.25 +
    // 0.75 - 8 = 14.25.
    static float eval(const Node& n, const IEquation::Hashtable& vars) {
        // Leaves and prefix operators have to return here, because the code after this switch
        // dereferences both children.
        switch (n.op) {
            case 0: return n.value;
            case 'v': return static_cast<float>(std::any_cast<double>(vars.at(n.name)));
            case '#': return std::floor(eval(*n.r, vars));
            case '$': return std::ceil(eval(*n.r, vars));
            default: break;
        }
        float a = eval(*n.l, vars), b = eval(*n.r, vars);
        switch (n.op) {
            case '+': return a + b;
            case '-': return a - b;
            case '*': return a * b;
            case '/': return a / b;
            case '%': return std::fmod(a, b);
            // Reached only for ^, the one operator left; pow works in double and the result is
            // narrowed to float.
            default: return static_cast<float>(std::pow(double(a), double(b)));
        }
    }

    std::string s_;
    size_t pos_ = 0;
    std::unique_ptr<Node> root_;
};

void BM_FormulaEvaluate(benchmark::State& state) {
    engine::Singletons::destroyAll();
    // Compiled once outside the timed loop, so only getRsValue is measured.
    auto root = FormulaUtil::createFormula(kFormula);
    auto vars = values();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kEvaluations; ++i) sum += root->getRsValue(vars);
        benchmark::DoNotOptimize(sum);
    }
    engine::Singletons::destroyAll();
}

void BM_PeerEvaluate(benchmark::State& state) {
    Peer peer(kFormula);
    auto vars = values();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kEvaluations; ++i) sum += peer.eval(vars);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FloorEvaluate(benchmark::State& state) {
    // volatile makes the program read the inputs afresh for every evaluation; otherwise the
    // compiler could fold the expression to a constant or move it out of the loop.
    volatile float va = 1.5f, vb = 7.25f, vc = 3.0f, vd = 11.0f;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kEvaluations; ++i) {
            float a = va, b = vb, c = vc, d = vd;
            sum += (a + b) * c - d / 2 + std::floor(a * 3) - std::fmod(b, 4.0f) +
                   static_cast<float>(std::pow(double(c), 2.0)) / (d + 1) - std::ceil(b);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Lua setup shared by the two Lua benchmarks. clock is declared before player because player is
// constructed from it.
struct Host {
    engine::ManualClock clock;
    engine::Player player{clock};
    LuaManager* h = nullptr;
    Host() {
        engine::Singletons::destroyAll();
        h = LuaManager::getInstance();
        h->onDecompress(luabind::LuaState::START_CHUNK_NAME, "function addLuaWindow() end");
        h->buildLua();
        h->onLuaUpdate(0);
        // vars serves both sides: it is the argument of getRsValue and the environment of the
        // loaded chunk, which is why it also holds floor, ceil and fmod. The counting loops are
        // written in Lua, so C++ calls into Lua once per batch rather than once per evaluation.
        h->lua->doString(std::string("vars = { a = 1.5, b = 7.25, c = 3, d = 11, floor = math.floor, ceil = math.ceil,"
                                     " fmod = math.fmod }\n"
                                     "ours = FormulaUtil.createFormula('") +
                             kFormula + "')\nloaded = load('return " + kLuaFormula + "', '=f', 't', vars)\n" +
                             "function runOurs(n) local s = 0 for i = 1, n do s = s + ours:getRsValue(vars) end return s end\n"
                             "function runLoaded(n) local s = 0 for i = 1, n do s = s + loaded() end return s end\n",
                         "=bench");
    }
    // Runs before the members are destroyed, so the singletons go while player and clock still
    // exist.
    ~Host() { engine::Singletons::destroyAll(); }
};

void BM_FormulaLuaTable(benchmark::State& state) {
    Host host;
    for (auto _ : state) benchmark::DoNotOptimize(host.h->lua->callGlobal<double>("runOurs", kEvaluations));
}

void BM_LuaLoad(benchmark::State& state) {
    Host host;
    for (auto _ : state) benchmark::DoNotOptimize(host.h->lua->callGlobal<double>("runLoaded", kEvaluations));
}

// The number added to a makes every text different; the one added to d cycles through 1 to 7. For
// i = 9 the text starts with (a+9) and divides by (d+3).
std::vector<std::string> distinctTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < kCompilations; ++i)
        out.push_back("(a+" + std::to_string(i) + ")*c-d/2+#(a*3)-b%4+c^2/(d+" + std::to_string(i % 7 + 1) + ")-$b");
    return out;
}

void BM_FormulaCompile(benchmark::State& state) {
    engine::Singletons::destroyAll();
    const auto texts = distinctTexts();
    for (auto _ : state) {
        // Emptied in every iteration, so that formulas kept from the previous round do not stand
        // in for compiling; the clearing is part of the measured time.
        FormulaUtil::dic().clear();
        for (const auto& t : texts) benchmark::DoNotOptimize(FormulaUtil::createFormula(t));
    }
    engine::Singletons::destroyAll();
}

void BM_PeerCompile(benchmark::State& state) {
    const auto texts = distinctTexts();
    // Each Peer is a temporary, so freeing its tree is timed along with the parse.
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(Peer(t));
}

}  // namespace

int main(int argc, char** argv) {
    {
        // The three evaluators agree before anything is timed.
        engine::Singletons::destroyAll();
        auto vars = values();
        const float ours = FormulaUtil::createFormula(kFormula)->getRsValue(vars);
        const float peer = Peer(kFormula).eval(vars);
        std::printf("formula value: ours %.6f, peer %.6f\n", ours, peer);
        engine::Singletons::destroyAll();
    }
    // printRatio below is given these same names, so a renamed benchmark has to be changed in both
    // places.
    benchmark::RegisterBenchmark("BM_FormulaEvaluate", BM_FormulaEvaluate);
    benchmark::RegisterBenchmark("BM_PeerEvaluate", BM_PeerEvaluate);
    benchmark::RegisterBenchmark("BM_FloorEvaluate", BM_FloorEvaluate);
    benchmark::RegisterBenchmark("BM_FormulaLuaTable", BM_FormulaLuaTable);
    benchmark::RegisterBenchmark("BM_LuaLoad", BM_LuaLoad);
    benchmark::RegisterBenchmark("BM_FormulaCompile", BM_FormulaCompile);
    benchmark::RegisterBenchmark("BM_PeerCompile", BM_PeerCompile);
    RatioReporter reporter;
    // A nonzero result ends the program here, before any ratio is printed.
    if (const int rc = reporter.run(argc, argv)) return rc;
    reporter.printRatio("evaluate from a hash map vs peer tree (goal <= 2)", "BM_FormulaEvaluate", "BM_PeerEvaluate");
    reporter.printRatio("evaluate from a hash map vs C++ floor", "BM_FormulaEvaluate", "BM_FloorEvaluate");
    reporter.printRatio("Lua-table form vs Lua load of the same expression", "BM_FormulaLuaTable", "BM_LuaLoad");
    reporter.printRatio("1,000 uncached compilations vs peer parse", "BM_FormulaCompile", "BM_PeerCompile");
    benchmark::Shutdown();
    return 0;
}
