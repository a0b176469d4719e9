/*
 * Copies the response body into a string and leaves the parsing to jsonObj, so a file used only as
 * text never pays for it.
 */
#include "resources/JsonLoadParam.h"

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"
#include "engine/WebRequest.h"

JsonLoadParam::JsonLoadParam() = default;
JsonLoadParam::~JsonLoadParam() = default;

bool JsonLoadParam::checkRes() { return hasText_ || dic; }

void JsonLoadParam::decodeFromWww(engine::WebRequest& www) {
    const auto& b = bodyOf(www);
    setText(std::string(b.begin(), b.end()));
}

void JsonLoadParam::Destroy(bool removeAll) {
    _text.clear();
    hasText_ = false;
    dic.reset();
    LoadParam::Destroy(removeAll);
}

const nlohmann::json* JsonLoadParam::jsonObj() {
    if (dic) return dic.get();
    if (!hasText_) return nullptr;
    std::string why;
    auto parsed = engine::parseJsonBounded(_text, &why, engine::LISTED_FILE_LIMITS);
    // A JSON array or a bare number parses but is still turned down. dic stays empty then, so a
    // later call parses and logs again.
    if (parsed.is_discarded() || !parsed.is_object()) {
        LogManager::Log(url, " is not a JSON object", parsed.is_discarded() ? " (" + why + ")" : std::string());
        return nullptr;
    }
    dic = std::make_unique<nlohmann::json>(std::move(parsed));
    return dic.get();
}
