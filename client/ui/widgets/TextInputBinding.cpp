// The text entry widget for the scripts: text and look, field settings, validation and
// the change and end-of-editing callbacks.
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "script/LuaUtil.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/WidgetBindings.h"

// The property and method names given here are what scripts look up at run time, so renaming or
// dropping one breaks scripts while the C++ still compiles. A property registered with a getter
// alone, such as textField or placeholderTxt, gives scripts no setter. Setters go through the
// widget's own methods instead of writing to the input field, so the widget's stored copies and
// the field get their values by one route. The single letter aliases only shorten the lambda
// signatures, and Ref is the shared handle in which script tables and functions reach the callback
// methods.
void WidgetBindings::bindTextInput(luabind::LuaState& st) {
    using T = TextInput;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using Field = engine::InputField;
    // A setting of the field, read back (its default without a field).
    auto field = [](auto get) {
        // Settings the widget keeps no copy of are read from the live field. Without a field, a
        // temporary default Field is built just for the read, so a script asking for caretWidth
        // gets the value a new field starts with instead of a null dereference. The result is
        // returned by value, which matters here: a reference into the temporary would dangle as
        // soon as the expression ends. The returned lambda holds its own copy of `get`, so it
        // stays usable after this function has returned.
        return [get](const T& t) { return t.input() ? get(*t.input()) : get(Field()); };
    };
    // Objects are created through UIComponent::make instead of a plain constructor call, and
    // SimpleComponent is named as the base type. Most look settings appear twice, as X and XValue,
    // with a separate setter and a separate stored number for each, so reading one need not give
    // what was written to the other. Font style is different: fontStyle and fontStyleValue both
    // read the same number. Both characterValidation names likewise read one field setting, as do
    // both keyboardType names. Writing text and calling setText end in the same method.
    luabind::ClassBinder<T, SimpleComponent>(st, "TextInput")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<T>(parent); })
        .property(
            "text", [](const T& t) { return t.text(); }, [](T& t, S v) { t.setText(v); })
        .method("setText", [](T& t, S v) { t.setText(v); })
        .method("setLangValue", [](T& t, int32_t v) { t.setLangValue(v); })
        .property(
            "fontName", [](const T& t) { return t.fontName(); }, [](T& t, S v) { t.setFontName(v); })
        .property(
            "fontStyle", [](const T& t) { return t.fontStyle(); }, [](T& t, int32_t v) { t.setFontStyle(v); })
        .property(
            "fontStyleValue", [](const T& t) { return t.fontStyle(); }, [](T& t, int32_t v) { t.setFontStyleValue(v); })
        .property(
            "fontSize", [](const T& t) { return t.fontSize(); }, [](T& t, int32_t v) { t.setFontSize(v); })
        .property(
            "lineSpacing", [](const T& t) { return t.lineSpacing(); }, [](T& t, float v) { t.setLineSpacing(v); })
        .property(
            "alignment", [](const T& t) { return t.alignment(); }, [](T& t, int32_t v) { t.setAlignment(v); })
        .property(
            "alignmentValue", [](const T& t) { return t.alignmentValue(); },
            [](T& t, int32_t v) { t.setAlignmentValue(v); })
        .property(
            "horizontalOverflow", [](const T& t) { return t.horizontalOverflow(); },
            [](T& t, int32_t v) { t.setHorizontalOverflow(v); })
        .property(
            "horizontalOverflowValue", [](const T& t) { return t.horizontalOverflowValue(); },
            [](T& t, int32_t v) { t.setHorizontalOverflowValue(v); })
        .property(
            "verticalOverflow", [](const T& t) { return t.verticalOverflow(); },
            [](T& t, int32_t v) { t.setVerticalOverflow(v); })
        .property(
            "verticalOverflowValue", [](const T& t) { return t.verticalOverflowValue(); },
            [](T& t, int32_t v) { t.setVerticalOverflowValue(v); })
        .property(
            "contentType", [](const T& t) { return t.contentType(); }, [](T& t, int32_t v) { t.setContentType(v); })
        .property(
            "contentTypeValue", [](const T& t) { return t.contentTypeValue(); },
            [](T& t, int32_t v) { t.setContentTypeValue(v); })
        .property(
            "lineType", [](const T& t) { return t.lineType(); }, [](T& t, int32_t v) { t.setLineType(v); })
        .property(
            "lineTypeValue", [](const T& t) { return t.lineTypeValue(); }, [](T& t, int32_t v) { t.setLineTypeValue(v); })
        .property(
            "inputType", [](const T& t) { return t.inputType(); }, [](T& t, int32_t v) { t.setInputType(v); })
        .property(
            "inputTypeValue", [](const T& t) { return t.inputTypeValue(); },
            [](T& t, int32_t v) { t.setInputTypeValue(v); })
        .property(
            "characterValidation", field([](const Field& f) { return f.characterValidation; }),
            [](T& t, int32_t v) { t.setCharacterValidation(v); })
        .property(
            "characterValidationValue", field([](const Field& f) { return f.characterValidation; }),
            [](T& t, int32_t v) { t.setCharacterValidationValue(v); })
        .property(
            "keyboardType", field([](const Field& f) { return f.keyboardType; }),
            [](T& t, int32_t v) { t.setKeyboardType(v); })
        .property(
            "keyboardTypeValue", field([](const Field& f) { return f.keyboardType; }),
            [](T& t, int32_t v) { t.setKeyboardTypeValue(v); })
        .property(
            "caretWidth", field([](const Field& f) { return f.caretWidth; }), [](T& t, int32_t v) { t.setCaretWidth(v); })
        .property(
            "caretColor", field([](const Field& f) { return f.caretColor; }),
            [](T& t, const engine::Color& c) { t.setCaretColor(c); })
        .property(
            "customCaretColor", field([](const Field& f) { return f.customCaretColor; }),
            [](T& t, bool v) { t.setCustomCaretColor(v); })
        .property(
            "selectionColor", field([](const Field& f) { return f.selectionColor; }),
            [](T& t, const engine::Color& c) { t.setSelectionColor(c); })
        .property(
            "caretColorStr", field([](const Field& f) { return LuaUtil::transColorStr(f.caretColor); }),
            [](T& t, S v) { t.setCaretColorStr(v); })
        .property(
            "selectionColorStr", field([](const Field& f) { return LuaUtil::transColorStr(f.selectionColor); }),
            [](T& t, S v) { t.setSelectionColorStr(v); })
        .property(
            "inputMouseEnable", [](const T& t) { return t.inputMouseEnable(); },
            [](T& t, bool v) { t.setInputMouseEnable(v); })
        .property("textField", [](const T& t) { return t.textField(); })
        .property(
            "placeholder", [](const T& t) { return t.placeholder(); },
            [](T& t, engine::Graphic* g) {
                // The script hands over a raw pointer while the widget keeps a shared one.
                // shared_from_this joins the ownership that already exists; building a new
                // shared_ptr from the raw pointer would start a second count and delete the
                // graphic twice. The graphic must therefore already be owned by a shared_ptr, or
                // the call throws std::bad_weak_ptr. The cast is needed because the shared pointer
                // comes back as a base type. A null argument passes an empty pointer on.
                t.setPlaceholder(g ? std::static_pointer_cast<engine::Graphic>(g->shared_from_this()) : nullptr);
            })
        .property("placeholderTxt", [](const T& t) { return t.placeholderTxt(); })
        .property(
            "defaultText", [](const T& t) { return t.defaultText(); }, [](T& t, S v) { t.setDefaultText(v); })
        .method("setDefaultText", [](T& t, S v) { t.setDefaultText(v); })
        .method("setDefaultLangValue", [](T& t, int32_t v) { t.setDefaultLangValue(v); })
        .method("Select", [](T& t) { t.Select(); })
        .method("ForceLabelUpdate", [](T& t) { t.ForceLabelUpdate(); })
        .method("ActivateInputField", [](T& t) { t.ActivateInputField(); })
        .method("getInputLenth", [](const T& t, bool isByte) { return t.getInputLenth(isByte); })
        .method("onChange", [](T& t, Ref tab, Ref f) { t.onChange(tab, f); })
        .method("onEndEdit", [](T& t, Ref tab, Ref f) { t.onEndEdit(tab, f); })
        .method("onValidateInput", [](T& t, Ref tab, Ref f) { t.onValidateInput(tab, f); })
        .property(
            "validate", field([](const Field& f) { return f.onValidateInput; }),
            [](T& t, const Field::OnValidateInput& v) { t.setValidate(v); })
        .property(
            "characterLimit", [](const T& t) { return t.characterLimit(); },
            [](T& t, int32_t v) { t.setCharacterLimit(v); })
        .property(
            "strLenLimit", [](const T& t) { return t.strLenLimit(); }, [](T& t, int32_t v) { t.setStrLenLimit(v); })
        .property(
            "bCheckChinese", [](const T& t) { return t.bCheckChinese(); }, [](T& t, bool v) { t.setBCheckChinese(v); })
        .method("addValidateInfo", [](T& t, S min, S max) { t.addValidateInfo(min, max); })
        .method("addValidateInfo",
                [](T& t, int32_t min, int32_t max) {
                    // This overload takes character codes as numbers, and the one above takes
                    // texts. The casts keep the low 16 bits, so 19968 stays 19968 but 65601 wraps
                    // to 65, the letter A, and -1 becomes 65535. A range for characters beyond
                    // 65535 can't be given this way. The order is minimum, then maximum, the
                    // reverse of the order in which TextInputValidateInfo declares its members.
                    t.addValidateInfo(static_cast<char16_t>(min), static_cast<char16_t>(max));
                })
        .end();
}
