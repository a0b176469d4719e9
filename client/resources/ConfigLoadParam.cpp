/*
 * Turns a downloaded configuration file into a decoded record or a text. The body comes either as
 * a ready asset bundle or as raw bytes, and raw bytes are kept and, unless they count as plain
 * data, also opened as a bundle in the background. getConfig decodes the kept bytes, while getStr
 * reads the first text asset of the bundle. Destroy clears both forms along with their flags.
 */
#include "resources/ConfigLoadParam.h"

#include "engine/AssetBundle.h"
#include "engine/DownloadHandlerAssetBundle.h"
#include "engine/TextAsset.h"
#include "engine/WebRequest.h"
#include "resources/LoadRequest.h"
#include "script/ConfigRelevance.h"
#include "update/SceneData.h"

ConfigLoadParam::ConfigLoadParam() = default;
ConfigLoadParam::~ConfigLoadParam() = default;

void ConfigLoadParam::takeBundle(std::shared_ptr<engine::AssetBundle> ab) {
    _ab = std::move(ab);
    if (_ab) _abr = _ab->loadAllAssetsAsync();
}

void ConfigLoadParam::decodeFromWww(engine::WebRequest& www) {
    if (auto h = std::dynamic_pointer_cast<engine::DownloadHandlerAssetBundle>(www.downloadHandler())) {
        _isAb = true;
        takeBundle(h->assetBundle());
        return;
    }
    initByBytes(bodyOf(www));
}

void ConfigLoadParam::initByBytes(const std::vector<uint8_t>& bytes) {
    _bytes = bytes;
    hasBytes_ = true;
    // The record and its flag are reset together with the new bytes, otherwise getConfig would go
    // on answering from the old ones.
    _config.reset();
    decoded_ = false;
    if (SceneData::get().isConfigUnPack || LoadRequest::checkIsByteArrayFile(url)) return;
    _isAb = true;
    if (!engine::AssetBundle::hasSignature(_bytes.data(), _bytes.size())) {
        setDecodeError("not a bundle");
        return;
    }
    _abcr = engine::AssetBundle::loadFromMemoryAsync(_bytes);
}

void ConfigLoadParam::readFirstText(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    for (const auto& a : assets) {
        if (auto t = std::dynamic_pointer_cast<engine::TextAsset>(a)) {
            _configStr = t->text();
            return;
        }
    }
}

bool ConfigLoadParam::isDone() {
    return pollPending([this](std::shared_ptr<engine::AssetBundle> ab) { takeBundle(std::move(ab)); },
                       [this](const std::vector<std::shared_ptr<engine::Object>>& assets) { readFirstText(assets); });
}

bool ConfigLoadParam::checkRes() { return _isAb ? _ab != nullptr : hasBytes_; }

std::shared_ptr<IConfigDataBase> ConfigLoadParam::getConfig(const std::string& name) {
    if (!decoded_) {
        // Set before decoding, so a null result is remembered too and a bad file is decoded just
        // once.
        decoded_ = true;
        _config = ConfigRelevance::decode(name, _bytes);
    }
    return _config;
}

std::optional<std::string> ConfigLoadParam::getStr() {
    if (_configStr) return _configStr;
    // When no bundle has been taken yet, it is loaded here from the bytes, and the caller waits
    // for it.
    if (!_ab && hasBytes_) _ab = engine::AssetBundle::loadFromMemory(_bytes);
    if (_ab) readFirstText(_ab->loadAllAssets());
    return _configStr;
}

void ConfigLoadParam::Destroy(bool removeAll) {
    _configStr.reset();
    _config.reset();
    _bytes.clear();
    hasBytes_ = false;
    decoded_ = false;
    if (_ab) _ab->unload(true);
    _ab.reset();
    LoadParam::Destroy(removeAll);
}
