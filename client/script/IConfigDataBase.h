#pragma once
// The interface of client-decoded configuration records: one record type per binary table.
// Only decodeFromByteArray is used by the client; the JSON and text forms are source forms
// a record may leave unsupported. A decoder that fails throws (the reader's out_of_range
// for a short file) and leaves the record as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ByteArray;

class IConfigDataBase {
public:
    virtual ~IConfigDataBase() = default;
    /// The binary form built from the JSON source form; null when the record has no JSON form.
    virtual std::optional<std::vector<uint8_t>> encodeFromJson(const std::string& /*json*/) { return std::nullopt; }
    /// Fills the record from the binary form, replacing earlier content.
    virtual void decodeFromByteArray(ByteArray& by) = 0;
    /// Fills the record from a line-based text form; does nothing when the record has none.
    virtual void decodeFromStr(const std::string& /*str*/) {}
};
