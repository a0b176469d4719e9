#pragma once
// The load result of a file list (file type 12). The lists are parsed by the update
// controller; the loader's part is the text of the list.
#include <string>

#include "resources/LoadParam.h"

class FileListLoadParam : public LoadParam {
public:
    bool checkRes() override { return hasText_; }
    void _decodeRes(engine::WebRequest& www) override {
        const auto& b = bodyOf(www);
        text_.assign(b.begin(), b.end());
        hasText_ = true;
    }
    void Destroy(bool removeAll) override {
        text_.clear();
        hasText_ = false;
        LoadParam::Destroy(removeAll);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool hasText_ = false;
};
