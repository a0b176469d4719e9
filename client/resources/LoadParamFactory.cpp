/*
 * Turns a file-type code into a new, still undecoded result object of the class that handles that
 * kind of content. LoadRequest::genResource calls it after the download has ended, then sets the
 * url, type code and keep time and passes in the finished web request.
 */
#include "resources/LoadParamFactory.h"

#include "resources/AtlasLoadParam.h"
#include "resources/AudioLoadParam.h"
#include "resources/BinrayLoadParam.h"
#include "resources/BundleAssetLoadParam.h"
#include "resources/ConfigLoadParam.h"
#include "resources/FontLoadParam.h"
#include "resources/JsonLoadParam.h"
#include "resources/KRPLoadParam.h"
#include "resources/LightMapLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/MaterialLoadParam.h"
#include "resources/MptLoadParam.h"
#include "resources/N3dLoadParam.h"
#include "resources/PlayableLoadParam.h"
#include "resources/ProfileLoadParam.h"
#include "resources/ShaderLoadParam.h"
#include "resources/TextureLoadParam.h"
#include "resources/TextureLoadSceneParam.h"
#include "resources/VideoLoadParam.h"
#include "resources/ZipLoadParam.h"
#include "script/LuaPackLoadParam.h"
#include "update/FileListLoadParam.h"

std::shared_ptr<LoadParam> LoadParamFactory::create(int32_t fileType) {
    using T = LoadFileType;
    switch (fileType) {
        case T::IMG:
        // Codes that share a case get the same class. The object is not told here which code chose
        // it; genResource stores that in fileType afterwards.
        case T::MAP: return std::make_shared<TextureLoadParam>();
        case T::NEXA3D: return std::make_shared<N3dLoadParam>();
        case T::TXT:
        case T::JSON: return std::make_shared<JsonLoadParam>();
        case T::LUA: return std::make_shared<LuaPackLoadParam>();
        case T::ATLAS: return std::make_shared<AtlasLoadParam>();
        case T::AUDIO: return std::make_shared<AudioLoadParam>();
        case T::FONT: return std::make_shared<FontLoadParam>();
        case T::BACK_B:
        case T::BINARY: return std::make_shared<BinrayLoadParam>();
        case T::FILE_LIST: return std::make_shared<FileListLoadParam>();
        case T::CONFIG_FILE: return std::make_shared<ConfigLoadParam>();
        case T::MPT: return std::make_shared<MptLoadParam>();
        case T::SHADER: return std::make_shared<ShaderLoadParam>();
        case T::MATS: return std::make_shared<MaterialLoadParam>();
        case T::ZIP: return std::make_shared<ZipLoadParam>();
        case T::IMG_SCENE: return std::make_shared<TextureLoadSceneParam>();
        case T::LIGHTMAP: return std::make_shared<LightMapLoadParam>();
        case T::VIDEO: return std::make_shared<VideoLoadParam>();
        case T::PROFILE: return std::make_shared<ProfileLoadParam>();
        case T::PLAYABLE: return std::make_shared<PlayableLoadParam>();
        case T::KRPRENDERER: return std::make_shared<KRPLoadParam>();
        case T::BUNDLE_ASSET: return std::make_shared<BundleAssetLoadParam>();
        // The base class decodes nothing, reports isDone as true and sets no decode error. An
        // unknown code therefore ends as a completed load, with LoadRequest::Check returning 1,
        // although checkRes says there is no content. A new code needs its own case above to be
        // decoded.
        default: return std::make_shared<LoadParam>();
    }
}
