#include "Contained.h"

#include <string>

#include "engine/Debug.h"

namespace luabind {

void logContained(std::string_view place, std::string_view error) noexcept {
    try {
        std::string line(place);
        line += ": ";
        line += error;
        engine::Debug::logError(line);
    } catch (...) {
        // Nothing more can be said when even the line cannot be made.
    }
}

}  // namespace luabind
