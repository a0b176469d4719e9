#pragma once
// The request record of the confirm dialog "TipsWindow" (and of the load-error dialog
// "LoadTipsWindow", which reads the text, the OK caption and the OK action): layer, type,
// message, captions and the two button actions, each called with the record itself.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/windows/MainWinDefine.h"

class TipsData {
public:
    using Click = std::function<void(const std::shared_ptr<TipsData>&)>;

    /// A caption: the stored text, read as a language text while none is stored.
    class Caption {
    public:
        explicit Caption(int32_t langId) : langId_(langId) {}
        Caption& operator=(std::optional<std::string> s) {
            stored_ = std::move(s);
            return *this;
        }
        /// The stored text, else the language text.
        std::string get() const;
        const std::optional<std::string>& stored() const { return stored_; }

    private:
        int32_t langId_;
        std::optional<std::string> stored_;
    };

    int32_t layer = MainWinDefine::TIPS_WINDOW_LAYER;
    /// 1 OK and cancel, 2 OK only, any other value no buttons.
    int32_t type = 1;
    std::optional<std::string> des;
    bool showCheckBox = false;
    Caption checkBoxStr{107108};
    std::optional<std::string> prefsName;
    Click onSubClick;
    Caption subName{105029};
    Click onCancelClick;
    Caption cancelName{10016};
    std::any data;
    int32_t countDown = -1;
    int32_t notHide = 0;

    /// Drops both actions and the caller's data.
    void clean() {
        onSubClick = nullptr;
        onCancelClick = nullptr;
        data.reset();
    }
};
