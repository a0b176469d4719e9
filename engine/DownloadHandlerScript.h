#pragma once
// Stands for the engine's scripted download handler: the body is handed piece by piece to
// the subclass (receiveData) and not kept; bodies of error statuses are not handed over.
#include "DownloadHandler.h"

namespace engine {

class DownloadHandlerScript : public DownloadHandler {
protected:
    bool receiveData(const uint8_t* /*piece*/, size_t /*length*/) override { return true; }
    bool wantsErrorBody() const override { return false; }
};

}  // namespace engine
