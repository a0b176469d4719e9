#include "update/PhpDefineData.h"

#include "engine/Singletons.h"

namespace {
struct PhpState {
    bool tishen = false;
};
}  // namespace

bool& PhpDefineData::bTishenServer() { return engine::Singletons::get<PhpState>().tishen; }
