#include "core/LayerDefine.h"

#include <cstring>

namespace {

struct LayerName {
    int32_t layer;
    const char* name;
};

// The layers the project's layer settings define, by name.
constexpr LayerName kProjectLayers[] = {
    {LayerDefine::Layer_Default, LayerDefine::Layer_Default_Str},
    {LayerDefine::Layer_TransparentFx, LayerDefine::Layer_TransparentFx_Str},
    {LayerDefine::Layer_IgnoreRayCast, LayerDefine::Layer_IgnoreRayCast_Str},
    {LayerDefine::Layer_Water, LayerDefine::Layer_Water_Str},
    {LayerDefine::Layer_UI, LayerDefine::Layer_UI_Str},
    {LayerDefine::Layer_MapCollider, LayerDefine::Layer_MapCollider_Str},
    {LayerDefine::Layer_ThingCollider, LayerDefine::Layer_ThingCollider_Str},
    {LayerDefine::Layer_ShadowLayer, LayerDefine::Layer_ShadowLayer_Str},
    {LayerDefine::Layer_UIModelEff, LayerDefine::Layer_UIModelEff_Str},
    {LayerDefine::Layer_UIModelPlayer, LayerDefine::Layer_UIModelPlayer_Str},
};

const char* layerNameOf(int32_t l) {
    switch (l) {
        case LayerDefine::Layer_Default: return LayerDefine::Layer_Default_Str;
        case LayerDefine::Layer_TransparentFx: return LayerDefine::Layer_TransparentFx_Str;
        case LayerDefine::Layer_IgnoreRayCast: return LayerDefine::Layer_IgnoreRayCast_Str;
        case LayerDefine::Layer_Water: return LayerDefine::Layer_Water_Str;
        case LayerDefine::Layer_UI: return LayerDefine::Layer_UI_Str;
        case LayerDefine::Layer_MapCollider: return LayerDefine::Layer_MapCollider_Str;
        case LayerDefine::Layer_ThingCollider: return LayerDefine::Layer_ThingCollider_Str;
        case LayerDefine::Layer_ShadowLayer: return LayerDefine::Layer_ShadowLayer_Str;
        case LayerDefine::Layer_UIModelEff: return LayerDefine::Layer_UIModelEff_Str;
        case LayerDefine::Layer_UIModelPlayer: return LayerDefine::Layer_UIModelPlayer_Str;
        default: return nullptr;
    }
}

int32_t maskOfName(const char* name) {
    for (const auto& entry : kProjectLayers)
        if (std::strcmp(entry.name, name) == 0) return int32_t{1} << entry.layer;
    return 0;
}

}  // namespace

int32_t LayerDefine::getLayerMask(int32_t l) {
    const char* name = layerNameOf(l);
    return name ? maskOfName(name) : 0;
}
