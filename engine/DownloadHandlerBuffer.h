#pragma once
// Stands for the engine's buffer download handler: the body kept as bytes and text.
#include "DownloadHandler.h"

namespace engine {

class DownloadHandlerBuffer : public DownloadHandler {};

}  // namespace engine
