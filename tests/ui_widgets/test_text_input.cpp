// The text input: factory set-up, the look forwarded to its labels, per-character
// validation typed one character at a time, caret colours, pooling and the script side.
#include <gtest/gtest.h>

#include "../ui_widgets2/ScriptFixture.h"
#include "WidgetFixture.h"
#include "engine/Debug.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

// Builds each input through the widget factory and types into it through the underlying field, so
// a typed character takes the way of a real key: the validator first, then the field's own limit,
// then the change event. The parameterised and the scripted tests below build on this fixture.
class TextInputTest : public WidgetFixture {
protected:
    std::shared_ptr<TextInput> input(const std::string& text = "") {
        return UICreate::createInput(uiContainer.get(), text, 0, 0, 200, 40, 24);
    }
    // Types each UTF-16 unit of `s`; the units accepted.
    static std::u16string type(TextInput& t, const std::u16string& s) {
        std::u16string ok;
        // An accepted unit is already in the text when the next one is judged, so the limits see
        // the text grow during the loop.
        for (char16_t c : s)
            if (t.input()->typeChar(c)) ok.push_back(c);
        return ok;
    }
};

TEST_F(TextInputTest, FactoryShowsTheTextAndTheSameTextAsPlaceholder) {
    auto t = input("hello");
    EXPECT_EQ(t->mainContent()->name(), "TextInput");
    EXPECT_EQ(t->text(), "hello");
    EXPECT_EQ(t->textField()->text(), "hello");
    // The field edits the label's own graphic and not a copy, so both show the same text.
    EXPECT_EQ(t->input()->textComponent().get(), t->textField()->graphic());
    ASSERT_NE(t->placeholderTxt(), nullptr);
    EXPECT_EQ(t->defaultText(), "hello");
    EXPECT_EQ(t->placeholder(), t->placeholderTxt()->graphic());
    EXPECT_FALSE(t->placeholder()->enabled());  // the field is not empty
    EXPECT_EQ(t->textField()->fontSize(), 24);
    EXPECT_EQ(t->placeholderTxt()->width(), 200);
    EXPECT_EQ(t->width(), 200);
    EXPECT_EQ(t->height(), 40);
    // Emptying the text is what turns the placeholder on; its own text is not touched.
    t->setText("");
    EXPECT_TRUE(t->placeholder()->enabled());
    t->setDefaultText("type here");  // a text placeholder only changes its text
    EXPECT_EQ(t->defaultText(), "type here");
    t->dispose();
}

TEST_F(TextInputTest, LookGoesToBothLabelsAndValueFormsTakeOnlyDefinedCodes) {
    auto t = input("x");
    t->setFontStyle(1);
    t->setAlignment(4);
    t->setHorizontalOverflow(1);
    // The decimal number is read as ARGB bytes: 4278190335 is 0xFF0000FF, alpha 255, red 0, green
    // 0 and blue 255.
    t->setColorStr("4278190335");  // opaque blue
    for (TextField* l : {t->textField(), t->placeholderTxt()}) {
        EXPECT_EQ(l->fontStyle(), 1);
        EXPECT_EQ(l->alignment(), 4);
        EXPECT_EQ(l->horizontalOverflow(), 1);
        EXPECT_EQ(l->color(), (Color{0, 0, 1, 1}));
    }
    // Each of these nine codes lies outside its enumeration and is ignored without an error. The
    // fields keep what they had: alignment 4, font style 1 and horizontal overflow 1 from above,
    // and 0 for those not yet set.
    t->setAlignmentValue(9);
    t->setFontStyleValue(4);
    t->setHorizontalOverflowValue(2);
    t->setVerticalOverflowValue(-1);
    t->setContentTypeValue(10);
    t->setLineTypeValue(3);
    t->setInputTypeValue(3);
    t->setKeyboardTypeValue(13);
    t->setCharacterValidationValue(6);
    EXPECT_EQ(t->alignment(), 4);
    EXPECT_EQ(t->fontStyle(), 1);
    EXPECT_EQ(t->horizontalOverflow(), 1);
    EXPECT_EQ(t->verticalOverflow(), 0);
    EXPECT_EQ(t->contentType(), 0);
    EXPECT_EQ(t->lineType(), 0);
    EXPECT_EQ(t->inputType(), 0);
    EXPECT_EQ(t->input()->keyboardType, 0);
    EXPECT_EQ(t->input()->characterValidation, 0);
    // Codes in range reach the field. Keyboard type 12 is taken where 13 was refused, so 12 is the
    // last one defined, and setting it leaves the content type at 7.
    t->setContentTypeValue(7);
    t->setKeyboardTypeValue(12);
    EXPECT_EQ(t->input()->contentType, 7);
    EXPECT_EQ(t->input()->keyboardType, 12);
    t->dispose();
}

