/*
 * Checks a text's length first and then, in one pass without recursion, how deep its brackets
 * nest, so a parser that does recurse need not see the text before it has passed both tests.
 */
#include "BoundedJson.h"

namespace engine {

bool jsonWithinLimits(std::string_view text, const JsonLimits& limits, std::string* why) {
    if (text.size() > limits.maxBytes) {
        if (why) *why = "text of " + std::to_string(text.size()) + " bytes is over the limit of " + std::to_string(limits.maxBytes);
        return false;
    }
    int depth = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            // Skip the string: a backslash takes the next byte with it.
            while (p < end && *p != '"') p += (*p == '\\') ? 2 : 1;
            ++p;
        } else if (c == '[' || c == '{') {
            // The bracket just opened is counted: with a maxDepth of 2, [[1]] passes and [[[ fails
            // at its third bracket.
            if (++depth > limits.maxDepth) {
                if (why) *why = "nested deeper than " + std::to_string(limits.maxDepth);
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace engine
