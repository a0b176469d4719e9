#pragma once
// The confirm dialog: a message with an OK button and, for type 1, a cancel button over a
// dimmed screen. Each button calls its action of the request record with the record, then
// the dialog closes itself; a tap on the mask does nothing. A request while it shows
// replaces text, captions, layer and actions.
#include <any>
#include <memory>

#include "ui/windows/TipsData.h"
#include "ui/windows/Window.h"

class Button;
class TextField;

class TipsWindow : public Window {
    ENGINE_COMPONENT(TipsWindow)
public:
    TipsWindow();
    void dispose() override;

    /// OK: the record's OK action, then the dialog closes.
    void onSubClick(engine::PointerEventData* e);
    /// Cancel: as a close without pointer event.
    void OnCancelClick(engine::PointerEventData* e);

    std::shared_ptr<TextField> contentTxt;
    std::shared_ptr<Button> sureBtn;
    std::shared_ptr<Button> cancelBtn;
    /// The record shown now.
    std::shared_ptr<TipsData> record;

protected:
    void buildShowItem() override;
    void doShowData(const std::any& data) override;
    /// The record's cancel action, then the dialog closes.
    void onClose(engine::PointerEventData* e) override;
};
