/*
 * Hands out the model names, bundle paths, offsets and scale of one structure row, reading a
 * column when it is first asked for and keeping the result in the view. Names pass through textOr,
 * which ends at the row id when columns are empty, and bundle paths through modelPath. The built
 * and default sets use the same helpers but separate members, and neither falls back on the other.
 */
#include "script/views/StructureConfigData.h"

#include "update/UrlManager.h"

using F = ConfigViewFrame;

// A missing row gives null without a log line, so callers have to test the result.
std::shared_ptr<StructureConfigData> StructureConfigData::getConfigDataBysId(int64_t id) {
    return Cache::lookup(id, false, ViewGate::None, configStr);
}

template <class Fallback>
const std::string& StructureConfigData::textOr(std::optional<std::string>& f, const char* column, Fallback&& fallback) {
    // The fallback is stored in the member as well. Since the fallbacks used here end in the
    // decimal id, which is never empty, later calls return at once.
    if (!f || f->empty()) {
        f = readText(column);
        if (!f || f->empty()) f = fallback();
    }
    return *f;
}

const std::string& StructureConfigData::jid() {
    return textOr(jid_, "jid", [&] { return std::to_string(structreId()); });
}
const std::string& StructureConfigData::modelSrc() {
    // Going through jid() chains the fallbacks: with both columns empty, row 1203 answers "1203".
    return textOr(modelSrc_, "modelSrc", [&] { return jid(); });
}

const std::optional<std::string>& StructureConfigData::modelPath(std::optional<std::string>& f, const char* column) {
    if (!f) {
        // The prefix is added only in the call that fills the member, so a stored path is never
        // prefixed twice. A null column leaves the member unset and is read again next time.
        f = readText(column);
        // An empty text is kept as it is, so callers can tell "no bundle" from a path.
        if (f && !f->empty()) f = UrlManager::fixFileSuffix("/model/structure/" + *f);
    }
    return f;
}

const std::optional<std::string>& StructureConfigData::daytimeLightMapSrc() {
    return modelPath(daytimeLightMapSrc_, "daytimeLightMapSrc");
}
const std::optional<std::string>& StructureConfigData::nightLightMapSrc() {
    return modelPath(nightLightMapSrc_, "nightLightMapSrc");
}
const std::optional<std::string>& StructureConfigData::aniSrcPath() { return modelPath(aniSrcPath_, "aniSrcPath"); }
const std::optional<std::string>& StructureConfigData::aniModelName() {
    return cachedText(aniModelName_, "aniModelName");
}

// The vector from hangerPosOffset() does not show whether the column exists; this does.
bool StructureConfigData::hasHangerPosOffset() { return has("hangerPosOffset"); }

const engine::Vector3& StructureConfigData::offset(std::optional<engine::Vector3>& f, const char* column) {
    return F::built(f, [&] {
        return engine::Vector3{readFloat(column, 1), readFloat(column, 2), readFloat(column, 3)};
    });
}

const engine::Vector3& StructureConfigData::hangerPosOffset() { return offset(hangerPosOffset_, "hangerPosOffset"); }

const std::string& StructureConfigData::defaultJid() {
    return textOr(defaultJid_, "default_jid", [&] { return std::to_string(structreId()); });
}
const std::string& StructureConfigData::defaultModelSrc() {
    // Falls back on defaultJid(), not jid(), so a row with only "jid" filled still answers its id
    // here.
    return textOr(defaultModelSrc_, "default_modelSrc", [&] { return defaultJid(); });
}
const std::optional<std::string>& StructureConfigData::defaultDaytimeLightMapSrc() {
    return modelPath(defaultDaytimeLightMapSrc_, "default_daytimeLightMapSrc");
}
const std::optional<std::string>& StructureConfigData::defaultNightLightMapSrc() {
    return modelPath(defaultNightLightMapSrc_, "default_nightLightMapSrc");
}
const std::optional<std::string>& StructureConfigData::defaultAniSrcPath() {
    // This column and the two after it have no underscore after "default", unlike the ones above.
    return modelPath(defaultAniSrcPath_, "defaultAniSrcPath");
}
const std::optional<std::string>& StructureConfigData::defaultAniModelName() {
    return cachedText(defaultAniModelName_, "defaultAniModelName");
}
const engine::Vector3& StructureConfigData::defaultHangerPosOffset() {
    return offset(defaultHangerPosOffset_, "defaultHangerPosOffset");
}

const engine::Vector3& StructureConfigData::scaleVec() {
    return F::built(scaleVec_, [&] {
        // One number serves the three axes: 1.5 gives (1.5, 1.5, 1.5).
        float s = readFloat("scale");
        return engine::Vector3{s, s, s};
    });
}

int32_t StructureConfigData::playEffect() { return cachedInt(playEffect_, "play_effect"); }
