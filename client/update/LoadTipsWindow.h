#pragma once
// The small message dialog of the update flow: a title, the message and one button whose
// action (`TipsData::onSubClick`) runs before the dialog closes.
#include <any>
#include <memory>

#include "ui/windows/Window.h"

class Button;
class TextField;
class TipsData;

class LoadTipsWindow : public Window {
    ENGINE_COMPONENT(LoadTipsWindow)
public:
    /// Messages wider than this wrap inside a box of kTextW x kTextH.
    static constexpr int32_t kTextW = 580, kTextH = 100;

    LoadTipsWindow();
    void dispose() override;

    std::shared_ptr<TextField> contentTxt;
    std::shared_ptr<Button> sureBtn;

protected:
    void buildShowItem() override;
    void doShowData(const std::any& val) override;

private:
    void onSureClick(engine::PointerEventData*);
    std::shared_ptr<TipsData> tips_;
};
