#pragma once
// The toast entry of native code and scripts: packs the text and its style into a record
// and posts an open request of "OperateAlertWindow" with it, which queues and shows it.
#include <cstdint>
#include <optional>
#include <string>

class OperateAlert {
public:
    /// One toast as the window queues it (a value copied into the queues). The bus keeps
    /// a listener record of the same name in core/, so this one lives in the class.
    struct MsgStruct {
        std::string msg;
        /// Sprite of the plate in "common_altas_1"; none for no plate.
        std::optional<std::string> bgStyle;
        /// 1 left-bottom queue, 2 bottom queue; other values are dropped.
        int32_t showpos = 0;
        int32_t fontSize = 22;
        int32_t addTime = 0;
        /// 1 applies the vertical colour gradient.
        int32_t applyGradient = 0;
        /// Decimal texts of 0xAARRGGBB.
        std::optional<std::string> topColor, bottomColor;
        int32_t effectStyle = 0;
        std::optional<std::string> effectColor;
        /// Vertical distance between stacked toasts.
        int32_t space = 0;
        /// Label pivot code (Left 3, Center 4).
        int32_t pivot = 4;
    };

    static constexpr const char* kDefaultBg = "ui_common_bg_002";
    static constexpr const char* kDefaultColor = "4283066259";

    /// At the bottom on the default plate.
    static void show(const std::string& msg);
    static void show(const std::string& msg, const std::optional<std::string>& bg);
    static void show(const std::string& msg, const std::optional<std::string>& bg, int32_t pos);
    /// Position 1 takes the gradient and effect colours; every other position ignores them.
    static void show(const std::string& msg, const std::optional<std::string>& bg, int32_t pos,
                     const std::optional<std::string>& topColor, const std::optional<std::string>& bottomColor,
                     const std::optional<std::string>& effectColor);
    /// The language text of the id.
    static void showLangValue(int32_t langId);
    static void showReward(const std::string& msg, const std::optional<std::string>& bg, int32_t pos);
    /// The record the full `show` posts.
    static MsgStruct makeRecord(const std::string& msg, const std::optional<std::string>& bg, int32_t pos,
                                const std::optional<std::string>& topColor,
                                const std::optional<std::string>& bottomColor,
                                const std::optional<std::string>& effectColor);
};