// One typing run: the limits and ranges to set, the text to begin with, the UTF-16 units to type
// and those expected to get in. A limit of 0 means no limit.
struct TypingCase {
    const char* name;
    // characterLimit is checked against the weighted length, in which a Chinese character counts
    // more than a Latin letter; strLenLimit is checked against the plain number of UTF-16 units.
    int32_t characterLimit, strLenLimit;
    bool chineseOnly;
    // Pairs of first and last character. The first belongs to the range: 'a' passes a..z.
    std::vector<std::pair<char16_t, char16_t>> ranges;
    std::string start;
    std::u16string typed, accepted;
};

class TypingTest : public TextInputTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, EachCharacterMeetsTheValidatorThenTheFieldsLimit) {
    const auto& c = GetParam();
    // The start text goes in before any limit or range is set, so these can act only on the typed
    // units.
    auto t = input(c.start);
    t->setCharacterLimit(c.characterLimit);
    t->setStrLenLimit(c.strLenLimit);
    t->setBCheckChinese(c.chineseOnly);
    for (auto [lo, hi] : c.ranges) t->addValidateInfo(lo, hi);
    EXPECT_EQ(type(*t, c.typed), c.accepted);
    t->dispose();
}

// How the rules combine: ranges alone admit only what they cover, while with Chinese-only on a
// character passes if it is Chinese or lies in a range. A range with equal ends is dropped, and
// with no other range left everything passes. In the first case nine letters weigh 9 of 10, so the
// wide character is refused and the narrow j, tried next, still brings the text to exactly 10. The
// case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Validation, TypingTest,
    ::testing::Values(
        // The weighted limit counts the added character: «中» would end over 10.
        TypingCase{"WeightedLimitAcceptsALastNarrowCharacter", 10, 0, false, {}, "abcdefghi", u"中j", u"j"},
        TypingCase{"WeightedLimitFull", 4, 0, false, {}, "中文", u"a中", u""},
        TypingCase{"LengthLimitInUnits", 0, 3, false, {}, "abc", u"d中", u""},
        TypingCase{"LengthLimitLetsTheTextGrowToIt", 0, 3, false, {}, "", u"abcd", u"abc"},
        TypingCase{"ChineseOnlyWithoutRanges", 0, 0, true, {}, "", u"中a", u"中"},
        TypingCase{"ChineseOnlyWithARange", 0, 0, true, {{u'a', u'z'}}, "", u"中aA", u"中a"},
        TypingCase{"ARangeOfOneCharacterIsIgnored", 0, 0, false, {{u'a', u'a'}}, "", u"aZ", u"aZ"},
        TypingCase{"RangesAlone", 0, 0, false, {{u'0', u'9'}}, "", u"1a2", u"12"},
        TypingCase{"TheFieldsOwnLimitAfterTheValidator", 3, 0, false, {}, "", u"abcd", u"abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextInputTest, CaretAndSelectionColoursFromDecimalTexts) {
    auto t = input();
    std::vector<std::string> logs;
    Debug::setSink([&](LogType, const std::string& s) { logs.push_back(s); });
    // 4294967295 is 0xFFFFFFFF, opaque white. Setting a caret colour also switches the custom
    // colour on, which the next check but one shows.
    t->setCaretColorStr("4294967295");
    EXPECT_EQ(t->input()->caretColor, Color::white());
    EXPECT_TRUE(t->input()->customCaretColor);
    t->setSelectionColorStr("2164195328");  // 0x80FF0000
    EXPECT_EQ(t->input()->selectionColor, (Color{1, 0, 0, 128.0f / 255}));
    // Of these two calls only the second logs, so an empty text is not treated as an error, while
    // an unreadable one is reported and leaves the colour as it was.
    t->setCaretColorStr("");
    t->setCaretColorStr("not a colour");
    // The sink is taken off before the first ASSERT, which may leave the test early while the sink
    // still refers to the local log list.
    Debug::setSink(nullptr);
    EXPECT_EQ(t->input()->caretColor, Color::white());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].rfind("TextInput ", 0), 0u) << logs[0];
    EXPECT_NE(logs[0].find(" caretColorStr "), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("not a colour"), std::string::npos) << logs[0];
    t->dispose();
}

