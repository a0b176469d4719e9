/*
 * Drops the arrival action and path, keeping sceneId and targetPos.
 */
#include "core/DelayMoveTarget.h"

void DelayMoveTarget::clean() {
    if (aav) {
        aav->clean();
        aav.reset();
    }
    if (!paths.empty()) {
        paths.clear();
        paths.shrink_to_fit();
    }
}
