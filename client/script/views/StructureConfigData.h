#pragma once
// The view of one row of "structure": a building placed in a scene, with a model set for
// the built (or shown) building and a default set for the unbuilt one, bundle paths built
// under "/model/structure/", a uniform scale and an effect switch. Lookups answer at once
// (no phase gate, no id range); rows are read once per process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class StructureConfigData : public ConfigRow<int64_t> {
public:
    using Cache = ViewCache<int64_t, StructureConfigData>;
    static constexpr const char* configStr = "structure";

    /// The view of the structure, or null for a missing row (not logged).
    static std::shared_ptr<StructureConfigData> getConfigDataBysId(int64_t id);
    static Cache::Map& dic() { return Cache::dic(); }

    explicit StructureConfigData(int64_t id) : ConfigRow(configStr, id) {}

    int64_t structreId() const { return rowId(); }
    /// As read; the decimal id when empty.
    const std::string& jid();
    /// As read; jid when empty.
    const std::string& modelSrc();
    /// "/model/structure/" + value + ".ab" when non-empty, else as read.
    const std::optional<std::string>& daytimeLightMapSrc();
    const std::optional<std::string>& nightLightMapSrc();
    const std::optional<std::string>& aniSrcPath();
    const std::optional<std::string>& aniModelName();
    /// Whether the row has "hangerPosOffset" (asked on every call).
    bool hasHangerPosOffset();
    /// Elements 1 to 3 as read, once.
    const engine::Vector3& hangerPosOffset();
    const std::string& defaultJid();
    const std::string& defaultModelSrc();
    const std::optional<std::string>& defaultDaytimeLightMapSrc();
    const std::optional<std::string>& defaultNightLightMapSrc();
    const std::optional<std::string>& defaultAniSrcPath();
    const std::optional<std::string>& defaultAniModelName();
    const engine::Vector3& defaultHangerPosOffset();
    /// (s, s, s) with s the "scale" as read (no default), once.
    const engine::Vector3& scaleVec();
    int32_t playEffect();

private:
    /// The column, read again while null or empty; `fallback()` when it reads empty.
    template <class Fallback>
    const std::string& textOr(std::optional<std::string>& f, const char* column, Fallback&& fallback);
    const std::optional<std::string>& modelPath(std::optional<std::string>& f, const char* column);
    const engine::Vector3& offset(std::optional<engine::Vector3>& f, const char* column);

    std::optional<std::string> jid_, modelSrc_, daytimeLightMapSrc_, nightLightMapSrc_, aniSrcPath_, aniModelName_;
    std::optional<std::string> defaultJid_, defaultModelSrc_, defaultDaytimeLightMapSrc_, defaultNightLightMapSrc_;
    std::optional<std::string> defaultAniSrcPath_, defaultAniModelName_;
    std::optional<engine::Vector3> hangerPosOffset_, defaultHangerPosOffset_, scaleVec_;
    int32_t playEffect_ = -1;
};
