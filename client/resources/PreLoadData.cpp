/*
 * Builds the url of a preload entry from its type and name, once.
 */
#include "resources/PreLoadData.h"

#include "resources/LoadFileType.h"
#include "core/GlobalVar.h"

const std::optional<std::string>& PreLoadData::url() {
    if (made_) return _url;
    // Set before the switch, so a type without a url is remembered too; later changes to resName
    // have no effect.
    made_ = true;
    switch (resType) {
        case LoadFileType::IMG: _url = resName; break;
        case LoadFileType::NEXA3D:
        case LoadFileType::AUDIO:
        case LoadFileType::MATS: _url = resName + ".ab"; break;
        case LoadFileType::LUA: _url = "/lua/" + resName + (GlobalVar::luaDecodeType() == 2 ? ".data" : ".ab"); break;
        case LoadFileType::ATLAS: _url = "/uiatlas/" + resName + ".ab"; break;
        default: break;
    }
    return _url;
}
