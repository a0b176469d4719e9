/*
 * Records immediate-mode GUI calls instead of drawing them: each control appends a GuiCall to
 * EngineState, to be read back through calls() or texts(). Presses travel the other way:
 * pressButton() queues a caption, and the next button with exactly that caption consumes it and
 * returns true. beginPass() empties the record but leaves queued presses waiting.
 */
#include "GUI.h"

#include <algorithm>

#include "EngineState.h"

namespace engine {

Color GUI::color = Color::white();
GuiStyle GUI::labelStyle;
GuiStyle GUI::buttonStyle;

namespace {
// Stores the value of GUI::color at the time of the call, so later color changes do not alter
// earlier records.
void record(GuiCall::Kind kind, const Rect& r, const std::string& text, int fontSize = 0, int id = 0) {
    EngineState::get().guiCalls.push_back(GuiCall{kind, r, text, GUI::color, fontSize, id});
}

// Takes one queued entry per call: a caption queued twice makes two button calls return true and
// the third false.
bool takePress(const std::string& caption) {
    auto& p = EngineState::get().guiPresses;
    auto it = std::find(p.begin(), p.end(), caption);
    if (it == p.end()) return false;
    p.erase(it);
    return true;
}
}  // namespace

void GUI::beginPass() {
    EngineState::get().guiCalls.clear();
    color = Color::white();
}

// Refers to the live list, which beginPass() and reset() empty; copy it to keep a pass.
const std::vector<GuiCall>& GUI::calls() { return EngineState::get().guiCalls; }

std::vector<std::string> GUI::texts(GuiCall::Kind kind) {
    std::vector<std::string> out;
    for (auto& c : calls())
        if (c.kind == kind) out.push_back(c.text);
    return out;
}

void GUI::pressButton(const std::string& caption) { EngineState::get().guiPresses.push_back(caption); }

void GUI::label(const Rect& r, const std::string& text, const GuiStyle* style) {
    record(GuiCall::Kind::Label, r, text, style ? style->fontSize : labelStyle.fontSize);
}

void GUI::box(const Rect& r, const std::string& text, const GuiStyle* style) {
    record(GuiCall::Kind::Box, r, text, style ? style->fontSize : labelStyle.fontSize);
}

bool GUI::button(const Rect& r, const std::string& text) {
    record(GuiCall::Kind::Button, r, text, buttonStyle.fontSize);
    return takePress(text);
}

Rect GUI::window(int id, const Rect& r, const std::function<void(int)>& contents, const std::string& title) {
    record(GuiCall::Kind::Window, r, title, 0, id);
    // Runs at once, after the window's own record, so the window's controls follow it in the list.
    if (contents) contents(id);
    return r;
}

void GUI::layoutLabel(const std::string& text, const GuiStyle* style) {
    Color saved = color;
    // record() reads the static color, so the style's text color is swapped in for this one call
    // and then restored.
    if (style) color = style->textColor;
    record(GuiCall::Kind::Label, Rect{}, text, style ? style->fontSize : labelStyle.fontSize);
    color = saved;
}

bool GUI::layoutButton(const std::string& text, float width, float height) {
    record(GuiCall::Kind::Button, Rect{0, 0, width, height}, text, buttonStyle.fontSize);
    return takePress(text);
}

Vector2 GUI::beginScrollView(const Vector2& pos) {
    // The scroll position travels in the rect's x and y, and is returned unchanged.
    record(GuiCall::Kind::BeginScroll, Rect{pos.x, pos.y, 0, 0}, "");
    return pos;
}
void GUI::endScrollView() { record(GuiCall::Kind::EndScroll, Rect{}, ""); }
void GUI::beginVertical() { record(GuiCall::Kind::BeginVertical, Rect{}, ""); }
void GUI::endVertical() { record(GuiCall::Kind::EndVertical, Rect{}, ""); }
void GUI::space(float pixels) { record(GuiCall::Kind::Space, Rect{0, 0, pixels, pixels}, ""); }

// Unlike beginPass(), also drops presses not yet taken and restores the default styles.
void GUI::reset() {
    auto& s = EngineState::get();
    s.guiCalls.clear();
    s.guiPresses.clear();
    color = Color::white();
    labelStyle = GuiStyle{};
    buttonStyle = GuiStyle{};
}

}  // namespace engine
