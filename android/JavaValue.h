#pragma once
// Stands for the values the engine's bridge to Android objects passes across: nothing
// (Java null), booleans, ints, longs, doubles, texts and object handles.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace android {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

/// A Java exception, or the bridge's own failure (no Android runtime, no such method).
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace android
