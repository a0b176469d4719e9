#pragma once
// The decoded language table "lang": id -> text. The escapes "\n" (line feed) and
// "\u{hhhh}" (one UTF-16 code unit, exactly four hexadecimal digits) are decoded at load.
#include <cstdint>
#include <map>
#include <string>

#include "script/IConfigDataBase.h"

class LangConfigData : public IConfigDataBase {
public:
    /// A duplicate id writes the engine error "same lang:<id>" and keeps the later text.
    void decodeFromByteArray(ByteArray& by) override;
    /// Lines alternately a decimal id and its text; an odd last line is ignored. Throws
    /// std::invalid_argument for an id line that is not a decimal integer.
    void decodeFromStr(const std::string& str) override;

    /// The text with the two load-time escapes decoded.
    static std::string decodeEscapes(const std::string& text);

    std::map<int32_t, std::string> lanDic;

private:
    void add(std::map<int32_t, std::string>& dic, int32_t id, const std::string& text);
};
