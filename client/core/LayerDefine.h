#pragma once
// Layer numbers, layer masks and layer names of the scene.
#include <cstdint>

class LayerDefine {
public:
    /// Mask of layer 8: ground ray casts.
    static constexpr int32_t TERRAIN_LAYER = 256;
    /// Mask of layer 9: actor picking.
    static constexpr int32_t THINGOBJ_LAYER = 512;

    static constexpr int32_t Layer_Default = 0;
    static constexpr int32_t Layer_TransparentFx = 1;
    static constexpr int32_t Layer_IgnoreRayCast = 2;
    static constexpr int32_t Layer_Water = 4;
    static constexpr int32_t Layer_UI = 5;
    static constexpr int32_t Layer_SceneUI = 6;
    static constexpr int32_t Layer_BlurLayer = 7;
    static constexpr int32_t Layer_MapCollider = 8;
    static constexpr int32_t Layer_ThingCollider = 9;
    static constexpr int32_t Layer_ShadowLayer = 10;
    static constexpr int32_t Layer_UIModelEff = 11;
    static constexpr int32_t Layer_UIModelPlayer = 12;
    static constexpr int32_t Layer_DistortionMask = 13;
    static constexpr int32_t Layer_FullEffMask = 14;

    static constexpr const char* Layer_Default_Str = "Default";
    static constexpr const char* Layer_TransparentFx_Str = "TransparentFx";
    static constexpr const char* Layer_IgnoreRayCast_Str = "IgnoreRayCast";
    static constexpr const char* Layer_Water_Str = "Water";
    static constexpr const char* Layer_UI_Str = "UI";
    // The map and actor collider layers are named by their masks.
    static constexpr const char* Layer_MapCollider_Str = "256";
    static constexpr const char* Layer_ThingCollider_Str = "512";
    static constexpr const char* Layer_ShadowLayer_Str = "ShadowLayer";
    static constexpr const char* Layer_UIModelEff_Str = "UIModelEff";
    static constexpr const char* Layer_UIModelPlayer_Str = "UIModelPlayer";

    /// The layer mask of the named layer number l (0, 1, 2, 4, 5, 8 to 12); 0 for any other.
    static int32_t getLayerMask(int32_t l);
};
