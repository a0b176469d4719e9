#pragma once
// The result of text and JSON files (codes 3 and 5): the whole file as text, parsed as a
// JSON object on first request and kept.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "resources/LoadParam.h"

class JsonLoadParam : public LoadParam {
public:
    JsonLoadParam();
    ~JsonLoadParam() override;
    bool checkRes() override;
    void decodeFromWww(engine::WebRequest& www) override;
    void Destroy(bool removeAll) override;

    const std::string& text() const { return _text; }
    void setText(std::string t) { _text = std::move(t), hasText_ = true; }
    /// The text parsed as a JSON object (kept once parsed); null when it is none.
    const nlohmann::json* jsonObj();

private:
    std::string _text;
    bool hasText_ = false;
    std::unique_ptr<nlohmann::json> dic;
};
