// Formula compilation and evaluation: operator levels, rounding operators, sub-expression
// names, the cache and its caps, and the script calls.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "UtilFixture.h"
#include "core/ConstParam.h"
#include "core/Equation.h"
#include "core/FormulaUtil.h"
#include "core/VariableParam.h"
#include "luabind/LuaValueRef.h"

namespace {

using Values = IEquation::Hashtable;

// Compiles formula texts into node trees with FormulaUtil::createFormula and evaluates them with
// getRsValue, taking variables from a C++ map, a Lua table or a reference to one. Equal texts
// share one root through the cache in dic(), which calls from C++ and from Lua both use. Errors
// can come from either stage: compilation rejects bad parentheses and long texts, evaluation
// rejects missing or non-numeric variables.
class FormulaTest : public UtilFixture {};

struct FormulaCase {
    const char* text;
    float value;
};

TEST_F(FormulaTest, WorkedExamplesEvaluateNativelyAndFromLua) {
    // C_0 is also the name given to a compiled group. In "C_0+(1+2)" it reads the group's 3, so
    // the result is 3 + 3 = 6 and not 103.
    const Values vars = {{"x", 3.14159}, {"a", 5}, {"C_0", 100.0}};
    // Equal operators group from the left, so "2 ^ 3 ^ 2" is 8 ^ 2 = 64. The rounding operators
    // bind tighter than "*": "#2.5*3" is 2 * 3 = 6, while "#(2.5*3)" rounds 7.5 down to 7. The
    // left side of "@" is the number of digits, 0 when absent. A leading minus acts as a
    // subtraction from 0 at its usual low level, so "a * - 1" is 5 * 0 - 1 = -1.
    const std::vector<FormulaCase> cases = {
        {"1 + 2 * 3", 7},         {"( 1 + 2 ) * 3", 9},   {"10 - 4 - 3", 3},  {"2 * 3 ^ 2", 36},
        {"2 ^ 3 ^ 2", 64},        {"# 7.8 * 2", 14},      {"1 + $ 2.1", 4},   {"2 @ x", 3.14f},
        {"@ 2.5", 3},             {"- a", -5},            {"a * - 1", -1},    {"- 7 % 3", -1},
        {"(1+2)", 3},             {"((a))+1", 6},         {"#(2.5*3)", 7},    {"#2.5*3", 6},
        {"##7.5", 7},             {"", 0},                {"12.5", 12.5f},    {"a", 5},
        {"1@2.25", 2.3f},         {"1@-2.25", -2.25f},     {"-7.5%2", -1.5f},  {"0-7.5%2", -1.5f},
        {"C_0+(1+2)", 6},         {"x　* 2", 6.28318f},   {"10/4", 2.5f},     {"2^0.5", std::sqrt(2.0f)},
    };
    // Must hold the same values as the C++ map, since both runs are compared with one expected
    // number.
    run("vars = { x = 3.14159, a = 5, C_0 = 100 }");
    for (const auto& c : cases) {
        auto root = FormulaUtil::createFormula(c.text);
        EXPECT_FLOAT_EQ(root->getRsValue(vars), c.value) << c.text;
        // The text is pasted into a double-quoted Lua string, so a case must not contain a quote
        // or a backslash.
        run(std::string("__result = FormulaUtil.createFormula(\"") + c.text + "\"):getRsValue(vars)");
        EXPECT_FLOAT_EQ(host->lua->callGlobal<float>("__get_result"), c.value) << "Lua: " << c.text;
    }
}

TEST_F(FormulaTest, BlanksRemovedGiveTheSameCachedRoot) {
    auto a = FormulaUtil::createFormula("a + 2 * b");
    auto b = FormulaUtil::createFormula("a+2*b");
    // The bytes E3 80 80 are one ideographic space, which is dropped like an ASCII blank before
    // the cache lookup.
    auto c = FormulaUtil::createFormula("a\xE3\x80\x80+ 2*b");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    // Three spellings leave one entry; the count also relies on the cache being empty when the
    // test starts.
    EXPECT_EQ(FormulaUtil::dic().size(), 1u);
    run("f1 = FormulaUtil.createFormula('a + 2 * b') f2 = FormulaUtil.createFormula('a+2*b')");
    EXPECT_TRUE(eval<bool>("f1 == f2"));
}

TEST_F(FormulaTest, NodeClassesFollowTheText) {
    EXPECT_NE(dynamic_cast<ConstParam*>(FormulaUtil::createFormula("12.5").get()), nullptr);
    auto v = std::dynamic_pointer_cast<VariableParam>(FormulaUtil::createFormula("hp"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->vName, "hp");
    // Alone, a sub-expression name is just a variable.
    EXPECT_FLOAT_EQ(FormulaUtil::createFormula("C_0")->getRsValue(Values{{"C_0", 4.0}}), 4);
    // A ")" without any "(" stays in the name.
    EXPECT_FLOAT_EQ(FormulaUtil::createFormula("b)+1")->getRsValue(Values{{"b)", 2.0}}), 3);
    // The root is the operator applied last: "b*c" is worked out first and becomes the right side
    // of the "-".
    auto e = std::dynamic_pointer_cast<Equation>(FormulaUtil::createFormula("a-b*c"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->opCode, "-");
}

TEST_F(FormulaTest, ValuesAreReadThroughTheirTextForm) {
    auto f = FormulaUtil::createFormula("v*2");
    // Text values may carry outer blanks or an exponent: "-1e2" is -100, doubled to -200.
    const std::vector<std::pair<std::any, float>> cases = {
        {std::string("1.5"), 3}, {std::string(" 2 "), 4}, {std::string("-1e2"), -200}, {int64_t(7), 14},
        {1.25f, 2.5f},
    };
    for (const auto& [v, expected] : cases) EXPECT_FLOAT_EQ(f->getRsValue(Values{{"v", v}}), expected);
    run("vals = { v = '2.5' }");
    EXPECT_FLOAT_EQ(eval<float>("FormulaUtil.createFormula('v*2'):getRsValue(vals)"), 5);
}

// Division and remainder follow floating-point rules and give infinity or NaN, so a caller that
// needs a finite number has to test the result.
TEST_F(FormulaTest, DivisionByZeroIsNotAnError) {
    EXPECT_TRUE(std::isinf(FormulaUtil::createFormula("1/0")->getRsValue(Values{})));
    EXPECT_TRUE(std::isnan(FormulaUtil::createFormula("0/0")->getRsValue(Values{})));
    EXPECT_TRUE(std::isnan(FormulaUtil::createFormula("5%0")->getRsValue(Values{})));
}

TEST_F(FormulaTest, BadInputRaisesToTheCaller) {
    struct Bad {
        const char* text;
        const char* vars;
        const char* message;
    };
    // The first two fail while compiling, the rest while evaluating. "1)+(2" has as many opening
    // as closing parentheses, so the order matters and not just the count. The digits for "@" may
    // be computed: "(0-1)" gives -1, below the allowed 0.
    const std::vector<Bad> cases = {
        {"(1+2", "{}", "'(' without ')'"},
        {"1)+(2", "{}", "')' without '('"},
        {"a+1", "{}", "'a' is missing"},
        {"a+1", "{ a = 'x1' }", "'a' is not a number: x1"},
        {"a+1", "{ a = true }", "'a' is not a number: True"},
        {"a+1", "{ a = {} }", "'a' is not a number: table"},
        {"16@1.5", "{}", "round digits outside 0 to 15"},
        {"(0-1)@1.5", "{}", "round digits outside 0 to 15"},
    };
    for (const auto& c : cases) {
        const std::string err =
            errorOf(std::string("FormulaUtil.createFormula('") + c.text + "'):getRsValue(" + c.vars + ")");
        EXPECT_NE(err.find(c.message), std::string::npos) << c.text << ": " << err;
    }
    EXPECT_NE(errorOf("FormulaUtil.createFormula('1+1'):getRsValue(5)").find("bad argument"), std::string::npos);
    // A failed compilation is not cached.
    EXPECT_THROW(FormulaUtil::createFormula("((1)+2"), std::invalid_argument);
    // The inner "(1)" is well formed, yet the failure of the outer group must leave no entry for
    // the whole text.
    EXPECT_EQ(FormulaUtil::dic().count("((1)+2"), 0u);
    // Without an operator the text is a name, parentheses and all.
    EXPECT_NE(dynamic_cast<VariableParam*>(FormulaUtil::createFormula("((1)").get()), nullptr);
    // 15 is the highest digit count accepted; 16 is refused above.
    EXPECT_FLOAT_EQ(FormulaUtil::createFormula("15@1.5")->getRsValue(Values{}), 1.5f);
    EXPECT_THROW(FormulaUtil::createFormula("z")->getRsValue(Values{}), std::runtime_error);
}

TEST_F(FormulaTest, ReferencedLuaTableFormReadsRawFields) {
    // The __index function raises, so a lookup that honours metamethods would fail with its
    // message. An absent field has to be found missing by a raw read.
    run("refvals = setmetatable({ a = 3 }, { __index = function() error('no metamethods') end })");
    host->lua->doString("function __ref() return refvals end", "=test");
    auto ref = host->lua->callGlobal<std::shared_ptr<luabind::LuaValueRef>>("__ref");
    ASSERT_NE(ref, nullptr);
    EXPECT_FLOAT_EQ(FormulaUtil::createFormula("a*a")->getRsValue(*ref), 9);
    EXPECT_THROW(FormulaUtil::createFormula("b")->getRsValue(*ref), std::runtime_error);
}

TEST_F(FormulaTest, LongTextsAreRefusedAndTheCacheIsCapped) {
    std::string longText(FormulaUtil::MAX_TEXT_LENGTH, '1');
    EXPECT_NO_THROW(FormulaUtil::createFormula(longText));
    // A text of exactly MAX_TEXT_LENGTH characters compiles; one more is refused.
    EXPECT_THROW(FormulaUtil::createFormula(longText + "1"), std::invalid_argument);
    EXPECT_NE(errorOf("FormulaUtil.createFormula(string.rep('1', 4097))").find("over 4096"), std::string::npos);
    // 2048 ideographic spaces are 6144 bytes but 2048 characters.
    std::string wide;
    for (int i = 0; i < 2048; ++i) wide += "\xE3\x80\x80";
    // At 6145 bytes but 2049 characters this passes, so the limit counts characters and not bytes.
    EXPECT_NO_THROW(FormulaUtil::createFormula(wide + "1"));

    // Earlier formulas would take up places, so the cache is emptied before the loop fills it to
    // the cap with distinct texts.
    FormulaUtil::dic().clear();
    for (size_t i = 0; i < FormulaUtil::MAX_CACHED; ++i) FormulaUtil::createFormula(std::to_string(i));
    EXPECT_EQ(FormulaUtil::dic().size(), FormulaUtil::MAX_CACHED);
    auto late1 = FormulaUtil::createFormula("late+1");
    auto late2 = FormulaUtil::createFormula("late+1");
    FormulaUtil::createFormula("later+1");
    // With the cache full a formula still compiles and evaluates, but it isn't stored, so the same
    // text gives a new root each time.
    EXPECT_NE(late1, late2);
    EXPECT_FLOAT_EQ(late2->getRsValue(Values{{"late", 1.0}}), 2);
    EXPECT_EQ(FormulaUtil::dic().size(), FormulaUtil::MAX_CACHED);
    int told = 0;
    for (auto& l : lines(engine::LogType::Warning)) told += l.find("formula cache full") != std::string::npos;
    // Three compilations found the cache full, but the warning is logged once.
    EXPECT_EQ(told, 1);
}

TEST_F(FormulaTest, DeepFormulasCompileAndEvaluate) {
    std::string text = "0";
    for (int i = 0; i < 1000; ++i) text += "+1";
    // A chain of 1000 additions and then 1000 nested parentheses test depth; both texts stay near
    // 2000 characters, under the length limit.
    EXPECT_FLOAT_EQ(FormulaUtil::createFormula(text)->getRsValue(Values{}), 1000);
    std::string nested(1000, '(');
    nested += "2";
    nested += std::string(1000, ')');
    EXPECT_FLOAT_EQ(FormulaUtil::createFormula(nested + "*3")->getRsValue(Values{}), 6);
}

}  // namespace
