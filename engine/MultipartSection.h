#pragma once
// Stands for the engine's multipart form sections: a named value, or a named file part
// with a file name and content type. Sections are sent in the order given.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct MultipartSection {
    std::string name;
    std::vector<uint8_t> data;
    /// Set for a file part.
    std::string fileName;
    /// Content type of a file part ("application/octet-stream" when empty).
    std::string contentType;

    /// A value part.
    static MultipartSection field(std::string name, const std::string& value) {
        return {std::move(name), std::vector<uint8_t>(value.begin(), value.end()), "", ""};
    }
    /// A file part.
    static MultipartSection file(std::string name, std::vector<uint8_t> bytes, std::string fileName,
                                 std::string contentType) {
        return {std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)};
    }
};

}  // namespace engine