TEST_F(TextInputTest, LengthsInUnitsOrWeighted) {
    auto t = input("a\xC3\xBF\xE4\xB8\xAD");  // a, ÿ, 中
    EXPECT_EQ(t->getInputLenth(false), 3);
    // Three units weigh 5: the letter a counts 1, and the two characters outside ASCII share the
    // other 4.
    EXPECT_EQ(t->getInputLenth(true), 5);
    t->dispose();
}

TEST_F(TextInputTest, ReturnedToThePoolItIsResetAndTakenOutWhite) {
    // The pool has to know the type before a widget of it can be handed back, which the assertion
    // below depends on.
    PoolManager::registPoolableType(TextInput::kPoolType, 5);
    auto t = input("old");
    // These values differ from the defaults, so the checks after the return show a real reset and
    // not values that were never changed.
    t->setCharacterLimit(5);
    t->setBCheckChinese(true);
    t->setFontSize(30);
    t->addValidateInfo(u'a', u'z');
    ASSERT_TRUE(PoolManager::returnPoolObject(t));
    EXPECT_EQ(t->placeholderTxt(), nullptr);
    EXPECT_EQ(t->placeholder(), nullptr);
    EXPECT_EQ(t->text(), "");
    EXPECT_EQ(t->characterLimit(), 0);
    EXPECT_FALSE(t->bCheckChinese());
    // The reset size is 20, not the 24 that the fixture's factory call passes; the factory sets
    // its own size again when the widget is reused.
    EXPECT_EQ(t->fontSize(), 20);
    EXPECT_TRUE(t->validateInfos().empty());
    // A reset must not leave the validator hook empty, or the limits and ranges of a reused widget
    // would no longer be checked.
    EXPECT_TRUE(static_cast<bool>(t->input()->onValidateInput));  // the widget's own again
    // Returned widgets become available to the factory with this step; after it the next
    // createInput hands out the very same object.
    PoolManager::pushObjectToPoolStack();
    auto again = input("new");
    EXPECT_EQ(again, t);
    EXPECT_EQ(again->text(), "new");
    EXPECT_EQ(again->input()->caretColor, Color::white());
    // The caret colour is white, yet the custom flag is off, so white here is the reset value and
    // not a colour somebody set.
    EXPECT_FALSE(again->input()->customCaretColor);
    EXPECT_EQ(again->input()->selectionColor, Color::white());
    // Disposing drops the field and the label, but the widget object itself lives on through the
    // two shared pointers, so its getters can still be asked and give null.
    again->dispose();
    EXPECT_EQ(again->input(), nullptr);
    EXPECT_EQ(again->textField(), nullptr);
}

// Puts the script environment on top of the input fixture, so a test can drive one widget from Lua
// and from C++ in turn.
class TextInputScriptTest : public ScriptFixture<TextInputTest> {
protected:
    // The script's global `t`.
    std::shared_ptr<TextInput> scriptInput() {
        // A global function is defined because the typed call goes by function name. The shared
        // pointer it returns is the script's own widget, so what C++ types into it is seen by the
        // Lua handlers.
        lua->run("function __t() return t end");
        return lua->st->callGlobal<std::shared_ptr<TextInput>>("__t");
    }
};

