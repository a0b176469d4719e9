#pragma once
// One renderer's entry of a lightmap description: its baked slot and coordinate scale and
// offset, and the day and night forms of its colour, direction and shadow-mask texture
// names. Setting a name derives both forms: "night" reads "daytime" in the day form and
// "daytime" reads "night" in the night form.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Vector.h"

class lightmapRenderInfo {
public:
    using Name = std::optional<std::string>;

    std::string renderName;
    int32_t lightmapIndex = 0;
    engine::Vector4 lightmapOffsetScale{0, 0, 0, 0};

    void setLightmapColorName(const Name& v) { split(v, _lightmapColorName_daytime, _lightmapColorName_night); }
    void setLightmapDirName(const Name& v) { split(v, _lightmapDirName_daytime, _lightmapDirName_night); }
    void setLightmapMaskName(const Name& v) { split(v, _lightmapMaskName_daytime, _lightmapMaskName_night); }
    const Name& lightmapColorName_daytime() const { return _lightmapColorName_daytime; }
    const Name& lightmapColorName_night() const { return _lightmapColorName_night; }
    const Name& lightmapDirName_daytime() const { return _lightmapDirName_daytime; }
    const Name& lightmapDirName_night() const { return _lightmapDirName_night; }
    const Name& lightmapMaskName_daytime() const { return _lightmapMaskName_daytime; }
    const Name& lightmapMaskName_night() const { return _lightmapMaskName_night; }

    /// `text` with every `from` replaced by `to` (exact, case-sensitive).
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);

private:
    static void split(const Name& v, Name& day, Name& night);

    Name _lightmapColorName_daytime, _lightmapColorName_night;
    Name _lightmapDirName_daytime, _lightmapDirName_night;
    Name _lightmapMaskName_daytime, _lightmapMaskName_night;
};
