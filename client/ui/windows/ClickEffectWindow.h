#pragma once
// Plays a short interface effect wherever the player touches the screen. The window never
// catches input itself: its raycaster is off, so taps reach the windows below.
#include <memory>

#include "ui/windows/Window.h"

class UIEffect;

class ClickEffectWindow : public Window {
    ENGINE_COMPONENT(ClickEffectWindow)
public:
    static constexpr const char* kEffectUrl = "/effects/uiEffects/ui_dianji_001";
    static constexpr const char* kEffectModel = "ui_dianji_001";

    ClickEffectWindow();
    /// Each frame: a new press, once the shared shaders have loaded, plays the effect there.
    void update() override;
    /// Plays the effect at the content point: made on the first tap, restarted afterwards.
    void onClickScreenEff(float x, float y);
    void onClickEffDispose();
    void dispose() override;

    std::shared_ptr<UIEffect> _clickEff;

protected:
    void buildShowItem() override;
};
