/*
 * Copies the given bytes undecoded; empty input makes read return false.
 */
#include "scene/SceneMptData.h"

bool SceneMptData::read(const std::vector<uint8_t>& bytes) {
    bytes_ = bytes;
    return !bytes_.empty();
}

void SceneMptData::dispose() {
    bytes_.clear();
    disposed_ = true;
}
