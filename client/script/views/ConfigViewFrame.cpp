/*
 * Answers whether a configuration phase has been reached, asking ConfigManager afresh on each
 * call, and clamps list lengths read from the tables.
 */
#include "script/views/ConfigViewFrame.h"

#include "core/LogManager.h"
#include "script/ConfigManager.h"

bool ConfigViewFrame::gateOpen(ViewGate gate) {
    switch (gate) {
        case ViewGate::None:
            return true;
        case ViewGate::FirstPhase:
            return ConfigManager::getInstance()->firstConfigLoaded == 1;
        case ViewGate::SecondPhase:
            return ConfigManager::getInstance()->hasLoaded;
    }
    // Reached just for a value outside the enumerators, which counts as a closed gate.
    return false;
}

int32_t ConfigViewFrame::boundedLen(int32_t len, const std::string& where) {
    if (len < 0) return 0;
    if (len <= MAX_LIST_LEN) return len;
    // The error line carries both the limit and the length that was read.
    LogManager::LogError(TextValue("configuration list cut at " + std::to_string(MAX_LIST_LEN) + " of " +
                                   std::to_string(len) + " elements: " + where),
                         false);
    return MAX_LIST_LEN;
}
