/*
 * Looks up saved clip fields by name and gives the caller's fallback when a name is absent.
 * integer and real both read through number, then check that the stored double fits the narrower
 * type.
 */
#include "TimelineAsset.h"

#include <cmath>

#include "Debug.h"
#include "SafeMath.h"

namespace engine {

double ClipFields::number(const std::string& k, double fallback) const {
    auto it = numbers.find(k);
    return it == numbers.end() ? fallback : it->second;
}

int ClipFields::integer(const std::string& k, int fallback) const {
    const double v = number(k, fallback);
    // Converting NaN or an out-of-range double to int is undefined, so these take the fallback,
    // without a log entry. Values in range are cut toward zero: 2.9 gives 2.
    if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return fallback;
    return static_cast<int>(v);
}

float ClipFields::real(const std::string& k, float fallback) const {
    const double v = number(k, fallback);
    if (safe::finiteFloat(v)) return static_cast<float>(v);
    Debug::logError("timeline clip field '" + k + "' is not a finite number; its default is used");
    return fallback;
}

std::string ClipFields::text(const std::string& k, const std::string& fallback) const {
    auto it = texts.find(k);
    return it == texts.end() ? fallback : it->second;
}

std::vector<float> ClipFields::list(const std::string& k, const std::vector<float>& fallback) const {
    auto it = lists.find(k);
    if (it == lists.end()) return fallback;
    for (float x : it->second)
        if (!std::isfinite(x)) {
            Debug::logError("timeline clip field '" + k + "' holds a number that is not finite; its default is used");
            return fallback;
        }
    std::vector<float> v = it->second;
    // A saved {1, 2} with fallback {5, 6, 7} gives {1, 2, 7}; a longer saved list keeps its extra
    // entries.
    for (size_t i = v.size(); i < fallback.size(); ++i) v.push_back(fallback[i]);
    return v;
}

}  // namespace engine
