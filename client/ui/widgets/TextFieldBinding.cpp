// The label for the scripts: every text setting, the effect and the link handlers.
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "script/LuaUtil.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/WidgetBindings.h"

namespace {
using T = TextField;
using Text = std::optional<std::string>;

// A colour text from a script: one that is no colour number raises.
Text checked(const Text& s) {
    // The parsed colour is thrown away; the call is made only for the exception it raises on a bad
    // text. Missing and empty texts skip the check, because the label takes both as white. Without
    // this check a bad gradient colour would only be logged by the label, and the script would
    // carry on as if it had been accepted.
    if (s && !s->empty()) LuaUtil::transColor(*s);
    // The text goes back unchanged, so a missing value stays missing and does not become an empty
    // one. Since this runs while the setter's argument is being worked out, an exception leaves
    // the label's gradient as it was. Only the two gradient properties pass through here;
    // effectColorStr hands its text straight to the label.
    return s;
}
}  // namespace

// Registers the label class with one script state. The accessors are small lambdas that call the
// label's own getters and setters, so a value set by a script takes the same path as one set by
// native code. The text and font name setters accept a missing value and turn it into an empty
// string, because the label takes a plain string there; the colour texts stay optional all the way
// down.
void WidgetBindings::bindTextField(luabind::LuaState& st) {
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // Objects are created through UIComponent::make, so a label made by a script has a shared
    // owner just like one made natively. Some settings answer to two names: fontStyle and
    // fontStyleValue, for example, end in the same setter, so a change to one must be made to the
    // other. Properties given one lambda, such as lineCount, can only be read. The link handler
    // methods are each bound twice, once for a script table with its function and once for a
    // native delegate, and the arguments decide which one runs.
    luabind::ClassBinder<T, SimpleComponent>(st, "TextField")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<T>(parent); })
        .property(
            "text", [](const T& t) { return t.text(); }, [](T& t, const Text& s) { t.setText(s.value_or("")); })
        .property(
            "fontName", [](const T& t) { return t.fontName(); },
            [](T& t, const Text& s) { t.setFontName(s.value_or("")); })
        .property(
            "fontSize", [](const T& t) { return t.fontSize(); }, [](T& t, int32_t v) { t.setFontSize(v); })
        .property(
            "lineSpacing", [](const T& t) { return t.lineSpacing(); }, [](T& t, float v) { t.setLineSpacing(v); })
        .property(
            "fontStyle", [](const T& t) { return t.fontStyle(); }, [](T& t, int32_t v) { t.setFontStyle(v); })
        .property(
            "alignment", [](const T& t) { return t.alignment(); }, [](T& t, int32_t v) { t.setAlignment(v); })
        .property(
            "horizontalOverflow", [](const T& t) { return t.horizontalOverflow(); },
            [](T& t, int32_t v) { t.setHorizontalOverflow(v); })
        .property(
            "verticalOverflow", [](const T& t) { return t.verticalOverflow(); },
            [](T& t, int32_t v) { t.setVerticalOverflow(v); })
        .property(
            "bBestFit", [](const T& t) { return t.bBestFit(); }, [](T& t, bool v) { t.setBBestFit(v); })
        .property(
            "resizeTextMinSize", [](const T& t) { return t.resizeTextMinSize(); },
            [](T& t, int32_t v) { t.setResizeTextMinSize(v); })
        .property(
            "resizeTextMaxSize", [](const T& t) { return t.resizeTextMaxSize(); },
            [](T& t, int32_t v) { t.setResizeTextMaxSize(v); })
        .property(
            "bSupportRichText", [](const T& t) { return t.bSupportRichText(); },
            [](T& t, bool v) { t.setBSupportRichText(v); })
        .property(
            "bApplyGradient", [](const T& t) { return t.bApplyGradient(); }, [](T& t, bool v) { t.setBApplyGradient(v); })
        .property(
            "gradientTop", [](const T& t) { return t.gradientTop(); },
            [](T& t, const Text& s) { t.setGradientTop(checked(s)); })
        .property(
            "gradientBottom", [](const T& t) { return t.gradientBottom(); },
            [](T& t, const Text& s) { t.setGradientBottom(checked(s)); })
        .property(
            "wordSpacing", [](const T& t) { return t.wordSpacing(); }, [](T& t, float v) { t.setWordSpacing(v); })
        .property(
            "effectStyle", [](const T& t) { return t.effectStyle(); }, [](T& t, int32_t v) { t.setEffectStyle(v); })
        .property(
            "effectColorStr", [](const T& t) { return t.effectColorStr(); },
            [](T& t, const Text& s) { t.setEffectColorStr(s); })
        .property(
            "fontStyleValue", [](const T& t) { return t.fontStyleValue(); }, [](T& t, int32_t v) { t.setFontStyle(v); })
        .property(
            "alignmentValue", [](const T& t) { return t.alignmentValue(); }, [](T& t, int32_t v) { t.setAlignment(v); })
        .property(
            "horizontalOverflowValue", [](const T& t) { return t.horizontalOverflow(); },
            [](T& t, int32_t v) { t.setHorizontalOverflow(v); })
        .property(
            "verticalOverflowValue", [](const T& t) { return t.verticalOverflow(); },
            [](T& t, int32_t v) { t.setVerticalOverflow(v); })
        .property(
            "textShowIndex", [](const T& t) { return t.textShowIndex(); },
            [](T& t, int32_t v) { t.setTextShowIndex(v); })
        .property("preferredWidth", [](const T& t) { return t.preferredWidth(); })
        .property("preferredHeight", [](const T& t) { return t.preferredHeight(); })
        .property("sizeDelta", [](T& t) { return t.sizeDelta(); })
        .property("lineCount", [](const T& t) { return t.lineCount(); })
        .property("showTextLen", [](const T& t) { return t.showTextLen(); })
        .method("GetFontlen", [](T& t, const std::string& s) { return t.GetFontlen(s); })
        .method("resetSize", [](T& t) { t.resetSize(); })
        .method("resetPreferredSize", [](T& t) { t.resetPreferredSize(); })
        .method("setText", [](T& t, const Text& s) { t.setText(s.value_or("")); })
        .method("setLangValue", [](T& t, int32_t v) { t.setLangValue(v); })
        .method("setTextShowIndex", [](T& t, int32_t v) { t.setTextShowIndex(v); })
        .method("getUrlByMousePos", [](T& t) { return t.getUrlByMousePos(); })
        .property("dispathUIClickEvent", &T::dispathUIClickEvent)
        // The graphic reads the distance clamped to -300..300, so the infinities reach an end.
        .method("setEffectDistance",
                [](T& t, luabind::Meaningful<float, luabind::NonFinite::Infinity> x,
                   luabind::Meaningful<float, luabind::NonFinite::Infinity> y) { t.setEffectDistance(x, y); })
        .method("addUrlClickFuntion", [](T& t, Ref tab, Ref f) { t.addUrlClickFuntion(tab, f); })
        .method("addUrlClickFuntion", [](T& t, const T::TextFieldUrlClickFun& h) { t.addUrlClickFuntion(h); })
        .method("removeUrlClickFuntion", [](T& t, Ref tab, Ref f) { t.removeUrlClickFuntion(tab, f); })
        .method("removeUrlClickFuntion", [](T& t, const T::TextFieldUrlClickFun& h) { t.removeUrlClickFuntion(h); })
        .end();
}
