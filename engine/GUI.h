#pragma once
// Stands for the engine's immediate-mode GUI. Nothing is drawn: every call of a pass is
// recorded so tests can read what would have been shown, and tests may press buttons.
// GUI rectangles measure y downwards from the screen's top-left corner (see Rect.h).
#include <functional>
#include <string>
#include <vector>

#include "Math.h"

namespace engine {

struct GuiCall {
    enum class Kind { Label, Button, Box, Window, BeginScroll, EndScroll, BeginVertical, EndVertical, Space };
    Kind kind;
    Rect rect;
    std::string text;
    Color color;
    int fontSize = 0;
    int id = 0;
};

struct GuiStyle {
    int fontSize = 0;
    Color textColor = Color::white();
    bool upperLeft = false;
};

class GUI {
public:
    // Pass bookkeeping (the Player calls beginPass before the behaviours' onGUI).
    static void beginPass();
    static const std::vector<GuiCall>& calls();
    /// Texts of every recorded call of the given kind, in order.
    static std::vector<std::string> texts(GuiCall::Kind kind);
    /// Makes the next button with this caption report a press.
    static void pressButton(const std::string& caption);

    // State.
    static Color color;
    static GuiStyle labelStyle;
    static GuiStyle buttonStyle;

    // Fixed-position calls.
    static void label(const Rect& r, const std::string& text, const GuiStyle* style = nullptr);
    static bool button(const Rect& r, const std::string& text);
    static void box(const Rect& r, const std::string& text, const GuiStyle* style = nullptr);
    static Rect window(int id, const Rect& r, const std::function<void(int)>& contents,
                       const std::string& title);

    // Layout calls.
    static void layoutLabel(const std::string& text, const GuiStyle* style = nullptr);
    static bool layoutButton(const std::string& text, float width, float height);
    static Vector2 beginScrollView(const Vector2& pos);
    static void endScrollView();
    static void beginVertical();
    static void endVertical();
    static void space(float pixels);

    /// Resets state and the record (tests).
    static void reset();
};

}  // namespace engine