TEST_F(TextInputScriptTest, ScriptsValidateAndHearChangesAndEdits) {
    // Each handler gets its owner table first. The owner's name is set after the function is
    // written but before any event, and the function reads it when called. The log records what
    // each handler saw: v for validation, c for change and e for the end of editing.
    lua->run(R"(
        t = UICreate.createInput(root, "", 0, 0, 200, 40, 20)
        owner = {}
        log = {}
        allow = true
        t:onValidateInput(owner, function(tab, text) log[#log + 1] = "v:" .. text; return allow end)
        local changed = function(tab) log[#log + 1] = "c:" .. tab.name .. ":" .. t.text end
        owner.name = "o"
        t:onChange(owner, changed)
        t:onChange(owner, changed)  -- the same pair again: hooked once
        t:onEndEdit(owner, function(tab) log[#log + 1] = "e:" .. t.text end)
    )");
    auto t = scriptInput();
    // The validator runs before the character goes in and so hears the empty text, and the change
    // handler after it, hearing "a". It was added twice, yet it logs once.
    EXPECT_TRUE(t->input()->typeChar(u'a'));
    // The validator reads this global at each call, so changing it here affects the next character
    // without hooking anything again.
    lua->run("allow = false");
    // A refused character leaves only the validator's entry "v:a" in the log; no change is
    // reported and the text stays "a".
    EXPECT_FALSE(t->input()->typeChar(u'b'));
    t->input()->endEdit();
    // The length is compared first, so an extra entry fails too and is printed with the whole log.
    lua->run(R"(
        local want = {"v:", "c:o:a", "v:a", "e:a"}
        assert(#log == #want, table.concat(log, ","))
        for i, w in ipairs(want) do assert(log[i] == w, log[i]) end
    )");
}

TEST_F(TextInputScriptTest, EveryMemberIsReachable) {
    // Several code members are given a valid number and then an undefined one, and must keep the
    // first: alignment 3 stays 3 after 9. A widget made with new has no placeholder label until
    // defaultText is set, unlike one from the factory. The weighted and plain lengths agree here
    // because the text has only narrow letters.
    lua->run(R"(
        t = TextInput.new(root)
        t.text = "abc"; t:setText("abc"); t:setLangValue(1)
        t.fontName = "yahei_font"; assert(t.fontName == "yahei_font")
        t.fontStyle = 1; t.fontStyleValue = 2; assert(t.fontStyle == 2 and t.fontStyleValue == 2)
        t.fontSize = 22; assert(t.fontSize == 22)
        t.lineSpacing = 1.5; assert(t.lineSpacing == 1.5)
        t.alignment = 3; t.alignmentValue = 9; assert(t.alignment == 3 and t.alignmentValue == 3)
        t.horizontalOverflow = 1; t.horizontalOverflowValue = 0; assert(t.horizontalOverflow == 0 and t.horizontalOverflowValue == 0)
        t.verticalOverflow = 1; t.verticalOverflowValue = 3; assert(t.verticalOverflow == 1 and t.verticalOverflowValue == 1)
        t.contentType = 2; t.contentTypeValue = 11; assert(t.contentType == 2 and t.contentTypeValue == 2)
        t.lineType = 1; t.lineTypeValue = 2; assert(t.lineType == 2 and t.lineTypeValue == 2)
        t.inputType = 1; t.inputTypeValue = 2; assert(t.inputType == 2 and t.inputTypeValue == 2)
        t.characterValidation = 1; t.characterValidationValue = 9; assert(t.characterValidation == 1)
        t.characterValidationValue = 3; assert(t.characterValidationValue == 3)
        t.keyboardType = 4; t.keyboardTypeValue = 20; assert(t.keyboardType == 4 and t.keyboardTypeValue == 4)
        t.caretWidth = 3; assert(t.caretWidth == 3)
        t.caretColor = {r = 1, g = 0, b = 0, a = 1}; assert(t.customCaretColor)
        t.customCaretColor = false; assert(not t.customCaretColor)
        t.selectionColor = {r = 0, g = 1, b = 0, a = 1}
        t.caretColorStr = "4294967295"; assert(t.caretColorStr == "4294967295")
        t.selectionColorStr = "4278190080"; assert(t.selectionColorStr == "4278190080")
        t.inputMouseEnable = false; assert(not t.inputMouseEnable)
        t.inputMouseEnable = true
        assert(t.textField ~= nil and t.placeholderTxt == nil and t.placeholder == nil)
        t.defaultText = "hint"; assert(t.defaultText == "hint" and t.placeholderTxt ~= nil)
        t:setDefaultText("hint2"); t:setDefaultLangValue(2)
        t.placeholder = t.placeholderTxt.component
        t:Select(); t:ForceLabelUpdate(); t:ActivateInputField()
        assert(t:getInputLenth(false) == t:getInputLenth(true))
        t.characterLimit = 4; assert(t.characterLimit == 4)
        t.strLenLimit = 3; assert(t.strLenLimit == 3)
        t.bCheckChinese = true; assert(t.bCheckChinese)
        t:addValidateInfo("a", "z")
        t:addValidateInfo(48, 57)
        t:onChange({}, function() end)
        t:onEndEdit({}, function() end)
        t:onValidateInput({}, function() return true end)
        t.validate = function(text, index, c) return c + 1 end
        assert(t.validate ~= nil)
    )");
    auto t = scriptInput();
    // The text set by the script is cleared, so the limits of 4 and 3 it also set leave room for a
    // character.
    t->setText("");
    // The script's validator gets the character as a number and returns the next one: 'a' is 97,
    // 98 goes in as 'b'.
    EXPECT_TRUE(t->input()->typeChar(u'a'));
    EXPECT_EQ(t->text(), "b");  // the script's validator changed the character
    // One range was given as two letters and one as the codes 48 and 57, the digits; both forms
    // are stored.
    EXPECT_EQ(t->validateInfos().size(), 2u);
    lua->run("t.validate = nil; t:dispose()");
}

}  // namespace
