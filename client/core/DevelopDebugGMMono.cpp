#include "core/DevelopDebugGMMono.h"
